// The paint trail: full colour for 8 units of travel, fade segments over 4 more, the
// end of the trail, restarts over paint, colour changes and the stroke point cap.
#include "PaintTestSupport.h"
#include "engine/render/LineRenderer.h"
#include "table/ball/BallController.h"
#include "table/trail/DrawLine.h"

using paint_test::Near;
using paint_test::PaintTest;

namespace {
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
}  // namespace

// Each test drives one trail and one ball frame by frame: At places the ball and runs a single
// update, and Roll repeats that from wherever the ball stands. The tests call At once before they
// roll, so that the stroke starts at a known point; Roll alone would start it one step further on.
// The counter records how often the trail reports its end.
class Trail : public PaintTest {
 protected:
  void SetUp() override {
    PaintTest::SetUp();
    engine::Node* table = engine::Node::Create("table");
    trail = engine::Node::Create("DrawLine", table)->AddComponent<DrawLine>();
    trail->Init(nullptr);
    ball = engine::Node::Create("ball")->AddComponent<BallController>();
    ball->colorBall = kRed;
    trail->eventCompleteDrawLine.Subscribe([this] { ++completed; });
  }
  // One frame of a painting ball at this position.
  void At(engine::Vec3 p) {
    // The ball must move before the update, which samples the position it finds on the ball.
    ball->node()->SetPosition(p);
    trail->UpdateStart(ball);
  }
  // Rolls along x in steps, one frame per step.
  void Roll(int steps, float step) {
    // The step is added to the ball's current position, so a roll continues from the last one.
    // Steps of 0.5 are exact in binary, so their sums meet the 8 and 12 unit limits without
    // rounding error.
    for (int i = 0; i < steps; ++i) At(ball->node()->position() + engine::Vec3(step, 0, 0));
  }
  engine::LineRenderer* Stroke(std::size_t i) { return trail->lines.at(i).Get(); }

  DrawLine* trail = nullptr;
  BallController* ball = nullptr;
  int completed = 0;
};

TEST_F(Trail, FirstUpdateStartsAFullColourStrokeAtTheBall) {
  const int order = model().current_order_color_paint;
  At({3, -7, 0.5f});  // far from the origin: the full 8 units are still ahead
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base);
  EXPECT_FLOAT_EQ(trail->Distance, 8.0f);
  EXPECT_TRUE(Near(trail->node()->localScale(), engine::Vec3(trail->MAGIC_SCALE), 1e-9f));
  ASSERT_EQ(trail->lines.size(), 1u);
  engine::LineRenderer* line = Stroke(0);
  EXPECT_EQ(line->node()->name(), "line_0");
  EXPECT_EQ(line->node()->parent(), trail->node());
  ASSERT_EQ(line->positionCount(), 1);
  // The ball's z of 0.5 is dropped: the stroke lies in the plane z = 0.
  EXPECT_TRUE(Near(line->GetPosition(0), {3, -7, 0}));
  EXPECT_EQ(line->startColor, kRed);
  EXPECT_EQ(line->endColor, kRed);
  EXPECT_FLOAT_EQ(line->startWidth, 0.02f);
  EXPECT_FLOAT_EQ(line->endWidth, 0.02f);
  EXPECT_EQ(line->numCapVertices, 4);
  EXPECT_EQ(line->numCornerVertices, 4);
  EXPECT_EQ(line->sortingOrder, order);
  EXPECT_EQ(trail->currentColorLine(), kRed);
}

TEST_F(Trail, StillFramesAndTinyMovesAddNoPoints) {
  At({0, 0, 0});
  for (int i = 0; i < 20; ++i) At({0, 0, 0});
  EXPECT_EQ(Stroke(0)->positionCount(), 1);
  // Moves of 4e-6 a frame: still until their sum reaches 1e-5.
  At({4e-6f, 0, 0});
  At({8e-6f, 0, 0});
  EXPECT_EQ(Stroke(0)->positionCount(), 1);
  // This is 4e-6 from the previous frame but 1.2e-5 from the last stored point. Measuring from the
  // stored point keeps very slow motion from being lost.
  At({1.2e-5f, 0, 0});
  EXPECT_EQ(Stroke(0)->positionCount(), 2);
  At({0.5f, 0, 0});
  EXPECT_EQ(Stroke(0)->positionCount(), 3);
  At({0.5f, 0, 0});
  EXPECT_EQ(Stroke(0)->positionCount(), 3);
}

