#pragma once
// A round table button that the ball presses once: it switches the lasers off or takes
// five seconds off the steam timer (the table decides which, by the button's kind), and
// scores. After the press its trigger stays off for the rest of the table's life.
#include "core/TypeAssets.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/InterActionObject.h"

namespace engine {
class CircleCollider2D;
class Node;
class SpriteRenderer;
}  // namespace engine

class ButtonCircle : public InterActionObject {
 public:
  static constexpr float kPressFade = 0.1f;

  engine::Ref<engine::SpriteRenderer> spriterendererViewAction;
  engine::Ref<engine::SpriteRenderer> spriterendererViewBase;
  engine::Ref<engine::Node> nodeScale;  // not animated
  // The trigger the ball presses; the circle collider on the button's own node when not set.
  engine::Ref<engine::CircleCollider2D> circleCollider2;
  ::TypeButtonLevel* TypeButtonLevel = nullptr;  // BUTTON_LEVEL_LAZER or BUTTON_LEVEL_TIME_5_SEC
  engine::Event<ButtonCircle*> eventPressed;
  bool isButtonWork = true;
  engine::SequencePtr seq;

  // Switched off from outside (the super ball broke the lasers): no event, no points.
  void ButtonOff();
  void DisableButton();
  // True once the ball has pressed the button.
  bool isPressed() const { return pressed_; }

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void PressAnimation();
  void FindCollider();
  bool pressed_ = false;
};
