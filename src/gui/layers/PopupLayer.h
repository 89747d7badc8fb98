#pragma once
// Builds the dialog layer both scenes put over their GUI when it is made in code: a
// stretched canvas, hidden at first, with the dimming picture and the window area.
namespace engine {
class Node;
}
class GUI_MANAGER_POPUP;

// The layer as a new child of root.
GUI_MANAGER_POPUP* BuildPopupLayer(engine::Node* root);
