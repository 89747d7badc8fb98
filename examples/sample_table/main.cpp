// The sample table on its own: the engine's window and loop around BuildSampleScene.
// Takes the game's command-line flags (--headless, --frames, --screenshot, --size, ...).
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "sample_table/SampleScene.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = engine::ParseAppOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "sample_table: %s\n%s\n", error.c_str(), engine::AppUsage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", engine::AppUsage());
    return 0;
  }
  engine::App app(*options);
  if (!app.Init()) return 1;
  engine::BuildSampleScene(app.world());
  return app.Run();
}
