#pragma once
// A ramp over part of the table. Four zones at its two ends tell it when the ball gets on
// and off; while the ball is on it, one set of walls lets the ball through and the other
// holds it on the ramp, and the table draws the ball and its paint above the bridge.
// Leaving at the far end scores.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine
class DetectionZone;

class Bridge : public engine::Component {
 public:
  // Solid while the ball is off the bridge, passable while it is on.
  std::vector<engine::Ref<engine::Collider2D>> listWallBungs;
  // Passable while the ball is off the bridge, solid while it is on.
  std::vector<engine::Ref<engine::Collider2D>> listWallGhosts;
  // The bridge's sprite; the sprite on the bridge's own node when not set.
  engine::Ref<engine::SpriteRenderer> spriteRendererBridge;
  engine::Ref<DetectionZone> enter1;  // outer zone at the entrance
  engine::Ref<DetectionZone> enter2;  // ramp zone at the entrance
  engine::Ref<DetectionZone> exit1;   // ramp zone at the far end
  engine::Ref<DetectionZone> exit2;   // outer zone at the far end
  bool isEnter1 = false;
  bool isEnter2 = false;
  bool isExit1 = false;
  bool isExit2 = false;
  engine::Event<bool> eventBallInAreaBridge;
  bool isInBridge = false;
  // The ball may get on from the far end.
  bool isAvaiableReturnMove = false;

  void LogicBridge_enter1(bool v);
  void LogicBridge_enter2(bool v);
  void LogicBridge_exit1(bool v);
  void LogicBridge_exit2(bool v);
  void InBall();
  void OutBall();

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetWalls(bool ballOnBridge);
  bool subscribed_ = false;
};
