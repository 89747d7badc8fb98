// Moving cells: the legs between two corners at the mover's speed, a path, a turn and
// back, and the mover stopping where it is once its cell, watched object or group is
// painted.
#include "PaintTestSupport.h"
#include "table/cells/ColorCellGroup.h"
#include "table/cells/ColorGroupMove.h"
#include "table/cells/EngineColors.h"
#include "table/cells/EngineGroupColor.h"

using paint_test::Near;
using paint_test::PaintTest;

class Movers : public PaintTest {
 protected:
  // A mover node with two corner children and a moving node between them.
  EngineColors* MakeCornerMover(engine::Vec3 left, engine::Vec3 right, engine::Vec3 start, float speed) {
    // Corners and moving node are all children of the mover's node, so their local positions share
    // one space and can be compared directly. Destroying this node takes them along.
    engine::Node* root = engine::Node::Create("mover");
    engine::Node* l = engine::Node::Create("left", root);
    l->SetLocalPosition(left);
    engine::Node* r = engine::Node::Create("right", root);
    r->SetLocalPosition(right);
    engine::Node* moving = engine::Node::Create("moving", root);
    moving->SetLocalPosition(start);
    // The fields are filled in after AddComponent but before a frame runs. The mover starts in the
    // first frame, so a test that changes its target must also do so before then.
    auto* mover = root->AddComponent<EngineColors>();
    mover->leftCorner = l;
    mover->rightCorner = r;
    mover->moveTransform = moving;
    mover->speed = speed;
    return mover;
  }
};

TEST_F(Movers, CornerLegsTakeLegLengthOverSpeed) {
  // L = (-1, 0), R = (1, 0), start (0, 0), speed 0.2: legs of 5 s, 10 s and 5 s, to one
  // corner first (drawn), then the other, then back.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    cell_random::Seed(seed);
    EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.2f);
    engine::Node* moving = mover->moveTransform.Get();
    Frames(1);  // start; the loop moves from the next frame
    // 2.5 s at speed 0.2 is 0.5 units, half of the first leg. The tolerance of 0.02 is five frames
    // of travel at 0.004 units each.
    Seconds(2.5);
    const float half = moving->localPosition().x;
    EXPECT_NEAR(std::abs(half), 0.5f, 0.02f);
    // The first corner is drawn, so the test reads the side from the motion and expects everything
    // after it relative to that side.
    const float side = half > 0 ? 1.0f : -1.0f;
    Seconds(2.5);
    EXPECT_TRUE(Near(moving->localPosition(), {side, 0, 0}, 0.01f));
    Seconds(5);
    EXPECT_TRUE(Near(moving->localPosition(), {0, 0, 0}, 0.01f));
    Seconds(5);
    EXPECT_TRUE(Near(moving->localPosition(), {-side, 0, 0}, 0.01f));
    Seconds(5);
    EXPECT_TRUE(Near(moving->localPosition(), {0, 0, 0}, 0.01f)) << "one loop is 20 s";
    Seconds(2.5);
    // 22.5 s have passed, 2.5 s into the second loop. The same side is expected again, so the
    // order of the corners holds from one loop to the next.
    EXPECT_NEAR(moving->localPosition().x, side * 0.5f, 0.02f) << "and it loops";
    mover->node()->Destroy();
    Frames(1);
  }
}

TEST_F(Movers, PathRunsThroughItsPointsInThreeSeconds) {
  engine::Node* root = engine::Node::Create("mover");
  engine::Node* moving = engine::Node::Create("moving", root);
  auto* mover = root->AddComponent<EngineColors>();
  mover->moveTransform = moving;
  // From the origin the points make three legs of one unit each, so three seconds for the path
  // means one unit a second. After 2.5 s the node is halfway along the last leg, at (0.5, 1).
  for (engine::Vec3 p : {engine::Vec3(1, 0, 0), engine::Vec3(1, 1, 0), engine::Vec3(0, 1, 0)}) {
    engine::Node* point = engine::Node::Create("p", root);
    point->SetLocalPosition(p);
    mover->transformsNodeList.emplace_back(point);
  }
  Frames(1);
  Seconds(1);
  EXPECT_TRUE(Near(moving->localPosition(), {1, 0, 0}, 0.03f));
  Seconds(1);
  EXPECT_TRUE(Near(moving->localPosition(), {1, 1, 0}, 0.03f));
  Seconds(0.5);
  EXPECT_TRUE(Near(moving->localPosition(), {0.5f, 1, 0}, 0.03f)) << "even speed along the whole path";
}

