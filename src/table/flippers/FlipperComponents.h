#pragma once
// Registers the flipper set's component types so templates can name them.
void RegisterFlipperComponents();
