// The bare round that plays one table without the round controller: it builds only known
// tables, a ball lost in the dead pit is followed by a new one, and the seeded bot plays
// on its own. (The player's pointer and keys are tested on the real game scene.)
#include "LevelTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "table/flippers/FlipperZone.h"
#include "table/LevelLoading.h"
#include "table/objects/Brick.h"
#include "support/ParamName.h"

namespace level_test {
namespace {

TEST_F(TableTest, UnknownStyleOrLevelBuildsNothing) {
  EXPECT_EQ(StartTablePlay(world(), "marble", "1", 0), nullptr);
  EXPECT_EQ(StartTablePlay(world(), "wood", "21", 0), nullptr);
  EXPECT_EQ(StartTablePlay(world(), "wood", "../1", 0), nullptr);
}

TEST_F(TableTest, NewBallAfterTheDeadPit) {
  Level* level = Build("steam", "2");
  ASSERT_NE(level, nullptr);
  play()->Launch({0, -1}, 0.3f);
  Seconds(level->ballSaveSeconds + 0.1);  // past the ball save
  int overs = 0;
  level->eventGameOver.Subscribe([&](bool) { ++overs; });
  PutBall(level->ballController.Get(), {0, -8.3f}, {0, -3.0f});
  Seconds(0.5);
  ASSERT_EQ(overs, 1) << level->ballController->node()->position().y;
  Seconds(TablePlay::kNewBallDelay + 0.5);
  EXPECT_TRUE(play()->ballWaiting());
  EXPECT_FALSE(level->ballController->IsEnableGravitation());
}

// Within the table's ball-save window a drained ball comes back to its start point to be
// launched again, once per ball, with the lamp lit while the save is armed; after the
// window, or the second time, the drain ends the round, and the next ball is saved again.
struct SaveCase {
  const char* name;
  double drainAfter;  // seconds after the launch; < 0: after the window
  bool secondDrain;   // drain again after the saved ball's new launch
  int overs;
};

class BallSaveTest : public TableTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(BallSaveTest, OneEarlyDrainPerBallIsSaved) {
  const SaveCase c = GetParam();
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  ASSERT_GT(level->ballSaveSeconds, 0.0f);
  int overs = 0, saves = 0;
  level->eventGameOver.Subscribe([&](bool) { ++overs; });
  level->eventBallSaved.Subscribe([&]() { ++saves; });
  engine::SpriteRenderer* lamp = level->ballSaveLamp.Get();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->color.a, 0.0f);
  play()->Launch({0, -1}, 0.3f);
  Frames(1);
  EXPECT_TRUE(level->ballSave.armed());
  EXPECT_GT(lamp->color.a, 0.0f);
  Seconds(c.drainAfter < 0 ? level->ballSaveSeconds + 0.1 : c.drainAfter);
  EXPECT_EQ(level->ballSave.armed(), c.drainAfter >= 0);
  PutBall(level->ballController.Get(), {0, -8.3f}, {0, -3.0f});
  Seconds(0.3);
  if (c.drainAfter >= 0) {
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(play()->ballWaiting());
    EXPECT_FALSE(level->ballController->IsEnableGravitation());
    EXPECT_EQ(lamp->color.a, 0.0f);
  }
  if (c.secondDrain) {
    play()->Launch({0, -1}, 0.3f);
    Frames(1);
    EXPECT_FALSE(level->ballSave.armed()) << "the save is spent for this ball";
    PutBall(level->ballController.Get(), {0, -8.3f}, {0, -3.0f});
    Seconds(0.3);
  }
  EXPECT_EQ(overs, c.overs);
  if (c.overs) {
    Seconds(TablePlay::kNewBallDelay + 0.3);
    ASSERT_TRUE(play()->ballWaiting());
    play()->Launch({0, -1}, 0.3f);
    Frames(1);
    EXPECT_TRUE(level->ballSave.armed()) << "a new ball has its own save";
  }
}

INSTANTIATE_TEST_SUITE_P(Drains, BallSaveTest,
                         ::testing::Values(SaveCase{"EarlyDrainIsSaved", 0.5, false, 0},
                                           SaveCase{"DrainAfterTheWindowIsLost", -1, false, 1},
                                           SaveCase{"SecondEarlyDrainOfABallIsLost", 0.5, true, 1}),
                         test_support::ParamName());

TEST_F(TableTest, BotLaunchesAndSwingsTheFlippers) {
  Level* level = Build("neon", "1", 5);
  ASSERT_NE(level, nullptr);
  int launches = 0, swings = 0;
  float lowest = 100;
  bool wasWaiting = true, wasLeft = false, wasRight = false;
  for (int i = 0; i < 60 * 50; ++i) {
    Frames(1);
    lowest = std::min(lowest, level->ballController->node()->position().y);
    launches += wasWaiting && !play()->ballWaiting();
    wasWaiting = play()->ballWaiting();
    FlipperZone* z = level->flipperZone.Get();
    swings += (z->isPressKeyLeft && !wasLeft) + (z->isPressKeyRight && !wasRight);
    wasLeft = z->isPressKeyLeft;
    wasRight = z->isPressKeyRight;
  }
  EXPECT_GE(launches, 1);
  EXPECT_GE(swings, 1) << "lowest " << lowest;
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// The table's layer matrix is in force once a table is built: the ball never touches
// paint or masks, passes the flippers just after an aimed shot, and its flipper sensor
// meets nothing but the flippers.
TEST_F(TableTest, BuildingATableLoadsItsLayerMatrix) {
  ASSERT_NE(Build("wood", "1"), nullptr);
  struct Pair {
    int a, b;
    bool meet;
  };
  const Pair pairs[] = {{9, 10, true},  {9, 15, true},   {9, 0, true},   {9, 12, false},
                        {9, 13, false}, {14, 15, false}, {14, 10, true}, {11, 15, true},
                        {11, 0, false}, {11, 10, false}, {15, 10, false}};
  for (const Pair& p : pairs) EXPECT_EQ(physics().GetLayerCollision(p.a, p.b), p.meet) << p.a << " and " << p.b;
}

}  // namespace
}  // namespace level_test

