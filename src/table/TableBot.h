#pragma once
// A simple player for runs without a person (--autoplay) and for the table's soak tests:
// it launches the waiting ball in a random upward direction and strength, and holds the
// flipper on the ball's side while the ball comes down near the flippers. Seeded, so a
// run repeats exactly.
#include <cstdint>
#include <random>

#include "engine/core/Math.h"

class TableBot {
 public:
  explicit TableBot(std::uint64_t seed = 1) : random_(seed) {}

  // What the bot sees of the table in one frame.
  struct View {
    bool ballWaiting = false;  // frozen at the start point, ready for a launch
    engine::Vec2 ball{0, 0};   // table coordinates
    engine::Vec2 velocity{0, 0};
    float flipperY = -7.05f;  // height of the flipper hinges
  };
  // What it does: a launch (pull direction and strength) and the two flipper sides.
  struct Command {
    bool launch = false;
    engine::Vec2 pull{0, 0};
    float koef = 0;
    bool left = false;
    bool right = false;
  };

  // One frame of dt seconds.
  Command Decide(const View& view, float dt);

  // A random pull direction pointing down (the launch goes up the table) and strength.
  engine::Vec2 RandomPull();
  float RandomKoef();

 private:
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random_); }
  std::mt19937_64 random_;
  float waitLaunch_ = 0.6f;
  float holdLeft_ = -1, holdRight_ = -1;
};
