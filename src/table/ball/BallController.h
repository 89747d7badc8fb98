#pragma once
// The ball: its physics body and views, the paint colours it has picked up, and what it
// touches. The table wires its events (color cells, paint blots, slow-motion zones, the
// dead pit, hard hits) and drives it: launch, freeze, slow motion, bridges, the
// super-ball look. One node per ball skin, loaded from "balls/<ball>".
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/tween/Sequence.h"

namespace engine {
class BallView;
class CircleCollider2D;
class Collider2D;
class Node;
class ParticleEmitter;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class ColorCell;
class DetectionWallSound;
class ValuesIndication;

class BallController : public engine::Component {
 public:
  // Physics layers the ball uses: its own layer, its layer just after an aimed shot,
  // objects whose hard hits count, and objects watched by the wall-sound trigger.
  static constexpr int kLayerBall = 9;
  static constexpr int kLayerBallShot = 14;
  static constexpr int kLayerHardHit = 10;
  static constexpr int kLayerFlipperWatch = 15;
  // A hit on a hard-hit object faster than this (relative speed) raises eventBallAction.
  static constexpr float kHardHitSpeed = 5.0f;
  // Paint lighter than this alpha does not recolour the ball.
  static constexpr float kPaintAlphaMin = 0.3f;
  // How long the ball stays on its shot layer after an aimed shot.
  static constexpr float kShotLayerSeconds = 0.25f;

  bool isAreaSlowMotion = false;
  engine::Event<> eventBallAction;
  engine::Event<bool> eventBallIsAreaSlowMotionBoost;
  engine::Event<> eventBallInAreaDeadPit;
  engine::Event<ColorCell*> eventBallInAreaColorCell;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::CircleCollider2D> CircleCollider2D;
  engine::Ref<::DetectionWallSound> DetectionWallSound;
  engine::Ref<engine::Rigidbody2D> thisBody;
  engine::Ref<engine::SpriteRenderer> spriteColor;
  engine::Ref<engine::SpriteRenderer> spriteOurLine;
  engine::Ref<engine::Node> trans3DView;
  engine::Ref<engine::BallView> meshView;
  engine::Ref<engine::ParticleEmitter> winParticles;
  bool _isPaintBall = false;
  std::vector<engine::Color> listBolts;
  engine::Color colorBall = engine::Color::White();
  float ABS_FORCE = 250.0f;
  engine::SequencePtr seqBoostSlowMotion;
  bool _isSuperBall = false;
  std::uint32_t NeedLayer = 0;
  std::uint32_t NeedLayerMask = 0;
  float speed_ball_rotate = 300.0f;
  std::vector<engine::Color> colors;
  bool isAreaBolt = false;
  engine::Event<bool, engine::Color> eventBallInAreaBolt;
  bool isEnableGravitation = false;
  bool _isSlowMotion = false;

  // ---- properties ----
  bool isPaintBall() const { return _isPaintBall; }
  // false also drops the picked-up colours and clears the paint on the ball.
  void isPaintBall(bool value);
  const engine::Color& ColorBall() const { return colorBall; }
  // Starts painting with this colour.
  void ColorBall(const engine::Color& c);
  // Shows the trail's current colour (its alpha fading) on the ball.
  void SetColorByLine(const engine::Color& c);
  bool isSuperBall() const { return _isSuperBall; }
  void isSuperBall(bool value);
  bool IsEnableGravitation() const { return isEnableGravitation; }
  // true frees the body; false freezes its position and rotation.
  void IsEnableGravitation(bool value);
  // Base sprite, colour overlay and collider on or off.
  void IsView(bool value);
  bool isSlowMotion() const { return _isSlowMotion; }
  void isSlowMotion(bool value) { _isSlowMotion = value; }
  void IsAreaBolt(bool value) { isAreaBolt = value; }

  // ---- operations ----
  void RestartBall();
  // Launch opposite to the pull direction, koef of the full strength.
  void ActionForce(engine::Vec2 direction, float koef);
  // Frees the ball and applies a one-step force; nothing when it is already free.
  void AddActionForce(engine::Vec2 vec);
  // A one-step force whatever the ball's state.
  void AddActionForceSlowMotion(engine::Vec2 vec);
  void StartSlowMotion();
  void EndSlowMotion();
  // The ball's shot layer for a moment, then its own layer again.
  void SetSlowMotionMoment();
  void SetBallBridge(bool isOnBridge);
  void ShowBall();
  void HideBall();
  void PlayEffectWin();
  // Two colours are the same paint when their RGBA difference is tiny.
  static bool SameColor(const engine::Color& a, const engine::Color& b);

  // Persisted-value listeners.
  void callBackFunction(ValuesIndication* value);
  void callback_LEFT_BOOST(ValuesIndication* value);

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  void AddColorTOBoltBall(const engine::Color& c);
  bool HasBolt(const engine::Color& c) const;
  void SetPaintStrength(int slot, float power);
  void SetOverlayColor(const engine::Color& c);
  void SetOrders(int baseOrder);
  void Set3DViewVisible(bool on);
  void EventColliderBoost(bool flag);
  void SpinView(float dt);
  void PickUpPaint();
  int OrderBase() const;

  bool listening_ = false;
  bool listeningLeftBoost_ = false;
  engine::SequencePtr seqLayer_;
  engine::SequencePtr seqOutline_;
  // Slow-motion zones the ball overlaps, by zone collider: the ball may touch a zone with
  // more than one of its colliders, and only the first entry and the last exit count.
  std::map<std::uint64_t, int> boostZones_;
};
