/*
 * Checks the clock of single tweens: when they start, how far a frame moves them, how loops,
 * delays, pauses and the time scale count, and when their callbacks run. A test makes a tween,
 * steps the world by fixed frames and compares the value with the one worked out for that moment.
 * Callbacks made by Note land in the fixture's log, where their time and frame can be read.
 * Spawner serves the tests that need a tween made inside a frame instead of between two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::LoopType;

namespace {

class TweenTiming : public tweentest::TweenFixture {};

TEST_F(TweenTiming, LinearTweenStepsWithFrameTimeAndEndsExactly) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.1f);
  t->OnComplete(Note("complete"));
  const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (float e : expected) {
    world.Tick(0.025);
    EXPECT_NEAR(v, e, 1e-5f);
  }
  EXPECT_EQ(v, 1.0f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NEAR(log[0].time, 0.1, 1e-9);
  Frames(5, 0.025);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(log.size(), 1u);  // completes once
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
  float v = 0;
  auto t = engine::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  // Halfway through the second OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would
  // give 0.5.
  Frames(5, 0.1);
  EXPECT_NEAR(v, 0.75f, 1e-5f);
}

TEST_F(TweenTiming, FloatDurationsEndOnTheFrameThatReachesThem) {
  // 0.1f is slightly more than 0.1; the frame at 0.1 s still ends the tween.
  float v = 0;
  Value(v, 1.0f, 0.1f)->OnComplete(Note("done"));
  world.Tick(0.05);
  EXPECT_TRUE(log.empty());
  // As a double, 0.1f is about 0.1000000015, so a plain comparison with the elapsed 0.1 would need
  // a third frame.
  world.Tick(0.05);
  EXPECT_EQ(Names(), std::vector<std::string>{"done"});
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTiming, DelayHoldsTheStartValueAndReadsItLate) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.1f);
  t->SetDelay(0.1f).OnStart(Note("start")).OnComplete(Note("complete"));
  world.Tick(0.05);
  v = 0.5f;  // changed during the delay: the tween starts from here
  world.Tick(0.05);
  EXPECT_EQ(v, 0.5f);
  // Halfway from the late start value: 0.5 + 0.5 * (1 - 0.5) = 0.75. Had the tween kept the 0 it
  // was created with, this would be 0.5.
  world.Tick(0.05);
  EXPECT_NEAR(v, 0.75f, 1e-5f);
  world.Tick(0.05);
  EXPECT_EQ(v, 1.0f);
  ASSERT_EQ(Names(), (std::vector<std::string>{"start", "complete"}));
  EXPECT_NEAR(Find("start")->time, 0.1, 1e-9);
  EXPECT_NEAR(Find("complete")->time, 0.2, 1e-9);
  // With true, Duration includes the delay, 0.1 + 0.1.
  EXPECT_NEAR(t->Duration(true), 0.2, 1e-6);
}

// Makes a tween in its Update on a chosen frame.
struct Spawner : engine::Component {
  tweentest::TweenFixture* fixture = nullptr;
  float* value = nullptr;
  // Frames count from 0, so with 0.05 s frames frame 2 is the third tick, at 0.15 s.
  long long onFrame = 2;
  // Stays -1 until make is called.
  double madeAt = -1;
  std::function<void()> make;
  void Update() override {
    if (world().time().frameCount == onFrame) {
      madeAt = world().time().time;
      make();
    }
  }
};

TEST_F(TweenTiming, TweenMadeDuringAFrameCountsFromThatFrame) {
  float v = 0;
  auto* s = engine::Node::Create("spawner")->AddComponent<Spawner>();
  s->make = [&] {
    auto t = engine::DoFloat([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f);
    t->SetEase(Ease::Linear).OnComplete(Note("complete"));
  };
  Frames(3, 0.05);  // made in frame 2, at 0.15 s
  ASSERT_NEAR(s->madeAt, 0.15, 1e-9);
  EXPECT_EQ(v, 0.0f);  // it first moves in the next frame
  world.Tick(0.05);
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  // The 0.2 s count from the moment of creation, 0.15 s, so the tween completes at 0.35 s, on the
  // last of these frames.
  Frames(3, 0.05);
  ASSERT_NE(Find("complete"), nullptr);
  EXPECT_NEAR(Find("complete")->time, 0.35, 1e-9);
}

TEST_F(TweenTiming, SequenceMadeDuringAFrameRunsItsFirstCallbackNextFrame) {
  auto* s = engine::Node::Create("spawner")->AddComponent<Spawner>();
  s->onFrame = 1;
  s->make = [&] {
    engine::NewSequence()->AppendCallback(Note("play")).AppendInterval(0.1f).AppendCallback(Note("free"));
  };
  Frames(3, 0.05);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].frame, 2);  // requested in frame 1
  // The 0.1 s wait is measured from the frame that made the sequence, not from the frame that ran
  // "play", so the late first update adds no delay to "free".
  Frames(2, 0.05);
  ASSERT_NE(Find("free"), nullptr);
  EXPECT_NEAR(Find("free")->time - s->madeAt, 0.1, 1e-9);
}

TEST_F(TweenTiming, ZeroDurationTweenSetsTheEndAtItsFirstUpdate) {
  float v = 0.2f;
  Value(v, 0.9f, 0.0f)->OnComplete(Note("done"));
  // Creating the tween writes nothing, even with no duration; the value waits for an update.
  EXPECT_EQ(v, 0.2f);
  world.Tick(0.016);
  EXPECT_EQ(v, 0.9f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTiming, RestartLoopsReplayFromTheStart) {
  float v = 0;
  int steps = 0;
  auto t = Value(v, 1.0f, 0.1f);
  t->SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete(Note("complete"));
  Frames(3, 0.05);
  EXPECT_NEAR(v, 0.5f, 1e-5f);  // half way through the second loop
  EXPECT_EQ(steps, 1);
  // The third loop ends at 0.3 s. The value then stays at 1 instead of rewinding, and the last
  // loop counts as a step too.
  Frames(3, 0.05);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(steps, 3);
  ASSERT_NE(Find("complete"), nullptr);
  EXPECT_NEAR(Find("complete")->time, 0.3, 1e-9);
  EXPECT_NEAR(t->Duration(true), 0.3, 1e-6);
}

TEST_F(TweenTiming, YoyoLoopsComeBackToTheStartExactly) {
  float v = 0;
  Value(v, 1.0f, 0.1f)->SetLoops(2, LoopType::Yoyo).OnComplete(Note("complete"));
  Frames(2, 0.05);
  EXPECT_EQ(v, 1.0f);
  // The second loop runs backwards from 1, so at 0.125 s the value is 1 - 0.025 / 0.1 = 0.75.
  // OnComplete waits for the way back.
  world.Tick(0.025);
  EXPECT_NEAR(v, 0.75f, 1e-5f);
  Frames(3, 0.025);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenTiming, EndlessLoopsKeepPhaseAcrossLongFrames) {
  float v = 0;
  int steps = 0;
  auto t = Value(v, 1.0f, 0.1f);
  t->SetLoops(-1).OnStepComplete([&] { ++steps; });
  world.Tick(0.25);  // two whole loops and half of the third
  EXPECT_NEAR(v, 0.5f, 1e-4f);
  EXPECT_EQ(steps, 2);
  // Forty more frames bring the time to 10.25 s, or 102.5 loops. A frame that passes several loop
  // ends reports them all, and the remainder carries over, so no phase is lost.
  Frames(40, 0.25);
  EXPECT_EQ(steps, 102);
  EXPECT_TRUE(t->IsActive());
  EXPECT_TRUE(std::isinf(t->Duration(true)));
}

TEST_F(TweenTiming, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0, real = 0;
  Value(scaled, 1.0f, 1.0f);
  Value(real, 1.0f, 1.0f)->SetUpdate(true);
  world.time().timeScale = 0.5;
  // Four frames of 0.1 s at half speed move the scaled tween by 0.2 and the real-time one by 0.4.
  Frames(4, 0.1);
  EXPECT_NEAR(scaled, 0.2f, 1e-5f);
  EXPECT_NEAR(real, 0.4f, 1e-5f);
  world.time().timeScale = 0.0;  // the game stopped: only real-time tweens move
  Frames(4, 0.1);
  EXPECT_NEAR(scaled, 0.2f, 1e-5f);
  EXPECT_NEAR(real, 0.8f, 1e-5f);
}

TEST_F(TweenTiming, PauseHoldsAndPlayResumes) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.4f);
  Frames(1, 0.1);
  t->Pause();
  // The 0.5 s spent paused would have finished the 0.4 s tween. It holds at 0.1 / 0.4 = 0.25 and
  // still counts as active, so Play can take it up again.
  Frames(5, 0.1);
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_TRUE(t->IsActive());
  t->Play();
  Frames(3, 0.1);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenTiming, OnUpdateRunsEveryFrameTheTweenMoves) {
  float v = 0;
  int updates = 0;
  Value(v, 1.0f, 0.1f)->OnUpdate([&] { ++updates; });
  // The tween moves in 0.1 / 0.025 = 4 frames, counting the one that finishes it; the six after
  // that call nothing.
  Frames(10, 0.025);
  EXPECT_EQ(updates, 4);
}

TEST_F(TweenTiming, VectorColourAndRotationValuesLandExactly) {
  engine::Vec3 p(1, 2, 3);
  engine::Color c(1, 0, 0, 1);
  engine::Quat q = engine::QuatIdentity();
  const engine::Quat qEnd = engine::QuatFromEuler({0, 0, 90});
  engine::DoVec3([&] { return p; }, [&](const engine::Vec3& x) { p = x; }, {4, 5, 6}, 0.2f);
  engine::DoColor([&] { return c; }, [&](const engine::Color& x) { c = x; }, {0, 0, 1, 0.5f}, 0.2f)
      ->SetEase(Ease::Linear);
  engine::DoQuat([&] { return q; }, [&](const engine::Quat& x) { q = x; }, qEnd, 0.2f)->SetEase(Ease::Linear);
  // Halfway, the linear colour's alpha is between 1 and 0.5, at 0.75, and the turn is at 45 of 90
  // degrees. The vector keeps the default ease, so it is checked only at its end.
  world.Tick(0.1);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.75f, 1e-5f);
  EXPECT_NEAR(engine::EulerFromQuat(q).z, 45.0f, 1e-3f);
  world.Tick(0.1);
  EXPECT_EQ(p, engine::Vec3(4, 5, 6));
  EXPECT_EQ(c, engine::Color(0, 0, 1, 0.5f));
  EXPECT_EQ(q, qEnd);
}

}  // namespace
