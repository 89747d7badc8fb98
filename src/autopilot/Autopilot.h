#pragma once
// The planning player behind --autoplay. It plays the game scene's round only through a
// player's means: the launch is a pull of the joystick (direction and strength), the
// flippers are fingers held on the two halves of the touch area. Before every launch it
// tries candidate pulls on copies of the current game (LookAhead) for a few simulated
// seconds and takes the one that bursts the most cells, the longest-lived on a tie;
// whenever the ball comes down towards the flippers it tries swinging now, a little
// later or not at all the same way. Between decisions a simple reflex keeps the ball in
// play. Budgets are counted in simulated frames, and the seed jitters the candidates, so
// a seed replays identically anywhere and different seeds play differently.
//
// It watches the round and logs its end as the run's last line:
//   "autoplay: STYLE LEVEL won 34/34 cells, 3 launches, 1 balls left, 41.20 s, score ..."
// A round that neither ends won nor lost within maxRoundSeconds is given up
// ("timeout ...") and the run ends with exit code 3.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "autopilot/RoundRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameManager;
class Level;
struct TypeScreen;

class Autopilot : public engine::Component {
 public:
  // Frames a launch try and a flipper try look ahead.
  static constexpr int kLaunchLookFrames = 600;
  static constexpr int kFlipLookFrames = 150;
  // Game seconds after which an unfinished round is given up.
  static constexpr double kMaxRoundSeconds = 900;

  // quit(exitCode) ends the run; quitAfterRound: after the first round's end (one table),
  // otherwise the menu bot moves on and only a timed-out round ends the run.
  Autopilot(std::uint64_t seed, std::function<void(int)> quit, bool quitAfterRound)
      : random_(seed), quit_(std::move(quit)), quitAfterRound_(quitAfterRound) {}

  int launches() const { return launches_; }
  const RoundRecord& record() const { return record_; }
  // True once the round in play has ended (won, lost or timed out).
  bool roundOver() const { return roundOver_; }

  // Off: no look-ahead; launches take the first seeded candidate and the flippers play
  // by reflex alone (benchmarks of the bare frame loop, quick runs).
  void PlanAhead(bool on) { planAhead_ = on; }

  void Update() override;
  // Between frames: makes the pending decision by looking ahead on copies of the game.
  void AfterFrame();

  // One finger held on a side, one launch.
  struct FlipStep {
    int atFrame;  // frames after the decision
    bool left;
    int holdFrames;
  };
  struct Plan {
    bool launch = false;
    engine::Vec2 pull{0, -1};
    float koef = 1;
    std::vector<FlipStep> flips;  // may be empty: let the ball come
  };

 private:
  enum class Pending { None, Launch, Flip };
  struct Sides {
    bool nearLeft = false, nearRight = false;
  };

  void StartRound(GameManager& game, Level& level);
  void WatchEnd(GameManager& game);
  void EndRun(RoundRecord::End end, int exitCode);
  void Play(GameManager& game, Level& level);
  bool PullJoystick(GameManager& game, engine::Vec2 pull, float koef);
  void HoldSide(GameManager& game, bool left, bool down);
  Sides NearFlippers(Level& level) const;
  void Reflex(GameManager& game, Level& level);
  void FollowFlips(GameManager& game);
  std::vector<Plan> LaunchCandidates();
  std::vector<Plan> FlipCandidates(const Sides& sides);
  // Tries the plans on copies of the game and follows the best.
  void Decide(std::vector<Plan> candidates, int frames);
  static int RemainingCells(Level& level);

  std::mt19937_64 random_;
  std::function<void(int)> quit_;
  bool quitAfterRound_;

  engine::Ref<GameManager> round_;
  RoundRecord record_;
  double roundStart_ = 0;
  bool roundOver_ = false;
  const TypeScreen* lastScreen_ = nullptr;
  int launches_ = 0;

  Pending pending_ = Pending::None;
  Sides pendingSides_;
  bool havePlan_ = false;
  Plan plan_;
  long long planFrame_ = 0;           // frame the plan started
  int waitFrames_ = 0;                // frames the ball has been waiting for its launch
  int flipCooldown_ = 0;              // frames until the next flipper decision
  int holdLeft_ = 0, holdRight_ = 0;  // reflex holds left, in frames
  int restLeft_ = 0, restRight_ = 0;
  bool fingerLeft_ = false, fingerRight_ = false;
  bool inCopy_ = false;
  bool planAhead_ = true;  // this is a look-ahead copy: no further planning
};
