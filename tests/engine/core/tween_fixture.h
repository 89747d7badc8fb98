#pragma once
// A world to drive tweens frame by frame, and a log of what happened at which time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"

namespace tweentest {

struct Event {
  std::string what;
  double time;
  long long frame;
};

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { world.CreateScene("test"); }

  void Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) world.Tick(dt);
  }
  double Now() const { return world.time().time; }
  // A callback that writes its name and the frame time into the log.
  engine::Tween::Callback Note(std::string what) {
    return [this, what] { log.push_back({what, Now(), world.time().frameCount}); };
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : log) out.push_back(e.what);
    return out;
  }
  const Event* Find(const std::string& what) const {
    for (const auto& e : log)
      if (e.what == what) return &e;
    return nullptr;
  }
  // A float tween on `value`, linear unless changed.
  engine::TweenPtr Value(float& value, float to, float duration) {
    auto t = engine::DoFloat([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
    t->SetEase(engine::Ease::Linear);
    return t;
  }

  engine::World world;
  std::vector<Event> log;
};

}  // namespace tweentest
