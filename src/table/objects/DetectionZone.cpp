/*
 * Keeps the set of ball colliders in the zone and reports its changes between empty and occupied.
 */
#include "table/objects/DetectionZone.h"

#include "engine/physics/Collider2D.h"
#include "table/objects/TableObjectSupport.h"

void DetectionZone::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!table_objects::BallOf(other)) return;
  const bool first = inside_.empty();
  if (!inside_.insert(other->InstanceId()).second) return;
  if (first) eventDetection.Invoke(true);
}

void DetectionZone::OnTriggerExit2D(engine::Collider2D* other) {
  // A collider that was not counted on entry is not in the set, so its exit is ignored.
  if (!other || inside_.erase(other->InstanceId()) == 0) return;
  if (inside_.empty()) eventDetection.Invoke(false);
}
