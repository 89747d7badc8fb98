#pragma once
// A plain solid kicker: every ball that hits it is pushed away with `force` and the hit is
// reported. The steam timer's pusher is one.
#include "engine/core/Event.h"
#include "table/InterActionObject.h"

class DetectionCollider : public InterActionObject {
 public:
  engine::Event<> eventDetection;
  float force = 250.0f;

  void ReadFields(engine::FieldReader& f) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
