#pragma once
// The trigger of a laser beam: reports every ball that touches it.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class Lazer;

class LazerDetection : public engine::Component {
 public:
  engine::Ref<Lazer> lazer;  // not needed by the beam
  engine::Event<> eventDetection;

  void ReadFields(engine::FieldReader& f) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
