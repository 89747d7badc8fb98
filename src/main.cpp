// Entry point of the game: reads the command line, starts the app and runs it.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/AssetsLocation.h"
#include "engine/core/Log.h"
#include "GameSetup.h"
#include "content/MakePreviews.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = engine::ParseAppOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "blotball: %s\n%s\n", error.c_str(), engine::AppUsage());
    return 2;
  }
  if (options->help) {
    std::printf("%s\n", engine::AppUsage());
    return 0;
  }
  if (!engine::LocateAssets("dataGameDefines.json")) return 1;
  engine::App app(*options);
  if (!app.Init()) return 1;
  if (!SetUpGame(app)) return 1;
  if (options->makePreviews) return RunMakePreviews(app);
  return app.Run();
}
