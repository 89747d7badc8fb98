#pragma once
// A slope beside the flippers. Its kicking part throws a ball that hits it back into the
// table, with a swell, a glow and a wave, and scores. Its slow-motion node is the spot the
// aiming line points at.
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "table/InterActionObject.h"

namespace engine {
class Node;
class PolygonCollider2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine
class SloperActionPartCollider;

enum class SloperType { None = 0, Left = 1, Right = 2 };

class Sloper : public InterActionObject {
 public:
  static constexpr float kKickHalf = 0.1f;
  static constexpr float kWaveTime = 0.3f;
  static constexpr float kRestScaleY = 0.4f;

  SloperType typeSloper = SloperType::None;
  engine::Ref<engine::SpriteRenderer> sloperView;
  engine::Ref<engine::PolygonCollider2D> sloperCollider;
  engine::Ref<engine::Node> sloperActionPartNodeMove;  // not animated
  engine::Ref<engine::Node> sloperActionPartNodeScale;
  engine::Ref<engine::SpriteRenderer> sloperActionPartView;
  engine::Ref<SloperActionPartCollider> sloperActionPartCollider;
  engine::Ref<engine::Node> nodeSlowMotion;
  float force = 300.0f;
  engine::Ref<engine::SpriteRenderer> sloperActionPartViewWave;  // optional
  engine::Ref<engine::SpriteRenderer> sloperActionPartViewGlow;  // optional
  engine::SequencePtr seq;

  // Switches the slope off: collider, sprite, kicking part's sprite and collider.
  void Off();
  void ActionOnEventEnter(const engine::Collision2D& collision);

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void KickAnimation();
  bool subscribed_ = false;
};
