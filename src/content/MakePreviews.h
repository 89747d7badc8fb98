#pragma once
// The picture-making run of the game (blotball --make-previews): a scene of its own
// with a camera and the picture tool, which writes the base picture of every level
// that has a table into the assets' preview folder, then the program ends.
#include <string>

namespace engine {
class App;
class World;
}  // namespace engine
class ScreenShotMaker;

// Builds the "Previews" scene in the world (replacing the scenes loaded before) with the
// tool set to start at the given table (wood 1 for the whole run) and write into folder;
// the tool is started. Null when the scene could not be built.
ScreenShotMaker* StartMakePreviews(engine::World& world, const std::string& folder, const std::string& style = "wood",
                                   const std::string& level = "1");

// Runs the app until the tool is done. Logs what was written; 0 when at least one
// picture was written, 1 otherwise. The player's current style and level are put back.
int RunMakePreviews(engine::App& app);
