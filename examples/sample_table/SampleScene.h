#pragma once
// A small table that shows the engine at work without the game: walls, three bumpers,
// two flippers on the arrow keys (or Z and slash), a ball, a title text and a "Launch"
// button. An example for engine users; not part of the game.
namespace engine {

class World;

// Builds the sample into a new scene of the world.
void BuildSampleScene(World& world);

}  // namespace engine
