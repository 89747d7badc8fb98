// Entry point of the game: reads the command line, starts the app and runs it.
#include "engine/app/AllocatorHabits.h"
#include "engine/app/App.h"
#include "engine/app/AssetsLocation.h"
#include "engine/io/Resources.h"
#include "GameSetup.h"
#include "autopilot/VerifyTables.h"
#include "content/MakePreviews.h"
#include "content/StartupPictures.h"

int main(int argc, char** argv) {
  engine::SetAllocatorHabits();
  int exitCode = 0;
  auto options = engine::ReadCommandLine(argc, argv, "blotball", &exitCode);
  if (!options) return exitCode;
  if (!engine::LocateAssets("dataGameDefines.json")) return 1;
  if (options->verifyTables) return RunVerifyTables(*options, "/proc/self/exe", engine::Resources::Get().root());
  // The base pictures are drawn by the software renderer off screen, whatever the video
  // driver, so every machine writes the same bytes.
  if (options->makePreviews) options->software = options->headless = true;
  else if (options->level.empty()) PrefetchStartupPictures();  // the menu comes first
  engine::App app(*options);
  if (!app.Init()) return 1;
  if (!SetUpGame(app)) return 1;
  if (options->makePreviews) return RunMakePreviews(app);
  return app.Run();
}
