#pragma once
// Makes the game scene's GUI layers and controller available to object templates under
// their class names ("ManagerGUI", "GUI_MANAGER_MAIN"…), together with every other GUI
// component. Calling it again does no harm.
void RegisterGuiLayerComponents();
