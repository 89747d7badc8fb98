/*
 * Checks how tweens and sequences end before their time: by a direct kill, by a kill through their
 * target, by the death of that target, or with the whole world. A typical test starts tweens,
 * ticks the world by hand to a known point, ends something, then ticks on to prove that nothing
 * moves or calls back any more. Values are read from locals that the tweens write through
 * references, so the world must be ticked only while those locals exist. The order of callbacks is
 * read from the fixture's log.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "tween_fixture.h"

using engine::Ease;

namespace {

class TweenKill : public tweentest::TweenFixture {};

// The value stays where the last frame put it: 0.1 s of a linear 0.4 s tween is 0.25. Two calls to
// Kill give a single "kill" entry.
TEST_F(TweenKill, KillStopsInPlaceWithoutCompleting) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.4f);
  t->OnComplete(Note("complete")).OnKill(Note("kill"));
  Frames(1, 0.1);
  t->Kill();
  t->Kill();  // a second kill does nothing
  Frames(5, 0.1);
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  EXPECT_EQ(Names(), std::vector<std::string>{"kill"});
  EXPECT_FALSE(t->IsActive());
  EXPECT_FALSE(t->IsComplete());
}

TEST_F(TweenKill, KillWithCompleteJumpsToTheEnd) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.4f);
  t->OnComplete(Note("complete")).OnKill(Note("kill"));
  Frames(1, 0.1);
  // Everything happens inside this call, without another tick: the end value is written, then the
  // complete callback runs, then the kill callback.
  t->Kill(true);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"complete", "kill"}));
  Frames(3, 0.1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenKill, KillWithCompleteOnASequenceRunsWhatRemainsInOrder) {
  float a = 0, b = 0;
  auto seq = engine::NewSequence();
  seq->AppendCallback(Note("first"))
      .Append(Value(a, 1.0f, 0.2f))
      .AppendCallback(Note("middle"))
      .Append(Value(b, 1.0f, 0.2f))
      .AppendCallback(Note("last"))
      .OnComplete(Note("complete"));
  world.Tick(0.1);
  // At 0.1 s the first callback has run and a is half way. The kill finishes a and plays the later
  // items in order, but does not repeat "first".
  seq->Kill(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"first", "middle", "last", "complete"}));
}

TEST_F(TweenKill, KillWithCompleteEndsTheCurrentLoopOfAnEndlessSequence) {
  float a = 0;
  int loops = 0;
  auto seq = engine::NewSequence();
  // One loop lasts 0.4 s and ends with a at 0.5. After 0.5 s one loop is counted and the second is
  // under way; the completing kill adds that second step and no more, although the loops are
  // endless.
  seq->Append(Value(a, 1.0f, 0.2f)).Append(Value(a, 0.5f, 0.2f)).SetLoops(-1).OnStepComplete([&] { ++loops; });
  Frames(5, 0.1);  // half way through the second loop
  seq->Kill(true);
  EXPECT_EQ(a, 0.5f);
  EXPECT_EQ(loops, 2);
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenKill, KillTweensOfStopsTweensAndSequencesOfThatTarget) {
  auto* node = engine::Node::Create("cell");
  auto* other = engine::Node::Create("other");
  float alpha = 0;
  auto own = engine::DoScale(node, 2.0f, 1.0f);
  auto seq = engine::NewSequence();  // holds a move of the node among other things
  seq->AppendInterval(0.1f).Append(engine::DoMoveX(node, 5.0f, 1.0f)).AppendCallback(Note("seq end"));
  auto untouched = engine::DoScale(other, 3.0f, 0.5f);
  auto unrelated = Value(alpha, 1.0f, 0.5f);
  Frames(2, 0.1);
  EXPECT_TRUE(engine::IsTweening(node));
  // The count is 2: the scale tween and the sequence as a whole. The move inside the sequence
  // makes it belong to the node but is not counted separately.
  EXPECT_EQ(engine::KillTweensOf(node), 2);
  EXPECT_FALSE(engine::IsTweening(node));
  const engine::Vec3 scaleAtKill = node->localScale();
  Frames(20, 0.1);
  EXPECT_EQ(node->localScale(), scaleAtKill);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(own->IsActive());
  EXPECT_FALSE(seq->IsActive());
  EXPECT_EQ(other->localScale(), engine::Vec3(3.0f));
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(engine::KillTweensOf(node), 0);
  EXPECT_EQ(engine::KillTweensOf(nullptr), 0);
}

TEST_F(TweenKill, KillTweensOfWithCompleteLeavesEndValues) {
  auto* node = engine::Node::Create("cell");
  engine::DoScale(node, 2.0f, 1.0f);
  engine::DoLocalMove(node, {1, 2, 0}, 1.0f);
  world.Tick(0.1);
  EXPECT_EQ(engine::KillTweensOf(node, true), 2);
  EXPECT_EQ(node->localScale(), engine::Vec3(2.0f));
  EXPECT_EQ(node->localPosition(), engine::Vec3(1, 2, 0));
}

TEST_F(TweenKill, KillingTheTargetsTweensTwiceLeavesOnePulse) {
  // Switching a pulsing hint on, off and on again leaves exactly one pulse running.
  auto* hint = engine::Node::Create("hint");
  int pulses = 0;
  auto pulse = [&] {
    // Finds the earlier sequence through the scale tweens it contains. Without this, a pulse
    // started before would keep running and fight over the same scale.
    engine::KillTweensOf(hint);
    auto seq = engine::NewSequence();
    seq->Append(engine::DoScale(hint, 1.2f, 0.4f)).Append(engine::DoScale(hint, 1.0f, 0.4f)).SetLoops(-1);
    seq->OnStepComplete([&] { ++pulses; });
  };
  pulse();
  world.Tick(0.1);
  engine::KillTweensOf(hint);
  engine::NewSequence()->Append(engine::DoScale(hint, 0.0f, 0.4f));
  world.Tick(0.1);
  pulse();
  // Sixteen frames make 1.6 s, which is two loops of 0.4 + 0.4 s. A leftover pulse would push the
  // count above 2.
  Frames(16, 0.1);
  EXPECT_EQ(pulses, 2);
  EXPECT_EQ(engine::Tweens(world).activeCount(), 1u);
}

TEST_F(TweenKill, DestroyedTargetStopsTheTweenSilently) {
  auto* node = engine::Node::Create("blot");
  auto t = engine::DoScale(node, 2.0f, 0.4f);
  t->OnUpdate(Note("update")).OnComplete(Note("complete")).OnKill(Note("kill"));
  world.Tick(0.1);
  node->Destroy();  // between frames: freed at once
  // Drops the update entry of the first frame, so whatever is logged from here on would come from
  // the dead target's tween.
  log.clear();
  Frames(5, 0.1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(t->IsActive());
  t->Kill(true);  // nothing to finish: no callback, no crash
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(engine::Tweens(world).activeCount(), 0u);
}

// Destroys its node in Update on a chosen frame.
struct SelfDestroyer : engine::Component {
  // Frames count from 0, so the default of 1 means the second tick.
  long long onFrame = 1;
  void Update() override {
    if (world().time().frameCount == onFrame) node()->Destroy();
  }
};

TEST_F(TweenKill, SequenceWithADyingTargetRunsNoMoreCallbacks) {
  auto* ball = engine::Node::Create("ball");
  ball->AddComponent<SelfDestroyer>()->onFrame = 2;
  auto seq = engine::NewSequence();
  // Callbacks and intervals have no target of their own, so SetTarget is what ties this sequence
  // to the ball. The ball dies in the third tick, at 0.3 s, when the callback due at 0.25 s would
  // otherwise run.
  seq->AppendCallback(Note("layer 14")).AppendInterval(0.25f).AppendCallback(Note("layer 9")).SetTarget(ball);
  seq->OnComplete(Note("complete"));
  Frames(10, 0.1);
  EXPECT_EQ(Names(), std::vector<std::string>{"layer 14"});
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenKill, TweenOfAPendingDestroyStopsInThatFrame) {
  auto* node = engine::Node::Create("wave");
  node->AddComponent<SelfDestroyer>()->onFrame = 1;
  int updates = 0;
  engine::DoScale(node, 2.0f, 1.0f)->OnUpdate([&] { ++updates; });
  Frames(3, 0.1);
  EXPECT_EQ(updates, 1);  // frame 0 only: in frame 1 the node is already on its way out
}

TEST_F(TweenKill, SequenceGoesOnWhenOneOfItsTargetsDies) {
  auto* wave = engine::Node::Create("wave");
  float alpha = 0;
  auto seq = engine::NewSequence();
  // Here the node is the target of one item and not set on the sequence, so its death ends that
  // item while the joined tween and the callback still run.
  seq->Append(engine::DoScale(wave, 2.0f, 0.2f)).Join(Value(alpha, 1.0f, 0.2f)).AppendCallback(Note("end"));
  world.Tick(0.1);
  wave->Destroy();
  Frames(2, 0.1);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(Names(), std::vector<std::string>{"end"});
}

TEST_F(TweenKill, TweensMadeInACallbackStartNextFrame) {
  float a = 0, b = 0;
  engine::TweenPtr second;
  // The first tween completes at 0.1 s in the second frame. The one made here gets no time from
  // that frame, so b is still 0 after it and the new tween ends two frames later, at 0.2 s.
  Value(a, 1.0f, 0.1f)->OnComplete([&] {
    second = Value(b, 1.0f, 0.1f);
    second->OnComplete(Note("second done"));
  });
  Frames(2, 0.05);
  ASSERT_TRUE(second);
  EXPECT_EQ(b, 0.0f);
  Frames(2, 0.05);
  ASSERT_NE(Find("second done"), nullptr);
  EXPECT_NEAR(Find("second done")->time, 0.2, 1e-9);
}

TEST_F(TweenKill, SequenceKilledByItsOwnCallbackStopsThere) {
  float v = 0;
  engine::SequencePtr seq = engine::NewSequence();
  // The handle is emptied while the sequence is still working through its items. The 0.2 s tick
  // would cover all of them, yet neither "b" nor the tween may run after the kill.
  seq->AppendCallback(Note("a")).AppendCallback([&] { engine::KillAndReset(seq); }).AppendCallback(Note("b"));
  seq->Append(Value(v, 1.0f, 0.1f));
  world.Tick(0.2);
  EXPECT_EQ(Names(), std::vector<std::string>{"a"});
  EXPECT_FALSE(seq);
  EXPECT_EQ(v, 0.0f);
  Frames(3, 0.1);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenKill, CompletingKillFromInsideItsOwnSequenceRunsEachItemOnce) {
  float v = 0;
  auto seq = engine::NewSequence();
  seq->AppendCallback(Note("a"))
      .AppendCallback([&] { seq->Kill(true); })
      .AppendInterval(1.0f)
      .AppendCallback(Note("b"))
      .Append(Value(v, 1.0f, 1.0f))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  world.Tick(0.1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "complete", "kill"}));
  EXPECT_EQ(v, 1.0f);
  Frames(3, 0.1);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(TweenKill, CallbackKillingAnotherTweenStopsItThatFrame) {
  float a = 0, b = 0;
  // Declared empty first because the callback refers to it; it has to be assigned before the frame
  // in which a completes.
  engine::TweenPtr later;
  Value(a, 1.0f, 0.1f)->OnComplete([&] { later->Kill(); });
  later = Value(b, 1.0f, 1.0f);
  Frames(2, 0.05);
  const float atKill = b;
  Frames(4, 0.05);
  EXPECT_EQ(b, atKill);
  EXPECT_FALSE(later->IsActive());
}

TEST_F(TweenKill, KillingTargetTweensFromATweenCallbackIsSafe) {
  auto* node = engine::Node::Create("button");
  auto seq = engine::NewSequence();
  seq->Append(engine::DoScale(node, 0.97f, 0.2f))
      .AppendCallback([&] {
        // The kill must come before the new tween is made, or it would stop that one as well. The
        // rest of this sequence is dropped, so "never" is not logged.
        engine::KillTweensOf(node);  // kills this very sequence
        engine::DoScale(node, 1.0f, 0.2f)->OnComplete(Note("released"));
      })
      .AppendCallback(Note("never"));
  Frames(10, 0.1);
  EXPECT_EQ(Names(), std::vector<std::string>{"released"});
  EXPECT_EQ(node->localScale(), engine::Vec3(1.0f));
}

TEST_F(TweenKill, KillInOnKillDoesNotRecurse) {
  float v = 0;
  int kills = 0;
  engine::TweenPtr t = Value(v, 1.0f, 1.0f);
  t->OnKill([&] {
    ++kills;
    // The tween already counts as killed while its callback runs, so this call neither calls back
    // again nor jumps v to 1.
    t->Kill(true);
  });
  t->Kill();
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenKill, KillAndResetClearsTheHandle) {
  float v = 0;
  engine::TweenPtr t = Value(v, 1.0f, 1.0f);
  engine::KillAndReset(t);
  EXPECT_FALSE(t);
  engine::KillAndReset(t);  // an empty handle is fine
  engine::SequencePtr seq;
  engine::KillAndReset(seq, true);
  Frames(3, 0.1);
  EXPECT_EQ(v, 0.0f);
}

TEST_F(TweenKill, KillingATweenInsideASequenceLeavesTheRest) {
  float a = 0, b = 0;
  auto first = Value(a, 1.0f, 0.2f);
  auto seq = engine::NewSequence();
  seq->Append(first).Join(Value(b, 1.0f, 0.2f)).AppendCallback(Note("end"));
  world.Tick(0.1);
  // Killing one item leaves a at its half-way value, while the joined tween and the closing
  // callback keep their times.
  first->Kill();
  Frames(2, 0.1);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(Names(), std::vector<std::string>{"end"});
}

TEST_F(TweenKill, WorldShutdownWithRunningTweensCallsNothing) {
  // Declared outside the block so that it outlives the world, whose destruction at the closing
  // brace is the moment under test.
  bool called = false;
  {
    engine::World other;
    other.CreateScene("s");
    auto* node = engine::Node::Create("n");
    engine::DoScale(node, 2.0f, 1.0f)->OnKill([&] { called = true; });
    engine::NewSequence(other)->AppendInterval(1.0f).OnKill([&] { called = true; });
    other.Tick(0.1);
  }
  EXPECT_FALSE(called);
}

}  // namespace
