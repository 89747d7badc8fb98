// The bricks of an authored table score through the table: a damaging hit, the hit that
// completes a brick, and the single hit of a boosted ball, which counts the destruction
// twice (once as completed, once as broken by the boost).
#include <ostream>

#include "LevelTestSupport.h"
#include "table/objects/Brick.h"

namespace level_test {
namespace {

struct BrickCase {
  const char* what;
  const char* leftBoost;  // the left boost's state while the ball hits
  int hits;
  int damages;       // GAME_POINT_BALL_DAMAGE_BRICK earned
  int destructions;  // GAME_POINT_BALL_DESTRUCT_BRICK earned
  bool broken;
};

void PrintTo(const BrickCase& c, std::ostream* os) { *os << c.what; }

class BrickScore : public TableTest, public ::testing::WithParamInterface<BrickCase> {};

TEST_P(BrickScore, FollowsTheHitsAndTheBoost) {
  const BrickCase c = GetParam();
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  ASSERT_FALSE(level->bricksList.empty()) << "the table has bricks";
  Brick* brick = level->bricksList.front().Get();
  ASSERT_NE(brick, nullptr);
  model().valueLeftBoost()->SetValue(std::string(c.leftBoost), 0);
  const int before = Score();
  for (int i = 0; i < c.hits; ++i) brick->Hit({0, 0});
  const GamesPoints& p = data().gamesPoints;
  EXPECT_EQ(Score() - before,
            c.damages * p.GAME_POINT_BALL_DAMAGE_BRICK + c.destructions * p.GAME_POINT_BALL_DESTRUCT_BRICK)
      << c.what;
  EXPECT_EQ(brick->isComplete, c.broken) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Hits, BrickScore,
                         ::testing::Values(BrickCase{"one plain hit damages", "", 1, 1, 0, false},
                                           BrickCase{"the third plain hit breaks it", "", 3, 3, 1, true},
                                           BrickCase{"a boosted hit breaks it at once", "use", 1, 0, 2, true},
                                           BrickCase{"a broken brick scores no more", "use", 3, 0, 2, true}));

}  // namespace
}  // namespace level_test
