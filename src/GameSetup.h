#pragma once
// Registers the game's scenes and start-up objects with the app and picks the first
// scene from the command line.
namespace engine {
class App;
}

bool SetUpGame(engine::App& app);