// With steps of 0.5, moves 1 to 15 use 7.5 of the 8 full units, move 16 reaches the limit and
// moves 17 to 24 use the 4 fade units. Move 16 is itself drawn as a fade segment, so the full
// stroke keeps 16 points and moves 16 to 24 give nine segments.
TEST_F(Trail, FullColourThenFadeSegmentsThenTheEnd) {
  At({0, 0, 0});
  Roll(15, 0.5f);  // 7.5 units
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base);
  EXPECT_EQ(trail->lines.size(), 1u);
  Roll(1, 0.5f);  // 8 units: the fade begins
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Fade);
  EXPECT_EQ(completed, 0);
  Roll(8, 0.5f);  // 4 more units: the trail ends
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::None);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(trail->isNewLineDraw);

  ASSERT_EQ(trail->lines.size(), 1u + 9u) << "one segment per moving frame of the fade, the last included";
  EXPECT_EQ(Stroke(0)->positionCount(), 16) << "the start and 15 full-colour samples";
  for (std::size_t i = 1; i < trail->lines.size(); ++i) {
    SCOPED_TRACE(i);
    engine::LineRenderer* seg = Stroke(i);
    engine::LineRenderer* before = Stroke(i - 1);
    EXPECT_EQ(seg->node()->name(), "line_" + std::to_string(i));
    ASSERT_EQ(seg->positionCount(), 2);
    // A segment begins on its predecessor's last point, which leaves no gap in the trail.
    EXPECT_TRUE(Near(seg->GetPosition(0), before->GetPosition(before->positionCount() - 1)));
    EXPECT_EQ(seg->numCapVertices, 0);
    EXPECT_EQ(seg->numCornerVertices, 4);
    EXPECT_EQ(seg->startColor.r, 1.0f);
    // Segment 1 follows the opaque stroke and not another segment, so its starting alpha is
    // checked after the loop.
    if (i > 1) {
      EXPECT_FLOAT_EQ(seg->startColor.a, before->endColor.a) << "each fades on from the last";
    }
    EXPECT_LE(seg->endColor.a, seg->startColor.a);
  }
  EXPECT_FLOAT_EQ(Stroke(1)->startColor.a, 1.0f);
  EXPECT_FLOAT_EQ(Stroke(9)->endColor.a, 0.0f);
  // Segment 5 is move 20 and ends 2 units into the fade, half of its 4 units, hence alpha 0.5.
  EXPECT_FLOAT_EQ(Stroke(5)->endColor.a, 0.5f);
}

// The start and 200 moves give 201 points. The next move is still added to the old stroke, as
// point 202, and also opens the new one, so the two strokes share a point. The roll covers about 2
// of the 8 full units, so the split comes from the point count and not from the fade.
TEST_F(Trail, AStrokeHoldsAtMost201PointsThenANewOneStartsThere) {
  At({0, 0, 0});
  Roll(200, 0.01f);
  ASSERT_EQ(trail->lines.size(), 1u);
  EXPECT_EQ(Stroke(0)->positionCount(), 201);
  Roll(1, 0.01f);
  ASSERT_EQ(trail->lines.size(), 2u);
  EXPECT_EQ(Stroke(0)->positionCount(), 202);
  const engine::Vec3 here = ball->node()->position();
  EXPECT_TRUE(Near(Stroke(0)->GetPosition(201), here));
  ASSERT_EQ(Stroke(1)->positionCount(), 1);
  EXPECT_TRUE(Near(Stroke(1)->GetPosition(0), here));
  EXPECT_EQ(Stroke(1)->numCapVertices, 4);
  Roll(1, 0.01f);
  EXPECT_EQ(Stroke(1)->positionCount(), 2);
}

// Ten moves use 5 units and leave 3. After the restart 14 moves use 7 and leave 1; without it the
// fade would begin after the first 3.
TEST_F(Trail, OwnPaintInTheFullPhaseOnlyRestartsTheDistance) {
  At({0, 0, 0});
  Roll(10, 0.5f);
  EXPECT_FLOAT_EQ(trail->Distance, 3.0f);
  const int order = model().current_order_color_paint;
  trail->NewPaintOnBall(true, kBlue);  // the arguments do not count: the ball's colour does
  EXPECT_FLOAT_EQ(trail->Distance, 8.0f);
  EXPECT_EQ(trail->lines.size(), 1u);
  EXPECT_EQ(model().current_order_color_paint, order);
  Roll(14, 0.5f);
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base) << "8 more units of full colour";
}

TEST_F(Trail, OwnPaintDuringTheFadeStartsAFullStrokeAtTheSameOrder) {
  At({0, 0, 0});
  // Eighteen moves are 9 units, which is 1 unit into the fade.
  Roll(18, 0.5f);
  ASSERT_EQ(trail->typeDrawLine(), TypeDrawLine::Fade);
  const std::size_t before = trail->lines.size();
  const int order = model().current_order_color_paint;
  trail->NewPaintOnBall(true, kRed);
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base);
  EXPECT_FLOAT_EQ(trail->Distance, 8.0f);
  // An assertion that stops the test, because the stroke at this index is read next.
  ASSERT_EQ(trail->lines.size(), before + 1);
  engine::LineRenderer* fresh = Stroke(before);
  EXPECT_EQ(fresh->numCapVertices, 4);
  EXPECT_EQ(fresh->startColor, kRed);
  EXPECT_EQ(fresh->sortingOrder, order);
  EXPECT_EQ(model().current_order_color_paint, order);
  EXPECT_EQ(trail->currentColorLine(), kRed);
}