TEST_F(Movers, RotationTurnsToTheAngleAndBack) {
  engine::Node* root = engine::Node::Create("mover");
  engine::Node* turning = engine::Node::Create("turning", root);
  auto* mover = root->AddComponent<EngineColors>();
  mover->nodeRotate = turning;
  mover->VALUE_ANGLE_ROTATE = 90.0f;
  mover->VALUE_TIME_ROTATE = 1.0f;
  // 90 degrees a second, so one 20 ms frame is 1.8 degrees.
  Frames(1);
  Seconds(0.5);
  EXPECT_NEAR(turning->eulerAngles().z, 45.0f, 1.9f);
  Seconds(0.5);
  EXPECT_NEAR(turning->eulerAngles().z, 90.0f, 1.9f);
  Seconds(0.5);
  EXPECT_NEAR(turning->eulerAngles().z, 45.0f, 1.9f);
  // This stops at 1.96 s, two frames before the loop ends at 2 s, when 3.6 degrees are still left
  // to turn back. The tolerance below allows for those plus one frame, and the next wait of 0.54 s
  // brings the total to 2.5 s.
  Seconds(0.46);
  EXPECT_NEAR(turning->eulerAngles().z, 0.0f, 1.9f + 3.6f);
  Seconds(0.54);
  EXPECT_NEAR(turning->eulerAngles().z, 45.0f, 1.9f) << "the next loop turns again";
}

TEST_F(Movers, AZeroSpeedMoverStaysWithoutHanging) {
  // Leg length over speed has no finite value at speed 0. The start at x = 0.3 is neither a corner
  // nor the middle, so a jump to any of these would show.
  EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0.3f, 0, 0}, 0.0f);
  Frames(50);
  EXPECT_TRUE(Near(mover->moveTransform->localPosition(), {0.3f, 0, 0}));
}

TEST_F(Movers, AMovedCellStopsWhereItIsWhenPaintedAndGetsItsBlotBack) {
  bolts = {BlotTemplate("BlotA", 1.0f)};
  engine::Node* root = engine::Node::Create("picture");
  auto* group = root->AddComponent<ColorCellGroup>();
  auto parts = MakeCell(root, engine::Color(1, 0, 0, 1));
  // Init makes the blot and its holder, so it has to run before the mover starts and takes the
  // holder over.
  group->Init({parts.cell});
  const engine::Vec3 tempScale = parts.cell->tempScale;

  EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.2f);
  // With moveTransform empty the mover has to find its target through colorCell, which is why
  // transformMove is the cell's node below.
  mover->moveTransform.Reset();
  mover->colorCell = parts.cell;
  Frames(2);
  EXPECT_EQ(mover->transformMove.Get(), parts.cell->node());
  EXPECT_EQ(parts.cell->transBolts->parent(), mover->node()) << "the blot rides with the mover";

  Seconds(1);
  const int score = Score();
  group->BurstsColorCell(parts.cell);
  // A cell painted while moving scores twice, once as a cell and once as a moving cell.
  EXPECT_EQ(Score() - score, data().gamesPoints.GAME_POINT_COLOR_CELL + data().gamesPoints.GAME_POINT_COLOR_MOVE_CELL);
  EXPECT_EQ(parts.cell->transBolts->parent(), parts.detection);
  EXPECT_TRUE(Near(parts.cell->transBolts->localScale(), tempScale));
  EXPECT_EQ(mover->seq, nullptr);
  // Read right after painting, as the reference for the later check. A loop still running would
  // carry the cell up to 0.4 units in the next two seconds.
  const engine::Vec3 stopped = parts.cell->node()->localPosition();
  EXPECT_GT(std::abs(stopped.x), 0.1f);
  Seconds(2);
  EXPECT_TRUE(Near(parts.cell->node()->localPosition(), stopped)) << "stays where it is";
}

