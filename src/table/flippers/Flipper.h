#pragma once
// One flipper: its blade's body and collider, its two sprites, and its motor driver
// (Force). The flipper set holds and releases it, recolours it for slow motion and
// widens it for the flippers boost (a longer collider and a stretched view).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"
#include "engine/core/tween/Tween.h"

namespace engine {
class Node;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class Force;

class Flipper : public engine::Component {
 public:
  enum class PositionFlipper { Start = 0, End = 1 };
  enum class SideFlipper { Left = 0, Right = 1 };

  // Only the part of the blade farther than this from the hinge is lengthened.
  static constexpr float kStretchFrom = 1.0f;

  engine::Ref<engine::PolygonCollider2D> bladeCollider;
  engine::Ref<engine::Rigidbody2D> bladeBody;
  engine::Ref<engine::Node> nodeScale;
  engine::Ref<engine::SpriteRenderer> spriteRendererBase;
  engine::Ref<engine::SpriteRenderer> spriteRendererAdd;
  engine::Ref<engine::Node> nodeSlowMotion;
  engine::Ref<engine::Node> nodePivoteRotate;
  PositionFlipper _positionFlipper = PositionFlipper::Start;
  SideFlipper sideType = SideFlipper::Left;
  std::vector<engine::Vec2> basePointsCollider;
  std::vector<engine::Vec2> scalePointsCollider;
  float scaleKoef = 1.04f;
  float scaleKoefCollider = 1.04f;
  engine::Ref<::Force> force;
  bool isPressKey = false;
  bool _isEnablePhysic = true;
  engine::SequencePtr seqRotate;
  engine::TweenPtr tween;

  // Held or released; the motor follows.
  void PressedKey(bool isPressed);
  // Tweens both sprites to the colour in 0.4 s.
  void SetColor(const engine::Color& color);
  void SetScaleCollider();
  void SetNormalCollider();
  void SetScaleView();
  void SetNormalView();
  void SetScale();
  void SetNormal();

  // Direct poses (kept for tools; play uses the motor).
  engine::Vec3 GetEndAngel() const;
  engine::Vec3 GetStartAngel() const;
  void SetEndPosition();
  void SetStartPosition();
  PositionFlipper positionFlipper() const { return _positionFlipper; }
  void positionFlipper(PositionFlipper value);
  void AnimationUp();
  void AnimationDown();
  // Takes the blade out of the simulation for 2 s.
  void SetSlowMotionRigidBody();
  void IsEnablePhysic(bool value) { _isEnablePhysic = value; }

  // The widened outline of an authored one for a side and stretch.
  static std::vector<engine::Vec2> WidenedPoints(const std::vector<engine::Vec2>& points, SideFlipper side, float koef);

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void PrepareOnce();
  bool prepared_ = false;
  engine::SequencePtr seqBody_;
};
