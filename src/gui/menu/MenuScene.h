#pragma once
// The menu scene ("Menu"): the background, the content area between the top-bar band
// and the banner band, the base layer with the three top bars, the dialog layer, the
// loading overlay (shown as the scene opens) and the controller GUIMenu over them.
namespace engine {
class World;
}
class GUIMenu;

// Builds the scene's objects in the world's current scene; gives its controller.
GUIMenu* BuildMenuScene(engine::World& world);

// Registers the menu scene with the scene manager under the configured name.
void RegisterMenuScene(engine::World& world);
