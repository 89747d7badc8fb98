// The sample table on its own: the engine's window and loop around BuildSampleScene.
// Takes the game's command-line flags (--headless, --frames, --screenshot, --size, ...).
#include "engine/app/App.h"
#include "sample_table/SampleScene.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = engine::ReadCommandLine(argc, argv, "sample_table", &exitCode);
  if (!options) return exitCode;
  engine::App app(*options);
  if (!app.Init()) return 1;
  engine::BuildSampleScene(app.world());
  return app.Run();
}
