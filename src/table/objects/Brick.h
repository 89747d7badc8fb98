#pragma once
// A destructible block that takes three hits, showing a more damaged view after each; the
// third makes it a trigger the ball passes through. While the left boost is in use one hit
// breaks it. Every hit sends a wave out from the contact point; a glass brick also
// throws its shards when it breaks.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/InterActionObject.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine
class BrickGlass;

class Brick : public InterActionObject {
 public:
  static constexpr float kWaveHalf = 0.1f;

  engine::Ref<engine::SpriteRenderer> spriteRenderer_view1;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_view2;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_view3;
  engine::Ref<engine::SpriteRenderer> spriteRenderer_view2_glass;  // optional
  engine::Ref<engine::SpriteRenderer> spriteRenderer_view3_glass;  // optional
  // The solid collider; the box collider on the brick's own node when not set.
  engine::Ref<engine::BoxCollider2D> brickCollider;
  engine::Ref<engine::SpriteRenderer> effectWave;  // optional
  // The shards of a glass brick (optional): played when the brick breaks.
  engine::Ref<::BrickGlass> BrickGlass;
  engine::Event<> eventCompleteDestruct;
  engine::Event<int> eventStepDestruct;  // 1, 2, 3 for the first, second, third hit
  engine::Event<> eventImbaBallDestruct;
  bool isComplete = false;
  int STEPS = 3;
  int count_step_fade = 3;  // hits left
  float value_fade_1 = 0.66f;
  float value_fade_2 = 0.33f;
  float value_fade_3 = 0.0f;
  bool isBallImbaDestruct = false;
  engine::SequencePtr seq;

  // One hit at a world point (what a ball's contact does).
  void Hit(engine::Vec2 contactPoint);
  void AnimationFade(float value_fade) { (void)value_fade; }

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void ShowViewsByHitsLeft();
  void CheckComplete();
  void Wave(engine::Vec2 point);
  void FindCollider();
};
