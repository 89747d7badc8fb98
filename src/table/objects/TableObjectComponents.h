#pragma once
// Registers the table's obstacles (bumpers, buttons, slopes, kickers, bricks, bridges and
// their zones, lasers, clock and steam timer) under their class names.
void RegisterTableObjectComponents();
