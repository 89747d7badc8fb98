#pragma once
// Plays the game scene's round like a person at the keyboard: it holds and releases
// Space to launch (longer hold, stronger launch) and presses the flipper keys when the
// table bot decides to. Everything goes through the engine's input, so the round sees
// exactly what a player's keys would give it. Seeded, so a run replays.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "table/TableBot.h"

class GameManager;
struct TypeScreen;

class RoundBot : public engine::Component {
 public:
  explicit RoundBot(std::uint64_t seed = 1) : bot_(seed) {}

  // Launches over the whole run, and in the round now played.
  int launches() const { return launches_; }
  int roundLaunches() const { return roundLaunches_; }
  // The end screen reached (win or lose), or null while the round goes on.
  const TypeScreen* endScreen() const { return endScreen_; }

  void Update() override;

 private:
  void Key(int scancode, bool down, bool& held);
  void WatchScreen();

  TableBot bot_;
  float launchHold_ = -1;  // seconds Space is still to be held; < 0: not launching
  bool space_ = false, left_ = false, right_ = false;
  int launches_ = 0;
  int roundLaunches_ = 0;
  engine::Ref<GameManager> round_;
  const TypeScreen* endScreen_ = nullptr;
  const TypeScreen* lastScreen_ = nullptr;
};
