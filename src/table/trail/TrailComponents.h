#pragma once
// Registers the paint trail's component type under its class name.
void RegisterTrailComponents();
