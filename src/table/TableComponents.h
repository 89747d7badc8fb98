#pragma once
// Makes every component a table template may name known to the templates: the engine's
// physics and drawing components and all of the table's own (level, background, ball,
// flippers, cells, trail, obstacles). Call once at start-up; calling again changes nothing.
void RegisterTableComponents();
