/*
 * Ties the five component types of the flipper set to the strings that name them in the registry,
 * so these strings must match the type names in the template data.
 */
#include "table/flippers/FlipperComponents.h"

#include "engine/io/ComponentRegistry.h"
#include "table/flippers/ColliderBoost.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/flippers/Force.h"
#include "table/flippers/TargetLine.h"

void RegisterFlipperComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<FlipperZone>("FlipperZone");
  ComponentRegistry::Register<Flipper>("Flipper");
  ComponentRegistry::Register<Force>("Force");
  ComponentRegistry::Register<TargetLine>("TargetLine");
  ComponentRegistry::Register<ColliderBoost>("ColliderBoost");
}
