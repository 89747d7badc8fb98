#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "tween_fixture.h"

using engine::Ease;

namespace {

class SequenceTest : public tweentest::TweenFixture {};

TEST_F(SequenceTest, FadeThereAndBackEndsAtTheSumOfItsParts) {
  float alpha = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(alpha, 1.0f, 0.1f)).Append(Value(alpha, 0.0f, 0.1f)).OnComplete(Note("complete"));
  EXPECT_NEAR(seq->Duration(), 0.2, 1e-6);
  Frames(5, 0.02);
  EXPECT_EQ(alpha, 1.0f);  // the first fade ends exactly at 0.1 s
  // The sixth frame is at 0.12 s, 0.02 s into a 0.1 s fade from 1 to 0: 1 - 0.02 / 0.1 = 0.8.
  world.Tick(0.02);
  EXPECT_NEAR(alpha, 0.8f, 1e-5f);  // the second one starts from where the first ended
  Frames(4, 0.02);
  EXPECT_EQ(alpha, 0.0f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NEAR(log[0].time, 0.2, 1e-9);
}

TEST_F(SequenceTest, CallbacksRunAtTheirTimesInOrder) {
  float v = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(v, 1.0f, 0.1f))
      .AppendCallback(Note("after tween"))
      .AppendInterval(0.2f)
      .AppendCallback(Note("after wait"))
      .InsertCallback(0.05f, Note("inserted"))
      .InsertCallback(0.0f, Note("at once"));
  // The tween fills 0 .. 0.1 and the wait 0.1 .. 0.3. Inserted callbacks take absolute times and
  // leave the length alone.
  EXPECT_NEAR(seq->Duration(), 0.3, 1e-6);
  Frames(8, 0.05);
  // Order follows the timeline, not the calls: "at once" was added last, yet it runs before
  // "inserted", though one frame reaches both.
  ASSERT_EQ(Names(), (std::vector<std::string>{"at once", "inserted", "after tween", "after wait"}));
  EXPECT_NEAR(log[0].time, 0.05, 1e-9);  // the first update
  EXPECT_NEAR(log[1].time, 0.05, 1e-9);
  EXPECT_NEAR(log[2].time, 0.1, 1e-9);
  EXPECT_NEAR(log[3].time, 0.3, 1e-9);
}

TEST_F(SequenceTest, OneFramePassingSeveralItemsAppliesThemAllInOrder) {
  auto* node = engine::Node::Create("bumper");
  std::vector<float> seen;  // every x scale written, in order
  auto seq = engine::NewSequence();
  seq->Append(engine::DoScaleX(node, 1.2f, 0.1f))
      .AppendCallback([&] { seen.push_back(node->localScale().x); })
      .Append(engine::DoScaleX(node, 1.0f, 0.1f))
      .AppendCallback(Note("end"))
      .OnUpdate([&] { seen.push_back(node->localScale().x); });
  // One 0.3 s frame passes the whole 0.2 s timeline. The items still have to be applied one by
  // one, or the callback between the two scales would never see 1.2. OnUpdate runs once, after the
  // items, and adds the final 1.0.
  world.Tick(0.3);
  EXPECT_EQ(node->localScale().x, 1.0f);
  EXPECT_EQ(Names(), std::vector<std::string>{"end"});
  // The first scale reached 1.2 before the callback, and the second started from it.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 1.2f);
  EXPECT_EQ(seen[1], 1.0f);
  EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, SecondTweenStartsFromTheValueTheFirstLeft) {
  auto* node = engine::Node::Create("bumper");
  float startOfSecond = 0;
  auto second = engine::DoScaleX(node, 1.0f, 0.1f);
  // OnStart runs when the sequence reaches this tween, not when it was created, so it sees the
  // scale that the first tween left, even though the same frame plays both.
  second->OnStart([&] { startOfSecond = node->localScale().x; });
  engine::NewSequence()->Append(engine::DoScaleX(node, 1.2f, 0.1f)).Append(second);
  world.Tick(0.3);
  EXPECT_EQ(startOfSecond, 1.2f);
}

