#pragma once
// A laser beam across part of the table. Touching it loses the round (the table decides,
// and the super ball breaks it instead). The beam extends from its root and pulses; it
// can be retracted and, once switched off, stays retracted.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "engine/core/tween/Tween.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine
class LazerDetection;

class Lazer : public engine::Component {
 public:
  static constexpr float kBeamTime = 0.4f;   // extend or retract
  static constexpr float kPulseHalf = 0.4f;  // each half of a pulse
  static constexpr float kPulseHighY = 0.7f;
  static constexpr float kPulseLowY = 0.25f;

  engine::Ref<engine::Node> startNode;  // the beam's root: its y scale extends the beam
  engine::Ref<engine::Node> endNode;
  engine::Ref<engine::SpriteRenderer> lazer_view_1;  // the beam's base
  engine::Ref<engine::SpriteRenderer> lazer_view_2;  // the pulsing layer
  engine::Ref<engine::SpriteRenderer> start_laser;
  engine::Ref<engine::SpriteRenderer> end_laser;
  engine::Ref<::LazerDetection> LazerDetection;
  engine::Event<> eventLazer;  // the ball touched the beam
  bool isEnableLazer = false;
  engine::SequencePtr seq;

  void StartAnimation();
  void EndAnimation();
  // Retracts the beam for good.
  void OffLazer();
  void EventLacer();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::TweenPtr extend_;  // the beam growing out, played on its own
  bool subscribed_ = false;
};
