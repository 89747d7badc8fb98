#pragma once
// Makes the laser on the same node retract and come back in a cycle: 3 s out, 5 s in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"

class Lazer;

class LazerAuto : public engine::Component {
 public:
  static constexpr float kOutSeconds = 3.0f;
  static constexpr float kInSeconds = 5.0f;

  engine::Ref<Lazer> lazer;
  engine::SequencePtr seqAuto;

  void Start() override;
  void OnDestroy() override;
};
