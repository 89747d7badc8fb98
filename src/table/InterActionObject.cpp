/*
 * Reports the node's place, or the origin without a node.
 */
#include "table/InterActionObject.h"

#include "engine/core/Node.h"

void InterActionObject::ActionEffectPoint() {
  const engine::Vec3 p = node() ? node()->position() : engine::Vec3(0.0f);
  eventEffectPoint.Invoke(engine::Vec2(p.x, p.y));
}
