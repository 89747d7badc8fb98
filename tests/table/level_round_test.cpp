// The end of a round on an authored table: the last painted cell wins, a laser loses
// unless the left boost is in use (then it breaks every laser and button and scores), the
// dead pit loses and reports itself, and a boss round's ball resting at the flippers after
// the single touch loses once its wait runs out.
#include <vector>

#include "LevelTestSupport.h"
#include "content/ObjectLoader.h"
#include "core/ValuesIndication.h"
#include "engine/io/Template.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/Lazer.h"
#include "table/objects/SteamTimer.h"

namespace level_test {
namespace {

class Round : public TableTest {
 protected:
  void Watch(Level* level) {
    level->eventGameOver.Subscribe([this](bool complete) { overs.push_back(complete); });
    level->eventUpperOrderPaint.Subscribe([this] { ++upper; });
  }
  // The ball rolls through the beam of the first table's laser.
  void RollThroughLaser(BallController* ball) {
    Seconds(0.6);  // the beam is out
    PutBall(ball, {-4.0f, -1.2f}, {0, -3.0f});
    Seconds(0.5);
  }
  std::vector<bool> overs;
  int upper = 0;
};

TEST_F(Round, LastPaintedCellWinsTheRound) {
  Level* level = Build("wood", "2");  // the level's own moving cell joins the picture's cells
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->colorCellGroup.Get(), nullptr) << "the level has no cell template";
  Watch(level);
  BallController* ball = level->ballController.Get();
  std::vector<ColorCell*> cells(level->colorCellGroup->listColorCell.begin(),
                                level->colorCellGroup->listColorCell.end());
  ASSERT_GT(cells.size(), 1u);
  ColorCell* own = level->colorCellList.at(0).Get();
  EXPECT_NE(std::find(cells.begin(), cells.end(), own), cells.end());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_TRUE(overs.empty()) << "won before the last cell";
    ball->eventBallInAreaColorCell.Invoke(cells[i]);
    EXPECT_TRUE(BallController::SameColor(ball->colorBall, cells[i]->colorSet));
  }
  EXPECT_EQ(overs, std::vector<bool>{true});
  EXPECT_EQ(upper, static_cast<int>(2 * cells.size()));
  EXPECT_FALSE(model().GetValuesIndication(data().typesIndication.INDICATION_AVAILABLE_REPLAY)->GetBool(0));
}

TEST_F(Round, LaserLosesTheRound) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  Watch(level);
  RollThroughLaser(level->ballController.Get());
  ASSERT_FALSE(overs.empty());
  EXPECT_FALSE(overs.front());
}

TEST_F(Round, LaserBreaksUnderTheLeftBoost) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  Watch(level);
  model().valueLeftBoost()->SetValue(std::string("use"), 0);
  const int before = Score();
  RollThroughLaser(level->ballController.Get());
  EXPECT_TRUE(overs.empty());
  for (auto& l : level->lazersList) EXPECT_FALSE(l->isEnableLazer);
  for (auto& b : level->buttonCirclesList) EXPECT_FALSE(b->isButtonWork);
  EXPECT_GE(Score(), before + data().gamesPoints.GAME_POINT_BALL_DESTRUCT_LAZER);
}

TEST_F(Round, DeadPitLosesAndReportsIt) {
  Level* level = Build("neon", "2");
  ASSERT_NE(level, nullptr);
  Watch(level);
  int pits = 0;
  level->eventActionDeadPit.Subscribe([&] { ++pits; });
  PutBall(level->ballController.Get(), {0, -8.3f}, {0, -3.0f});
  Seconds(0.5);
  EXPECT_EQ(pits, 1);
  ASSERT_FALSE(overs.empty());
  EXPECT_FALSE(overs.front());
}

// The boss table is found by the loader's boss paths: "LEVEL_boss" and "levelboss_cells".
TEST_F(Round, BossPathsBuildATableWithoutSteamTimer) {
  auto& res = engine::Resources::Get();
  res.Store<engine::Template>("styles/steam/levels/LEVEL_boss",
                              res.Load<engine::Template>("styles/steam/levels/LEVEL_1"));
  res.Store<engine::Template>("styles/steam/levels_cells/levelboss_cells",
                              res.Load<engine::Template>("styles/wood/levels_cells/level1_cells"));
  Level* boss = Build("steam", "boss");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->steamTimer.Get(), nullptr);
  EXPECT_NE(boss->colorCellGroup.Get(), nullptr);
  res.ClearCache();
}

TEST_F(Round, SteamTablesHaveTheirTimer) {
  Level* level = Build("steam", "2");
  ASSERT_NE(level, nullptr);
  EXPECT_NE(level->steamTimer.Get(), nullptr);
}

TEST_F(Round, BossWaitAtTheFlippersLosesOnce) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  Watch(level);
  model().isOneTouchMode = true;
  model().isOneTouchModeUseAction = true;
  model().TimerWaitBossGameOver = data().TIME_WAIT_BOSS_GAMEOVER;  // the round starts with a full wait
  BallController* ball = level->ballController.Get();
  // Into the flipper zone and out again: the wait is loaded on the way out.
  PutBall(ball, {-1.0f, -6.6f}, {0, 0});
  Frames(3);
  PutBall(ball, {0, 2.0f}, {0, 0});
  Frames(3);
  EXPECT_FLOAT_EQ(model().TimerWaitBossGameOver, data().TIME_WAIT_BOSS_GAMEOVER);
  // Back in, held still on the flipper.
  PutBall(ball, {-1.0f, -6.6f}, {0, 0});
  ball->IsEnableGravitation(false);
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER * 0.5);
  EXPECT_TRUE(overs.empty());
  Seconds(data().TIME_WAIT_BOSS_GAMEOVER + 1.0);
  EXPECT_EQ(overs, std::vector<bool>{false});
}

TEST_F(Round, ReplayBecomesAvailableFiveSecondsAfterTheLastFlipper) {
  Level* level = Build("steam", "1");
  ASSERT_NE(level, nullptr);
  ValuesIndication* replay = model().GetValuesIndication(data().typesIndication.INDICATION_AVAILABLE_REPLAY);
  BallController* ball = level->ballController.Get();
  PutBall(ball, {0.5f, 2.0f}, {0, 0});
  ball->IsEnableGravitation(false);
  level->LevelAction(FlipperPress(true, true));
  Seconds(3);
  level->LevelAction(FlipperPress(true, false));  // a release restarts the wait too
  Seconds(4.9);
  EXPECT_FALSE(replay->GetBool(0));
  Seconds(0.2);
  EXPECT_TRUE(replay->GetBool(0));
  level->LevelAction(FlipperPress(false, true));
  EXPECT_FALSE(replay->GetBool(0));
}

}  // namespace
}  // namespace level_test
