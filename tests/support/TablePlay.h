#pragma once
// A bare round on one table for the table tests and benchmarks, without the round
// controller and its GUI: it builds the table, a camera that fits it, launches by a mouse
// drag away from the start point, moves the flippers from the keyboard (Shift, Z and /,
// the arrows) or the two screen halves, and makes a new ball ready whenever a round on
// the table ends. With a seed a bot plays.
#include <memory>
#include <optional>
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
  // A drag this long (table units) is a full-strength launch.
  static constexpr float kFullPull = 2.5f;
  // Seconds between the end of a round on the table and the next ball.
  static constexpr float kNewBallDelay = 0.8f;

  engine::Ref<Level> level;
  std::unique_ptr<TableBot> bot;  // null: a person plays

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
  void ReadPlayer();
  void RunBot();

  bool waiting_ = true;
  bool leftHeld_ = false, rightHeld_ = false;
  float newBallIn_ = -1;
  bool blockPointers_ = false;  // the launching press is still held
  float stillFor_ = 0;
  std::optional<engine::Vec2> dragFrom_;
  engine::Vec2 dragTo_{0, 0};
  engine::SubscriptionId timeoutSub_ = 0;
};

// Builds the style's table for the level in a new "GAME_SCENE" of the world and starts
// the bare round on it; seed > 0 lets the bot play. Null, with one error line, when the
// table cannot be built (unknown style or level, missing template).
TablePlay* StartTablePlay(engine::World& world, const std::string& style, const std::string& level,
                          std::uint64_t botSeed);