TEST_F(SequenceTest, JoinAndInsertPlaceItemsOnTheTimeline) {
  float x = 0, y = 0, z = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(x, 1.0f, 0.2f))
      .Join(Value(y, 1.0f, 0.1f))            // with the x move
      .Append(Value(x, 0.0f, 0.1f))          // after the longest so far: 0.2 .. 0.3
      .Insert(0.25f, Value(z, 1.0f, 0.1f));  // 0.25 .. 0.35
  EXPECT_NEAR(seq->Duration(), 0.35, 1e-6);
  Frames(2, 0.05);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  EXPECT_EQ(y, 1.0f);
  Frames(3, 0.05);
  EXPECT_NEAR(x, 0.5f, 1e-5f);
  EXPECT_NEAR(z, 0.0f, 1e-5f);
  world.Tick(0.05);
  EXPECT_EQ(x, 0.0f);
  EXPECT_NEAR(z, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, HandSlideLoopLastsWhatItsPartsAddUpTo) {
  // Slide down while fading in, fade out near the bottom, slide back, wait.
  auto* hand = engine::Node::Create("hand");
  float alpha = 0;
  auto seq = engine::NewSequence();
  seq->Append(engine::DoMoveY(hand, -1.0f, 0.9f)->SetEase(Ease::Linear))
      .Join(Value(alpha, 1.0f, 0.2f))
      .Insert(0.7f, Value(alpha, 0.0f, 0.2f))
      .Append(engine::DoMoveY(hand, 0.0f, 0.1f)->SetEase(Ease::Linear))
      .AppendInterval(0.3f)
      .SetLoops(-1);
  // Only the appended parts add up: 0.9 + 0.1 + 0.3 = 1.3. The joined fade ends at 0.2 and the
  // inserted one at 0.9, both inside the slide.
  EXPECT_NEAR(seq->Duration(), 1.3, 1e-6);
  Frames(9, 0.1);
  EXPECT_NEAR(hand->position().y, -1.0f, 1e-5f);
  EXPECT_EQ(alpha, 0.0f);
  world.Tick(0.1);
  EXPECT_NEAR(hand->position().y, 0.0f, 1e-6f);
  Frames(3, 0.1);  // 1.3 s: the second loop begins
  Frames(1, 0.1);
  // Fourteen frames make 1.4 s, which is 0.1 s into the second loop: the slide has covered 0.1 /
  // 0.9 of its way to -1, and the fade-in 0.1 / 0.2 of its way to 1.
  EXPECT_NEAR(hand->position().y, -1.0f / 9, 1e-4f);
  EXPECT_NEAR(alpha, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, RestartingLoopsRewindToTheStartValues) {
  float alpha = 0;
  int ticks = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(alpha, 1.0f, 0.4f))
      .Append(Value(alpha, 0.5f, 0.4f))
      .AppendCallback([&] { ++ticks; })
      .SetLoops(3)
      .OnStepComplete(Note("loop"))
      .OnComplete(Note("complete"));
  Frames(4, 0.2);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(alpha, 0.0f);  // at 0.8 s the second loop has begun, from the start values
  world.Tick(0.2);
  EXPECT_NEAR(alpha, 0.5f, 1e-5f);  // 0.2 s into the second loop, up from 0 again
  world.Tick(0.1);
  EXPECT_NEAR(alpha, 0.75f, 1e-5f);
  // One loop lasts 0.8 s, so three end at 2.4 s and the remaining frames change nothing. The last
  // loop does not rewind, so alpha stays at 0.5, and its "loop" callback runs before "complete".
  Frames(20, 0.1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(alpha, 0.5f);
  EXPECT_EQ(Names(), (std::vector<std::string>{"loop", "loop", "loop", "complete"}));
  EXPECT_NEAR(Find("complete")->time, 2.4, 1e-9);
}

TEST_F(SequenceTest, RestartShowsTheFirstStartValueDuringALeadingWait) {
  // Two fades of one value: on restart the value goes back to what the first one
  // started from, not to where the second one started.
  float alpha = 0;
  auto seq = engine::NewSequence();
  seq->AppendInterval(0.2f).Append(Value(alpha, 1.0f, 0.2f)).Append(Value(alpha, 0.5f, 0.2f)).SetLoops(2);
  // A loop lasts 0.6 s. At 0.5 s the second fade, from 1 to 0.5, is halfway: 0.75.
  Frames(5, 0.1);
  EXPECT_NEAR(alpha, 0.75f, 1e-5f);
  Frames(2, 0.1);  // 0.1 s into the second loop's wait
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(SequenceTest, EndlessSequenceKeepsPulsing) {
  float alpha = 0;
  int loops = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(alpha, 1.0f, 0.4f)).Append(Value(alpha, 0.0f, 0.4f)).SetLoops(-1).OnStepComplete([&] { ++loops; });
  Frames(100, 0.1);  // 10 s: 12 whole pulses and half of the next
  EXPECT_EQ(loops, 12);
  EXPECT_NEAR(alpha, 1.0f, 1e-4f);
  EXPECT_TRUE(seq->IsActive());
}

TEST_F(SequenceTest, SequenceEasingReshapesTheWholeTimeline) {
  float v = 0;
  bool called = false;
  auto seq = engine::NewSequence();
  // InQuad squares the progress of the sequence as a whole, and both the tween and the callback
  // are placed by the squared value. At 0.5 s the position is 0.25, at 0.6 s it is 0.36, so the
  // callback at 0.3 runs in the sixth frame rather than the third.
  seq->Append(Value(v, 1.0f, 1.0f)).InsertCallback(0.3f, [&] { called = true; }).SetEase(Ease::InQuad);
  EXPECT_EQ(engine::NewSequence()->ease(), Ease::Linear);
  Frames(5, 0.1);
  EXPECT_NEAR(v, 0.25f, 1e-5f);
  EXPECT_FALSE(called);  // eased position 0.25 < 0.3
  world.Tick(0.1);
  EXPECT_TRUE(called);  // 0.36
  Frames(5, 0.1);
  EXPECT_EQ(v, 1.0f);
}

TEST_F(SequenceTest, NestedSequencePlaysInsideItsParent) {
  float v = 0;
  auto inner = engine::NewSequence();
  inner->Append(Value(v, 1.0f, 0.1f)).AppendCallback(Note("inner end"));
  auto outer = engine::NewSequence();
  // The inner sequence occupies 0.1 .. 0.2 of the outer one. At 0.15 s v is therefore halfway, and
  // the frame at 0.2 s runs both callbacks, the inner one first.
  outer->AppendInterval(0.1f).Append(inner).AppendCallback(Note("outer end"));
  EXPECT_NEAR(outer->Duration(), 0.2, 1e-6);
  EXPECT_TRUE(inner->IsInSequence());
  Frames(3, 0.05);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  world.Tick(0.05);
  EXPECT_EQ(Names(), (std::vector<std::string>{"inner end", "outer end"}));
  EXPECT_NEAR(log[0].time, 0.2, 1e-9);
}

TEST_F(SequenceTest, EmptySequenceCompletesAtItsFirstUpdate) {
  auto seq = engine::NewSequence();
  seq->OnComplete(Note("complete"));
  EXPECT_EQ(seq->Duration(), 0.0);
  // Creation alone does not complete an empty sequence; it takes an update, so a callback set
  // after creation is still in time.
  world.Tick(0.016);
  EXPECT_EQ(Names(), std::vector<std::string>{"complete"});
}

TEST_F(SequenceTest, DelayedSequenceAndDelayedItem) {
  float v = 0;
  auto item = Value(v, 1.0f, 0.1f);
  item->SetDelay(0.1f);
  auto seq = engine::NewSequence();
  seq->Append(item).AppendCallback(Note("end")).SetDelay(0.1f);
  // The item's delay is part of the sequence's length, 0.1 + 0.1. The sequence's own delay is not,
  // but it shifts everything: v moves between 0.2 and 0.3 s.
  EXPECT_NEAR(seq->Duration(), 0.2, 1e-6);
  Frames(4, 0.05);
  EXPECT_EQ(v, 0.0f);
  Frames(2, 0.05);
  EXPECT_EQ(v, 1.0f);
  ASSERT_NE(Find("end"), nullptr);
  EXPECT_NEAR(Find("end")->time, 0.3, 1e-9);
}

TEST_F(SequenceTest, PausedSequenceWaitsUntilPlayed) {
  float v = 0;
  auto seq = engine::NewSequence();
  // Pausing does not block building. The three frames before Play leave no trace, so 0.1 s after
  // it v is halfway through its 0.2 s.
  seq->Pause();
  seq->Append(Value(v, 1.0f, 0.2f));
  Frames(3, 0.1);
  EXPECT_EQ(v, 0.0f);
  seq->Play();
  world.Tick(0.1);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, BuildingAfterTheStartIsIgnored) {
  float v = 0, w = 0;
  auto seq = engine::NewSequence();
  seq->Append(Value(v, 1.0f, 0.2f));
  world.Tick(0.05);
  auto late = Value(w, 1.0f, 0.1f);
  // The sequence has already been updated, so both additions are dropped: the callback never runs,
  // and the tween stays independent.
  seq->Append(late).AppendCallback(Note("late"));
  EXPECT_NEAR(seq->Duration(), 0.2, 1e-6);
  EXPECT_FALSE(late->IsInSequence());
  Frames(5, 0.05);
  EXPECT_EQ(w, 1.0f);  // it simply ran on its own
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceOnly) {
  float v = 0;
  auto t = Value(v, 1.0f, 0.1f);
  auto a = engine::NewSequence();
  auto b = engine::NewSequence();
  a->Append(t);
  // The tween already belongs to a, so b stays empty. Appending a sequence to itself is refused
  // the same way and leaves a's length at 0.1.
  b->Append(t);
  b->Append(b);  // itself
  a->Append(a);
  EXPECT_NEAR(a->Duration(), 0.1, 1e-6);
  EXPECT_EQ(b->Duration(), 0.0);
  EXPECT_EQ(b->itemCount(), 0u);
}

TEST_F(SequenceTest, EndlessTweenInsideASequencePlaysOnce) {
  float v = 0;
  auto seq = engine::NewSequence();
  // Inside a sequence the endless tween counts as a single pass. Played endlessly, it would leave
  // the sequence without a finite length and "end" would never be reached.
  seq->Append(Value(v, 1.0f, 0.1f)->SetLoops(-1)).AppendCallback(Note("end"));
  EXPECT_NEAR(seq->Duration(), 0.1, 1e-6);
  Frames(3, 0.05);
  EXPECT_EQ(v, 1.0f);
  EXPECT_EQ(Names(), std::vector<std::string>{"end"});
}

TEST_F(SequenceTest, ZeroLengthItemsApplyAtTheirPlace) {
  float v = 0.7f;
  auto seq = engine::NewSequence();
  seq->Append(Value(v, 0.0f, 0.0f)).Append(Value(v, 1.0f, 0.2f));
  // The zero-length item sets v to 0 before the second tween reads its start, so halfway gives
  // 0.5. Starting from 0.7 it would be 0.85.
  world.Tick(0.1);
  EXPECT_NEAR(v, 0.5f, 1e-5f);  // "alpha 0 at once, then up to 1"
}

}  // namespace
