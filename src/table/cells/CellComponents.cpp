// Registers the painted picture's component types so templates can name them.
#include "engine/io/ComponentRegistry.h"
#include "table/cells/Bolt.h"
#include "table/cells/ClippingGroup.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"
#include "table/cells/ColorGroupMove.h"
#include "table/cells/EngineColors.h"
#include "table/cells/EngineGroupColor.h"
#include "table/cells/GroupColorCell.h"
#include "table/cells/PoolColorCell.h"

// The strings are what templates refer to, so a class that is renamed still has to be registered
// under the string its templates use. A new cell component needs its own line here, as well as its
// include above, before a template can name it. The lines do not depend on each other's order.
void RegisterCellComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Bolt>("Bolt");
  ComponentRegistry::Register<ClippingGroup>("ClippingGroup");
  ComponentRegistry::Register<ColliderDetectionColorCell>("ColliderDetectionColorCell");
  ComponentRegistry::Register<ColorCell>("ColorCell");
  ComponentRegistry::Register<ColorCellGroup>("ColorCellGroup");
  ComponentRegistry::Register<ColorGroupMove>("ColorGroupMove");
  ComponentRegistry::Register<EngineColors>("EngineColors");
  ComponentRegistry::Register<EngineGroupColor>("EngineGroupColor");
  ComponentRegistry::Register<GroupColorCell>("GroupColorCell");
  ComponentRegistry::Register<PoolColorCell>("PoolColorCell");
}