TEST_F(Movers, AGroupMoverScoresEachCellAndStopsWhenAllArePainted) {
  bolts = {BlotTemplate("BlotA", 1.0f)};
  engine::Node* root = engine::Node::Create("picture");
  auto* picture = root->AddComponent<ColorCellGroup>();
  EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.2f);
  engine::Node* moving = mover->moveTransform.Get();
  auto a = MakeCell(moving, engine::Color(1, 0, 0, 1), 1.0f, {-0.5f, 0, 0});
  auto b = MakeCell(moving, engine::Color(0, 1, 0, 1), 1.0f, {0.5f, 0, 0});
  picture->Init({a.cell, b.cell});
  // Two groups share these cells. The picture's group receives the painting, while this one
  // follows the cells that ride on the mover and reports when both are painted.
  auto* cellsGroup = moving->AddComponent<EngineGroupColor>();
  cellsGroup->listColorCells = {a.cell, b.cell};
  mover->engineGroupColor = cellsGroup;
  int complete = 0;
  cellsGroup->eventCompleteEngineGroupColor.Subscribe([&] { ++complete; });
  Frames(2);
  EXPECT_EQ(a.cell->transBolts->parent(), mover->node());
  EXPECT_EQ(a.cell->tempEngineTransform.Get(), mover->node());

  Seconds(1);
  int score = Score();
  picture->BurstsColorCell(a.cell);
  // Each cell of a moving group earns the group bonus in place of the single moving cell's,
  // without waiting for the rest of the group.
  EXPECT_EQ(Score() - score, data().gamesPoints.GAME_POINT_COLOR_CELL + data().gamesPoints.GAME_POINT_COLOR_MOVE_GROUP);
  // While riding, the holder hangs on the mover's node and not on the cell, so painting has to
  // bring it back over the collider. World positions are compared because that holds whatever the
  // parent is.
  EXPECT_TRUE(Near(a.cell->transBolts->position(), a.detection->position()));
  EXPECT_NE(mover->seq, nullptr) << "one cell is still unpainted";
  EXPECT_EQ(complete, 0);

  Seconds(1);
  picture->BurstsColorCell(b.cell);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(mover->seq, nullptr);
}

TEST_F(Movers, AColorGroupMoveReportsAtItsThirdCellAndStopsItsMover) {
  bolts = {BlotTemplate("BlotA", 1.0f)};
  engine::Node* root = engine::Node::Create("picture");
  auto* picture = root->AddComponent<ColorCellGroup>();
  EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.2f);
  engine::Node* moving = mover->moveTransform.Get();
  std::vector<ColorCell*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(MakeCell(moving, engine::Color(1, 0, 0, 1)).cell);
  picture->Init(cells);
  auto* watched = moving->AddComponent<ColorGroupMove>();
  // The list must be filled before the first frame, since countItems is expected to be 3 once the
  // component has started.
  for (ColorCell* c : cells) watched->colorCellsList.emplace_back(c);
  mover->moveTransform.Reset();
  // The mover gets its target from the watched object here: transformMove becomes the node that
  // carries it, so all three cells move together.
  mover->InterActionObject = watched;
  int reports = 0;
  watched->eventEffectPoint.Subscribe([&](engine::Vec2) { ++reports; });
  Frames(2);
  EXPECT_EQ(watched->countItems, 3);
  EXPECT_EQ(mover->transformMove.Get(), moving);

  picture->BurstsColorCell(cells[0]);
  picture->BurstsColorCell(cells[1]);
  EXPECT_EQ(reports, 0);
  EXPECT_NE(mover->seq, nullptr);
  // The third cell raises the report and clears the mover's sequence within the same call, with no
  // frame in between.
  picture->BurstsColorCell(cells[2]);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(mover->seq, nullptr);
}

TEST_F(Movers, AnEmptyMoverLoopsHarmlesslyAndADestroyedOneStops) {
  // No target, corner, path or turn is set, yet a sequence is still expected to run, so its loop
  // has to cope with having nothing to move.
  auto* empty = engine::Node::Create("empty")->AddComponent<EngineColors>();
  EngineColors* mover = MakeCornerMover({-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0.2f);
  Frames(30);
  EXPECT_NE(empty->seq, nullptr);
  // This copy of the pointer keeps the sequence reachable after the mover is gone, so the test can
  // ask whether it was really stopped and not merely dropped.
  engine::SequencePtr running = mover->seq;
  ASSERT_NE(running, nullptr);
  mover->node()->Destroy();
  Frames(2);
  EXPECT_FALSE(running->IsActive());
}
