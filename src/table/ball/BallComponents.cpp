/*
 * Ties each ball component class to its template name, then sees to the loader for ball materials.
 */
#include "table/ball/BallComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "engine/io/Resources.h"
#include "table/ball/BallController.h"
#include "table/ball/BallLook.h"
#include "table/ball/BallMaterial.h"
#include "table/ball/BallPoint.h"
#include "table/ball/DetectionWallSound.h"

void RegisterBallComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BallController>("BallController");
  ComponentRegistry::Register<BallPoint>("BallPoint");
  ComponentRegistry::Register<BallLook>("BallLook");
  ComponentRegistry::Register<DetectionWallSound>("DetectionWallSound");
  // BallMaterial is a resource record, not a component, so it goes to Resources.
  UseBallMaterialLoader();
}
