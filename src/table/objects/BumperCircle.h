#pragma once
// A round bumper: a ball that hits it is kicked away, the bumper flashes (and swells, or
// sends out a wave) and the hit scores.
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/InterActionObject.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

class BumperCircle : public InterActionObject {
 public:
  // Time of each half of the flash (up, then down) and of each half of the wave.
  static constexpr float kFlashHalf = 0.1f;
  static constexpr float kWaveHalf = 0.4f;
  static constexpr float kSwellScale = 1.2f;

  engine::Ref<engine::SpriteRenderer> spriterendererViewAction;  // the flash view
  engine::Ref<engine::SpriteRenderer> spriterendererViewBase;
  engine::Ref<engine::Node> nodeScale;                     // optional: swells on a hit
  engine::Ref<engine::SpriteRenderer> spriterendererWave;  // optional
  float force = 200.0f;
  // The flash view lies under the base view: the bumper only flashes (and waves).
  bool isViewActionUpper = false;
  engine::SequencePtr seq;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void AnimationScaleAndFlash();
  void AnimationFlash();
  void AnimationWave();

 private:
  engine::SequencePtr seqWave_;
};
