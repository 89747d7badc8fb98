// Step-wise routines: waits in frames, seconds, end of frame, nesting and ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Has no behaviour of its own; it exists to own the routines under test.
class Host : public Component {};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    world.CreateScene("Test");
    host = world.CreateWith<Host>("host");
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) world.Tick(dt);
  }
  World world;
  Host* host = nullptr;
  std::vector<std::string> steps;
};

TEST_F(Routines, RunsToTheFirstWaitAtOnceThenOneStepPerFrame) {
  // The lambda captures nothing and takes its state as a parameter. Parameters live on in the
  // coroutine's frame, while captures would vanish with the temporary lambda at the end of this
  // statement.
  host->StartRoutine([](std::vector<std::string>& s) -> Routine {
    s.push_back("a");
    co_await NextFrame();
    s.push_back("b");
    co_await NextFrame();
    s.push_back("c");
  }(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"a"}));
  Frames(1);
  EXPECT_EQ(steps.size(), 2u);
  Frames(1);
  EXPECT_EQ(steps.size(), 3u);
}

TEST_F(Routines, SecondsWaitUsesScaledTimeAndRealtimeIgnoresScale) {
  double scaledDoneAt = -1, realDoneAt = -1;
  host->StartRoutine([](World& w, double& at) -> Routine {
    co_await Seconds(0.1);
    at = w.time().time;
  }(world, scaledDoneAt));
  host->StartRoutine([](World& w, double& at) -> Routine {
    co_await SecondsRealtime(0.1);
    at = w.time().unscaledTime;
  }(world, realDoneAt));
  world.time().timeScale = 0.5;
  Frames(5);  // 0.1 s real, 0.05 s scaled
  EXPECT_LT(scaledDoneAt, 0);
  EXPECT_NEAR(realDoneAt, 0.1, 1e-9);
  Frames(5);
  EXPECT_NEAR(scaledDoneAt, 0.1, 1e-9);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  class Late : public Component {
   public:
    std::vector<std::string>* s;
    void LateUpdate() override { s->push_back("late"); }
  };
  Late* late = world.CreateWith<Late>("late");
  late->s = &steps;
  world.Tick(0.02);
  // Drops the "late" entry of the first tick, so the list shows a single frame.
  steps.clear();
  host->StartRoutine([](std::vector<std::string>& s) -> Routine {
    co_await EndOfFrame();
    s.push_back("end");
  }(steps));
  world.Tick(0.02);
  EXPECT_EQ(steps, (std::vector<std::string>{"late", "end"}));
}

Routine Child(std::vector<std::string>& s) {
  s.push_back("child-1");
  co_await NextFrame();
  s.push_back("child-2");
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
  host->StartRoutine([](std::vector<std::string>& s) -> Routine {
    s.push_back("parent-1");
    co_await Child(s);
    s.push_back("parent-2");
  }(steps));
  // The child's first step runs within StartRoutine as well; awaiting it costs no frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-1", "child-1"}));
  Frames(1);
  // The parent goes on in the same frame in which the child ends.
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

TEST_F(Routines, WaitsForAnotherStartedRoutine) {
  RoutineHandle first = host->StartRoutine([](std::vector<std::string>& s) -> Routine {
    co_await Seconds(0.05);
    s.push_back("first");
  }(steps));
  host->StartRoutine([](RoutineHandle h, std::vector<std::string>& s) -> Routine {
    // Waits on the handle of a routine that already runs by itself, unlike awaiting a Routine,
    // which runs it as a nested step.
    co_await h;
    s.push_back("second");
  }(first, steps));
  // Two frames reach 0.04 s, short of the 0.05 s wait; the third passes it. The fourth leaves room
  // for the second routine to resume.
  Frames(2);
  EXPECT_TRUE(steps.empty());
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, StopWhenTheOwnerIsDestroyedOrDeactivated) {
  int ticks = 0;
  // The loop has no end, so just its owner can stop it.
  auto loop = [](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  };
  host->StartRoutine(loop(ticks));
  Frames(2);
  // One pass at the start plus one in each of the two frames.
  EXPECT_EQ(ticks, 3);
  host->node()->SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);

  Host* other = world.CreateWith<Host>("other");
  int otherTicks = 0;
  RoutineHandle h = other->StartRoutine(loop(otherTicks));
  other->node()->Destroy();
  Frames(2);
  // Destroyed before any frame ran, so the count stays at the one pass made by StartRoutine.
  EXPECT_EQ(otherTicks, 1);
  // The handle can still be asked after its owner is gone.
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, HandleStopsARoutineEarly) {
  int ticks = 0;
  RoutineHandle h = host->StartRoutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  Frames(1);
  host->StopRoutine(h);
  Frames(3);
  // One pass at the start and one in the first frame; the three frames after the stop add none.
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
