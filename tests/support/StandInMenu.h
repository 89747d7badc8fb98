#pragma once
// A menu scene for round tests that do not need the real one: leaving a round through
// it starts level 1 of the current style again, so the tests see a new game scene.
namespace engine {
class World;
}

// Registers the stand-in under the configuration's menu scene name, unless a menu
// scene is registered already.
void RegisterStandInMenu(engine::World& world);
