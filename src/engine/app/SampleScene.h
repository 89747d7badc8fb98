#pragma once
// A small table that shows the engine at work: walls, three bumpers, two flippers on
// the arrow keys (or Z and slash), a ball, a title text and a "Launch" button.
namespace engine {

class World;

// Builds the sample into a new scene of the world.
void BuildSampleScene(World& world);

}  // namespace engine
