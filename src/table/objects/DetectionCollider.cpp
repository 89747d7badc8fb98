/*
 * Filters contacts down to the ball and kicks it before invoking eventDetection, so listeners run
 * after the kick.
 */
#include "table/objects/DetectionCollider.h"

#include "engine/io/FieldReader.h"
#include "engine/physics/Collision2D.h"
#include "table/objects/TableObjectSupport.h"

void DetectionCollider::ReadFields(engine::FieldReader& f) { force = f.Float("force", force); }

void DetectionCollider::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!table_objects::BallOf(collision)) return;
  table_objects::KickBall(collision, force);
  eventDetection.Invoke();
}
