#pragma once
// Makes every component kind the game's object templates may name available under its
// name: the engine's physics, render and UI components, the table's objects, the input
// controller's parts and the GUI (items, widgets, layers and controllers). The game's
// start-up and both scene builders call it; it registers once per process.
void RegisterGameComponents();
