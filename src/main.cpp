// Entry point of the game: reads the command line, starts the app and runs it.
#include "engine/app/App.h"
#include "GameSetup.h"
#include "content/MakePreviews.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto options = engine::ReadCommandLine(argc, argv, "blotball", &exitCode);
  if (!options) return exitCode;
  engine::App app(*options);
  if (!app.Init()) return 1;
  if (!SetUpGame(app)) return 1;
  if (options->makePreviews) return RunMakePreviews(app);
  return app.Run();
}