namespace level_test {
namespace {

// Every brick node of a table gets its brick, intact and solid at the start.
TEST_F(TableTest, BricksStandOnTheirNodes) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->bricksList.size(), level->nodesBricksList.size());
  ASSERT_EQ(level->bricksList.size(), 2u);
  for (std::size_t i = 0; i < level->bricksList.size(); ++i) {
    Brick* b = level->bricksList[i].Get();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isComplete);
    EXPECT_EQ(b->node()->parent(), level->nodesBricksList[i].Get());
    EXPECT_NEAR(b->node()->position().x, level->nodesBricksList[i]->position().x, 1e-4f);
  }
}

// A brick node tagged as glass gets the style's glass brick in every style: its views carry
// the glass overlays, and in wood and steam an untagged node keeps the plain brick.
class GlassBricks : public TableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GlassBricks, FollowTheNodesTag) {
  const std::string style = GetParam();
  Level* level = Build(style, "1");
  ASSERT_NE(level, nullptr);
  engine::Node* plainNode = engine::Node::Create("plain", level->node());
  engine::Node* glassNode = engine::Node::Create("glass", level->node());
  glassNode->SetTag("GlassBrick");
  Brick* plain = level_loading::GetBrick(plainNode);
  Brick* glass = level_loading::GetBrick(glassNode);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(glass, nullptr);
  EXPECT_NE(glass->spriteRenderer_view2_glass.Get(), nullptr);
  EXPECT_NE(glass->spriteRenderer_view3_glass.Get(), nullptr);
  EXPECT_EQ(plain->spriteRenderer_view2_glass.Get() != nullptr, style == "neon") << "only neon's bricks are all glass";
  if (style != "neon") {
    EXPECT_NE(glass->spriteRenderer_view1->node()->Find("glass"), nullptr) << "an unhit glass brick shows its glass";
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, GlassBricks, ::testing::Values("wood", "steam", "neon"));

}  // namespace
}  // namespace level_test
