/*
 * Sets the draw order of the face and hand, fades them together and turns the hand with a tween.
 */
#include "table/objects/Clock.h"

#include "engine/core/Node.h"
#include "engine/core/tween/Tweens.h"
#include "engine/io/FieldReader.h"
#include "engine/render/SpriteRenderer.h"
#include "table/objects/TableObjectSupport.h"

void Clock::ReadFields(engine::FieldReader& f) {
  clockBack = f.ComponentRef<engine::SpriteRenderer>("clockBack");
  clockArrow = f.ComponentRef<engine::SpriteRenderer>("clockArrow");
  transformNodeClockArrow = f.NodeRef("transformNodeClockArrow");
  isShow = f.Bool("isShow", isShow);
}

void Clock::Start() {
  table_objects::SetOrder(clockBack.Get(), &OrdersLayers::ORDER_BACKGROUND_CLOCK_BACK);
  table_objects::SetOrder(clockArrow.Get(), &OrdersLayers::ORDER_BACKGROUND_CLOCK_ARROW);
}

void Clock::IsShow(bool value) {
  isShow = value;
  const engine::Ease ease = value ? engine::Ease::OutCubic : engine::Ease::InCubic;
  const float alpha = value ? 1.0f : 0.0f;
  for (engine::SpriteRenderer* s : {clockBack.Get(), clockArrow.Get()}) {
    if (!s) continue;
    // Stops a fade still running the other way, which would otherwise keep writing the alpha.
    engine::KillTweensOf(s);
    table_objects::FadeSprite(s, alpha, kFadeTime, ease);
  }
}

void Clock::SetClock(int second) {
  engine::Node* hand = transformNodeClockArrow.Get();
  if (!hand) return;
  // Six degrees a second, negative for a clockwise turn: second 15 gives -90. The shortest way
  // round lets the hand go from 59 to 0 by 6 degrees forward instead of 354 back.
  engine::DoLocalRotate(hand, engine::Vec3(0, 0, -kDegreesPerSecond * static_cast<float>(second)), kHandTurnTime,
                        engine::RotateMode::Shortest)
      ->SetEase(engine::Ease::Linear);
}
