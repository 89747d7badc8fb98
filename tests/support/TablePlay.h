#pragma once
// A bare round on one table for the table tests and benchmarks, without the round
// controller, its input and its GUI: it builds the table and a camera that fits it,
// launches and moves the flippers when told (or, with a seed, when its bot decides), and
// makes a new ball ready whenever a round on the table ends. The player's own input goes
// through the real game scene (tests/round).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "table/TableBot.h"

namespace engine {
class World;
}  // namespace engine
class Level;

class TablePlay : public engine::Component {
 public:
  // Seconds between the end of a round on the table and the next ball.
  static constexpr float kNewBallDelay = 0.8f;

  engine::Ref<Level> level;
  std::unique_ptr<TableBot> bot;  // null: the test plays

  // Makes the next ball ready at the start point.
  void PrepareBall();
  // Launch: the pull direction (the ball goes the other way) and its strength 0..1.
  void Launch(engine::Vec2 pull, float koef);
  void SetFlippers(bool left, bool right);
  bool ballWaiting() const { return waiting_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameOver(bool isComplete);
  void OnBallSaved();
  void RunBot();

  bool waiting_ = true;
  bool leftHeld_ = false, rightHeld_ = false;
  float newBallIn_ = -1;
  float stillFor_ = 0;
  engine::SubscriptionId timeoutSub_ = 0;
};

// Builds the style's table for the level in a new "GAME_SCENE" of the world and starts
// the bare round on it; seed > 0 lets the bot play. Null, with one error line, when the
// table cannot be built (unknown style or level, missing template).
TablePlay* StartTablePlay(engine::World& world, const std::string& style, const std::string& level,
                          std::uint64_t botSeed);
