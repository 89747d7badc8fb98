#pragma once
// Makes the GUI items and widgets available to object templates under their class
// names ("ButtonCustomNew", "GUI_TopBox", "TLabel"…). Calling it again does no harm.
void RegisterGuiComponents();
