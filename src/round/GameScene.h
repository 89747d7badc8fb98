#pragma once
// The game scene ("GAME_SCENE"): the main camera over the table, the GUI controller with
// its four layers, the input controller, the loading overlay and the round controller,
// which then loads the table of the model's current style and level; and its
// registration with the scene manager.
namespace engine {
class World;
}
class GameManager;

// Builds the scene's objects in the world's current scene; gives its round controller.
GameManager* BuildGameScene(engine::World& world);

// Registers "GAME_SCENE" (the configuration's game scene name).
void RegisterGameScenes(engine::World& world);

// The round controller of the loaded game scene, or null.
GameManager* FindGameManager(engine::World& world);
