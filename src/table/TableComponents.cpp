/*
 * Calls the engine's and the table's registration functions in turn, and registers Level and
 * BackGround directly between the two groups.
 */
#include "table/TableComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UIComponents.h"
#include "table/BackGround.h"
#include "table/Level.h"
#include "table/ball/BallComponents.h"
#include "table/cells/CellComponents.h"
#include "table/flippers/FlipperComponents.h"
#include "table/objects/TableObjectComponents.h"
#include "table/trail/TrailComponents.h"

void RegisterTableComponents() {
  engine::RegisterPhysicsComponents();
  engine::RegisterRenderComponents();
  engine::RegisterUIComponents();
  // The string is the name a template must use, so changing it breaks templates that carry the old
  // one.
  engine::ComponentRegistry::Register<Level>("Level");
  engine::ComponentRegistry::Register<BackGround>("BackGround");
  RegisterBallComponents();
  RegisterFlipperComponents();
  RegisterCellComponents();
  RegisterTrailComponents();
  RegisterTableObjectComponents();
}
