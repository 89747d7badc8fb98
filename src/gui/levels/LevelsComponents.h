#pragma once
// Makes the level and style menus, the level button and the carousel available to
// object templates under their class names. Calling it again does no harm.
void RegisterLevelsComponents();
