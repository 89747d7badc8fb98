// Registers the paint trail's component type so templates can name it.
#include "engine/io/ComponentRegistry.h"
#include "table/trail/DrawLine.h"

void RegisterTrailComponents() { engine::ComponentRegistry::Register<DrawLine>("DrawLine"); }
