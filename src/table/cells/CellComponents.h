#pragma once
// Registers the component types of the painted picture (cells, groups, blots, masks,
// movers) under their class names.
void RegisterCellComponents();