TEST_F(Trail, OtherPaintStartsAStrokeAboveTheOldOne) {
  At({0, 0, 0});
  Roll(4, 0.5f);
  const int order = model().current_order_color_paint;
  // The ball's colour must change before the call. NewPaintOnBall goes by that colour, so in the
  // other order this would count as the ball's own paint.
  ball->colorBall = kBlue;  // the ball picked up blue paint
  trail->NewPaintOnBall(true, kBlue);
  EXPECT_EQ(model().current_order_color_paint, order + 1);
  ASSERT_EQ(trail->lines.size(), 2u);
  EXPECT_EQ(Stroke(1)->sortingOrder, order + 1);
  EXPECT_EQ(Stroke(1)->startColor, kBlue);
  EXPECT_EQ(trail->currentColor, kBlue);
  EXPECT_EQ(trail->lastColor, kRed);
  // The old stroke ends where the new one begins.
  EXPECT_TRUE(Near(Stroke(0)->GetPosition(Stroke(0)->positionCount() - 1), Stroke(1)->GetPosition(0)));
}

// NewPaintOnBall is not called here: the update itself notices that the ball's colour has changed.
// Before it 5 units were left; the 7.5 afterwards is a new 8 less the 0.5 of this move.
TEST_F(Trail, ACellColourChangeStartsANewStrokeWithoutRaisingTheOrder) {
  At({0, 0, 0});
  Roll(6, 0.5f);
  const int order = model().current_order_color_paint;
  ball->colorBall = kBlue;
  At({3.5f, 0, 0});
  EXPECT_EQ(model().current_order_color_paint, order);
  ASSERT_EQ(trail->lines.size(), 2u);
  EXPECT_EQ(Stroke(1)->startColor, kBlue);
  EXPECT_FLOAT_EQ(trail->Distance, 7.5f) << "a fresh full phase, less this frame's travel";
  EXPECT_EQ(Stroke(1)->positionCount(), 1) << "the sample is the new stroke's start";
}

// The end is reported on both calls, with or without a running trail, so a subscriber must accept
// an end that had no start.
TEST_F(Trail, ResetEndsTheTrailEvenWhenNoneRuns) {
  trail->ResetDrawLine();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::None);
  At({0, 0, 0});
  Roll(3, 0.5f);
  trail->ResetDrawLine();
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(trail->isNewLineDraw);
}

TEST_F(Trail, SameColourAfterTheEndDrawsClearSegmentsUntilPaintRestartsIt) {
  At({0, 0, 0});
  // Twenty-four moves are 12 units, exactly the 8 full and 4 fade units.
  Roll(24, 0.5f);
  ASSERT_EQ(trail->typeDrawLine(), TypeDrawLine::None);
  const std::size_t ended = trail->lines.size();
  // The ball paints again with the same colour (a cell of that colour): no new stroke.
  ball->node()->SetPosition({-4, 3, 0});  // it rolled on while not painting
  At({-4, 3, 0});
  Roll(3, 0.5f);
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::None);
  // Four updates, the jump and three moves, add three strokes, each with alpha 0 at both ends.
  ASSERT_EQ(trail->lines.size(), ended + 3);
  for (std::size_t i = ended; i < trail->lines.size(); ++i) {
    EXPECT_FLOAT_EQ(Stroke(i)->startColor.a, 0.0f);
    EXPECT_FLOAT_EQ(Stroke(i)->endColor.a, 0.0f);
  }
  trail->NewPaintOnBall(true, kRed);
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base);
  EXPECT_EQ(Stroke(trail->lines.size() - 1)->startColor, kRed);
  EXPECT_FLOAT_EQ(trail->Distance, 8.0f);
}

TEST_F(Trail, TravelWhileNotPaintingDoesNotShortenTheNextTrail) {
  At({0, 0, 0});
  Roll(24, 0.5f);
  ASSERT_EQ(trail->typeDrawLine(), TypeDrawLine::None);
  // The ball rolls 10 units unpainted, then touches a blue cell.
  ball->colorBall = kBlue;
  // The ball comes from x = 12, so this move is longer than a whole trail of 12 units. Were it
  // counted, the new trail would be over at once.
  At({2, 10, 0});
  EXPECT_EQ(trail->typeDrawLine(), TypeDrawLine::Base);
  EXPECT_FLOAT_EQ(trail->Distance, 8.0f);
}
