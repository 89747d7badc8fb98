/*
 * Handles a single press of the button, by the ball or through ButtonOff. Both paths set pressed_,
 * turn the trigger off and run PressAnimation, where isButtonWork decides whether eventPressed is
 * raised. On a ball's press the listeners of eventPressed run before the points are added.
 */
#include "table/objects/ButtonCircle.h"

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/TableObjectSupport.h"

void ButtonCircle::ReadFields(engine::FieldReader& f) {
  spriterendererViewAction = f.ComponentRef<engine::SpriteRenderer>("spriterendererViewAction");
  spriterendererViewBase = f.ComponentRef<engine::SpriteRenderer>("spriterendererViewBase");
  nodeScale = f.NodeRef("nodeScale");
  circleCollider2 = f.ComponentRef<engine::CircleCollider2D>("circleCollider2");
  TypeButtonLevel = table_objects::ReadButtonLevel(f, "TypeButtonLevel");
  isButtonWork = f.Bool("isButtonWork", isButtonWork);
}

void ButtonCircle::Start() {
  FindCollider();
  table_objects::SetOrder(spriterendererViewBase.Get(), &OrdersLayers::ORDER_BUTTON_CIRCLE_NORMAL);
  table_objects::SetOrder(spriterendererViewAction.Get(), &OrdersLayers::ORDER_BUTTON_CIRCLE_ACTION);
}

void ButtonCircle::OnDestroy() { engine::KillAndReset(seq); }

void ButtonCircle::FindCollider() {
  if (!circleCollider2 && node()) circleCollider2 = node()->GetComponent<engine::CircleCollider2D>();
}

void ButtonCircle::DisableButton() {
  // This can be called before Start has looked up the collider, so the lookup is repeated here; it
  // does nothing once the collider is set.
  FindCollider();
  if (engine::CircleCollider2D* c = circleCollider2.Get()) c->SetEnabled(false);
}

void ButtonCircle::OnTriggerEnter2D(engine::Collider2D* other) {
  // Pressed once: a second report in the same physics step (the ball touching with more
  // than one collider) is not a second press.
  if (pressed_ || !table_objects::BallOf(other)) return;
  pressed_ = true;
  DisableButton();
  PressAnimation();
  Core* core = Core::Q();
  if (!core || !core->Data) return;
  const TypesButtonsLevel& kinds = core->Data->typesButtonsLevel;
  // Kinds are compared by pointer. The null test keeps a button without a kind from matching a
  // kind that is itself unset.
  if (TypeButtonLevel && TypeButtonLevel == kinds.BUTTON_LEVEL_LAZER)
    table_objects::AddScore(&GamesPoints::GAME_POINT_BUTTON_OFF_LAZER);
  else if (TypeButtonLevel && TypeButtonLevel == kinds.BUTTON_LEVEL_TIME_5_SEC)
    table_objects::AddScore(&GamesPoints::GAME_POINT_BUTTONS_5SEC);
}

void ButtonCircle::ButtonOff() {
  pressed_ = true;
  DisableButton();
  // Cleared before PressAnimation, which would otherwise raise eventPressed.
  isButtonWork = false;
  PressAnimation();
}

void ButtonCircle::PressAnimation() {
  engine::KillAndReset(seq);
  seq = engine::NewSequence();
  seq->SetTarget(this);
  seq->Append(table_objects::FadeSprite(spriterendererViewAction.Get(), 0.0f, kPressFade, engine::Ease::InCubic));
  ActionEffectPoint();
  if (isButtonWork) {
    // Cleared before the event, so a listener that calls ButtonOff from it does not raise the
    // event again.
    isButtonWork = false;
    eventPressed.Invoke(this);
  }
}
