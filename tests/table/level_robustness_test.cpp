// Soak of the authored tables: thousands of launches in random directions and strengths
// with random flipper presses, each run for a bounded number of physics steps. The ball
// must never leave the table's outline (the frame walls and the drain): no tunnelling
// through a flipper, a wall or a slope, whatever the speed. And every table can be won:
// each of its cells lies where the ball can get to.
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelTestSupport.h"
#include "content/ObjectLoader.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "table/TableComponents.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"
#include "table/objects/LazerDetection.h"

namespace level_test {
namespace {

// Listens to a table's end of round for as long as it lives.
class GameOverWatch {
 public:
  template <typename F>
  GameOverWatch(Level* level, F onGameOver)
      : level_(level), id_(level->eventGameOver.Subscribe(std::move(onGameOver))) {}
  ~GameOverWatch() {
    if (Level* l = level_.Get()) l->eventGameOver.Unsubscribe(id_);
  }
  GameOverWatch(const GameOverWatch&) = delete;
  GameOverWatch& operator=(const GameOverWatch&) = delete;

 private:
  engine::Ref<Level> level_;
  engine::SubscriptionId id_;
};

// The closed outline of a table: its frame walls (the wall chain, then the drain), as
// its template gives them.
std::vector<engine::Vec2> Outline(const std::string& style, const std::string& level) {
  auto doc = engine::Resources::Get().LoadJson(ObjectLoader::PathLevel(style, level));
  std::vector<engine::Vec2> pts;
  if (!doc) return pts;
  for (const auto& child : (*doc)["template"]["children"])
    if (child.value("name", "") == "frame_walls")
      for (const auto& p : child["components"][0]["points"]) pts.emplace_back(p[0].get<float>(), p[1].get<float>());
  return pts;
}

bool Inside(const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const engine::Vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

#ifdef NDEBUG
constexpr int kLaunches = 10000;  // spread over all the tables
#else
constexpr int kLaunches = 600;  // unoptimised builds run a sample of the soak
#endif
constexpr int kStepsPerLaunch = 100;

using TableCase = ListedTable;
const std::vector<TableCase> kTables = ListedTables();

float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + t * ab));
}

// Where a resting ball fits on a table, and which cells it touches there. The table is
// sampled on a grid; a grid point is blocked when a solid collider (wall piece, bumper,
// slope, brick, flipper, bridge bung, the dead pit) or a laser beam covers it, and the
// ball fits at a point when no blocked point lies within its radius and the frame walls
// are at least a radius away. Reachable points are those joined to the ball's start
// point through points where the ball fits.
class TableReach {
 public:
  static constexpr float kStep = 0.1f;
  static constexpr float kBallRadius = 0.25f;

  TableReach(engine::Physics2D& physics, const std::vector<engine::Vec2>& outline, engine::Vec2 start) {
    x0_ = -5.0f, y0_ = -7.8f;
    w_ = static_cast<int>(10.0f / kStep) + 1, h_ = static_cast<int>(16.0f / kStep) + 1;
    std::vector<char> blocked(static_cast<std::size_t>(w_ * h_), 0), inside(blocked.size(), 0);
    cellsAt_.resize(blocked.size());
    const std::uint32_t solidLayers = engine::LayerBit(0) | engine::LayerBit(10) | engine::LayerBit(15);
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i) {
        const engine::Vec2 p = At(i, j);
        const std::size_t k = Index(i, j);
        if (!Inside(outline, p)) continue;
        float wall = 1e9f;
        for (std::size_t a = 0, b = outline.size() - 1; a < outline.size(); b = a++)
          wall = std::min(wall, SegmentDistance(p, outline[a], outline[b]));
        inside[k] = wall > kBallRadius;
        for (engine::Collider2D* c : physics.OverlapPointAll(p)) {
          if (c->node()->GetComponent<LazerDetection>()) blocked[k] = 1;
          else if (!c->isTrigger() && (solidLayers & engine::LayerBit(c->node()->layer()))) blocked[k] = 1;
          else if (auto* d = c->node()->GetComponent<ColliderDetectionColorCell>())
            if (ColorCell* cell = d->colorCell.Get()) cellsAt_[k].push_back(cell);
        }
      }
    const int r = static_cast<int>(std::ceil(kBallRadius / kStep));
    std::vector<char> fits(blocked.size(), 0);
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i) {
        if (!inside[Index(i, j)]) continue;
        bool ok = true;
        for (int dj = -r; dj <= r && ok; ++dj)
          for (int di = -r; di <= r && ok; ++di) {
            const int a = i + di, b = j + dj;
            if (a < 0 || b < 0 || a >= w_ || b >= h_ || di * di + dj * dj > r * r) continue;
            ok = !blocked[Index(a, b)];
          }
        fits[Index(i, j)] = ok;
      }
    // Flood from the start point.
    reached_.assign(blocked.size(), 0);
    const int si = static_cast<int>(std::lround((start.x - x0_) / kStep)),
              sj = static_cast<int>(std::lround((start.y - y0_) / kStep));
    std::vector<std::pair<int, int>> todo;
    if (si >= 0 && sj >= 0 && si < w_ && sj < h_ && fits[Index(si, sj)])
      todo.emplace_back(si, sj), reached_[Index(si, sj)] = 1;
    while (!todo.empty()) {
      const auto [i, j] = todo.back();
      todo.pop_back();
      const int n[4][2] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
      for (const auto& q : n)
        if (q[0] >= 0 && q[1] >= 0 && q[0] < w_ && q[1] < h_ && fits[Index(q[0], q[1])] &&
            !reached_[Index(q[0], q[1])]) {
          reached_[Index(q[0], q[1])] = 1;
          todo.emplace_back(q[0], q[1]);
        }
    }
  }

  // A reachable point where the ball touches the cell, if there is one.
  bool PointOn(const ColorCell* cell, engine::Vec2& out) const {
    for (int j = 0; j < h_; ++j)
      for (int i = 0; i < w_; ++i) {
        const auto& at = cellsAt_[Index(i, j)];
        if (reached_[Index(i, j)] && std::find(at.begin(), at.end(), cell) != at.end()) {
          out = At(i, j);
          return true;
        }
      }
    return false;
  }

 private:
  engine::Vec2 At(int i, int j) const { return {x0_ + i * kStep, y0_ + j * kStep}; }
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(j * w_ + i); }
  float x0_, y0_;
  int w_, h_;
  std::vector<std::vector<ColorCell*>> cellsAt_;
  std::vector<char> reached_;
};

class TableSoak : public TableTest, public ::testing::WithParamInterface<TableCase> {
 protected:
  // The case's table, started as a round starts it.
  Level* BuildCase(const TableCase& c) {
    RegisterTableComponents();
    model().current_style(c.style);
    model().current_level(c.level);
    return Build(c.style, c.level);
  }
  // The case's table on its own, without a round, and without its cells: they are
  // triggers that hold nothing back, and without them a ball runs several times faster
  // and no paint trail piles up over thousands of balls.
  Level* BareTable(const TableCase& c) {
    RegisterTableComponents();
    model().current_style(c.style);
    model().current_level(c.level);
    Level* level = ObjectLoader::Q()->GetLevel();
    if (!level) return nullptr;
    level->Init();
    if (ColorCellGroup* cells = level->colorCellGroup.Get()) cells->node()->Destroy();
    for (auto& cell : level->colorCellList)
      if (ColorCell* cc = cell.Get()) cc->node()->Destroy();
    Frames(1);
    return level;
  }
};

TEST_P(TableSoak, BallNeverLeavesTheOutline) {
  const TableCase c = GetParam();
  Level* level = BareTable(c);
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  const std::vector<engine::Vec2> outline = Outline(c.style, c.level);
  ASSERT_GE(outline.size(), 6u);

  std::mt19937 rng(std::hash<std::string>{}(c.style + c.level));
  std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), strength(0.05f, 1.0f), u(0.0f, 1.0f);
  const int launches = kLaunches / static_cast<int>(std::max<std::size_t>(kTables.size(), 1));
  int escapes = 0, reachedTop = 0;
  bool left = false, right = false;
  for (int i = 0; i < launches; ++i) {
    level->NewBall();
    const float a = angle(rng);
    level->LevelAction(Launch({std::cos(a), std::sin(a)}, strength(rng)));
    bool escaped = false;
    for (int s = 0; s < kStepsPerLaunch && !escaped; ++s) {
      if (u(rng) < 0.08f) level->LevelAction(FlipperPress(true, left = !left));
      if (u(rng) < 0.08f) level->LevelAction(FlipperPress(false, right = !right));
      Frames(1);
      const engine::Vec3 p = ball->node()->position();
      if (!Inside(outline, {p.x, p.y})) escaped = true;
      if (p.y > 6.0f) ++reachedTop;
    }
    escapes += escaped;
  }
  EXPECT_EQ(escapes, 0) << c.style << " " << c.level << ": " << escapes << " of " << launches << " launches";
  EXPECT_GT(reachedTop, 0) << "no launch ever reached the top of the table";
}

// A ball waiting at its start point must not burst the cells under it: every picture
// leaves the start point clear.
TEST_P(TableSoak, WaitingBallBurstsNoCell) {
  const TableCase c = GetParam();
  Level* level = BuildCase(c);
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->colorCellGroup.Get(), nullptr);
  Seconds(1.0);
  for (ColorCell* cell : level->colorCellGroup->listColorCell)
    EXPECT_FALSE(cell->IsBurstsColorCell()) << c.style << " " << c.level << ": " << cell->node()->name();
}

// Every cell of the picture, and every extra cell the table adds, lies where the ball can
// rest and can get to from its start point: none under a bumper, a slope, a brick or a
// laser, none shut in. A ball put on each cell in turn bursts it, and the last one wins.
TEST_P(TableSoak, EveryCellIsReachableAndTheLastOneWins) {
  const TableCase c = GetParam();
  Level* level = BuildCase(c);
  ASSERT_NE(level, nullptr);
  ColorCellGroup* group = level->colorCellGroup.Get();
  ASSERT_NE(group, nullptr);
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  std::vector<ColorCell*> cells = group->listColorCell;
  for (auto& extra : level->colorCellList)
    if (ColorCell* e = extra.Get(); e && std::find(cells.begin(), cells.end(), e) == cells.end()) cells.push_back(e);
  ASSERT_FALSE(cells.empty());
  int outcome = -1;  // -1 still playing, 0 lost, 1 won
  const GameOverWatch watch(level, [&outcome](bool won) {
    if (outcome < 0) outcome = won ? 1 : 0;
  });

  const std::vector<engine::Vec2> outline = Outline(c.style, c.level);
  const TableReach reach(physics(), outline, {0.0f, -1.419f});
  std::map<const ColorCell*, engine::Vec2> spots;
  for (ColorCell* cell : cells) {
    engine::Vec2 p;
    EXPECT_TRUE(reach.PointOn(cell, p)) << c.style << " " << c.level << ": " << cell->node()->name()
                                        << " is hidden or shut in where the ball cannot get";
    spots[cell] = p;
  }
  if (::testing::Test::HasFailure()) return;

  for (ColorCell* cell : cells) {
    if (cell->IsBurstsColorCell()) continue;
    ASSERT_EQ(outcome, -1) << c.style << " " << c.level << ": the round ended before " << cell->node()->name();
    // The table's extra cells may move: they are met where they are now.
    const engine::Vec3 now = cell->detectionCollision ? cell->detectionCollision->node()->position() : engine::Vec3(0);
    const bool moving = std::any_of(level->colorCellList.begin(), level->colorCellList.end(),
                                    [cell](const engine::Ref<ColorCell>& e) { return e.Get() == cell; });
    const engine::Vec2 at = moving ? engine::Vec2(now.x, now.y) : spots[cell];
    PutBall(ball, at, {0, 0});
    Frames(2);
    EXPECT_TRUE(cell->IsBurstsColorCell()) << c.style << " " << c.level << ": " << cell->node()->name()
                                           << " did not burst under the ball at " << at.x << ", " << at.y;
  }
  Frames(1);
  EXPECT_EQ(outcome, 1) << c.style << " " << c.level << ": painting every cell did not win the table";
}

// Whether a resting ball at p would overlap something solid (a wall piece, bumper, slope,
// brick or flipper): such a spot is no place to put a ball.
bool BallOverlapsSolid(engine::Physics2D& physics, engine::Vec2 p) {
  const std::uint32_t solid = engine::LayerBit(0) | engine::LayerBit(10) | engine::LayerBit(15);
  for (int k = 0; k <= 8; ++k) {
    const float a = 0.785398f * static_cast<float>(k);
    const engine::Vec2 q = k == 8 ? p : p + 0.26f * engine::Vec2(std::cos(a), std::sin(a));
    for (engine::Collider2D* c : physics.OverlapPointAll(q))
      if (!c->isTrigger() && (solid & engine::LayerBit(c->node()->layer()))) return true;
  }
  return false;
}

// No table holds the ball in a loop it cannot leave. On every column (x = 0 included) a
// ball is dropped from high on the table and another shot straight up from low on it,
// nobody touching the flippers, the round's time running: each ball drains or keeps
// travelling (a ball come to rest on a flipper is flipped). Over any 10 s none stays in a
// small region, and none bounces back and forth along a thin strip (up and down in one
// column, or side to side in one row).
TEST_P(TableSoak, NoColumnHoldsTheBallInALoop) {
  constexpr float kRegion = 0.8f;    // table units
  constexpr float kStrip = 0.3f;     // the width of a column or row a ball bounces along
  constexpr double kHeldFor = 10.0;  // seconds
  constexpr double kLongest = 24.0;  // seconds a ball is followed
  const TableCase c = GetParam();
  Level* level = BareTable(c);
  ASSERT_NE(level, nullptr);
  model().isPlayRound = true;
  model().Timer = model().GAME_TIME;
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  bool ended = false;
  const GameOverWatch watch(level, [&ended](bool) { ended = true; });
  int runs = 0;
  for (const bool shot : {false, true})
    for (int column = -11; column <= 11; ++column) {
      // Columns a little off the round numbers, where no authored piece is centred, and
      // x = 0 itself, where a straight launch goes.
      const float x = column == 0 ? 0.0f : 0.4f * static_cast<float>(column) + 0.013f;
      const engine::Vec2 at{x, shot ? -4.2f : 6.0f};
      if (BallOverlapsSolid(physics(), at)) continue;
      level->NewBall();
      Frames(1);
      ++runs;
      ended = false;
      PutBall(ball, at, {0, shot ? 9.0f : 0.0f});
      engine::Vec2 lo = at, hi = at, lastV{0, 0};
      int turnsX = 0, turnsY = 0;  // reversals of the ball's motion in the window
      double since = 0;
      bool held = false;
      double slowFor = 0;
      for (double t = 0; t < kLongest && !held && !ended; t += 0.02) {
        // A ball come to rest at the flippers is flipped away, as a player would.
        const engine::Vec3 q = ball->node()->position();
        const bool slow = glm::length(ball->thisBody->velocity()) < 0.3f;
        slowFor = q.y < -5.5f && slow ? slowFor + 0.02 : 0;
        if (slowFor > 1.0) {
          level->LevelAction(FlipperPress(true, true));
          level->LevelAction(FlipperPress(false, true));
          Seconds(0.3);
          level->LevelAction(FlipperPress(true, false));
          level->LevelAction(FlipperPress(false, false));
          slowFor = 0;
        }
        Frames(1);
        const engine::Vec3 p3 = ball->node()->position();
        const engine::Vec2 p{p3.x, p3.y}, v = ball->thisBody->velocity();
        lo = glm::min(lo, p), hi = glm::max(hi, p);
        if (std::abs(v.x) > 0.2f) turnsX += lastV.x * v.x < 0, lastV.x = v.x;
        if (std::abs(v.y) > 0.2f) turnsY += lastV.y * v.y < 0, lastV.y = v.y;
        if (t - since < kHeldFor) continue;
        const engine::Vec2 size = hi - lo;
        held = (size.x < kRegion && size.y < kRegion) || (size.x < kStrip && turnsY >= 4) ||
               (size.y < kStrip && turnsX >= 4);
        if (!held) lo = hi = p, since = t, turnsX = turnsY = 0;
      }
      EXPECT_FALSE(held) << c.style << " " << c.level << ": a ball " << (shot ? "shot up" : "dropped")
                         << " at x = " << at.x << " stays within x " << lo.x << ".." << hi.x << ", y " << lo.y << ".."
                         << hi.y << " for " << kHeldFor << " s";
    }
  EXPECT_GT(runs, 30) << "too few columns were free to put a ball on";
}

INSTANTIATE_TEST_SUITE_P(AuthoredTables, TableSoak, ::testing::ValuesIn(kTables), ListedTableName);

// The steam timer's pusher kicks a ball that lands on it straight up, and the top wall
// over it is flat: a steam table keeps round bumpers over the whole column above the
// pusher, so a ball dropped straight down anywhere over it is knocked aside instead of
// bouncing up and down for ever.
class SteamColumn : public TableTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SteamColumn, BallDroppedOverThePusherIsKnockedAside) {
  const std::string levelName = GetParam();
  RegisterTableComponents();
  model().current_style("steam");
  model().current_level(levelName);
  Level* level = Build("steam", levelName);
  ASSERT_NE(level, nullptr);
  BallController* ball = level->ballController.Get();
  ASSERT_NE(ball, nullptr);
  for (float x : {-1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f}) {
    PutBall(ball, {x, 6.0f}, {0, -2.0f});
    bool aside = false;
    for (int s = 0; s < 600 && !aside; ++s) {  // 12 s
      Frames(1);
      aside = std::abs(ball->node()->position().x - x) > 0.1f;
    }
    EXPECT_TRUE(aside) << "steam " << levelName << ": a ball dropped at x = " << x
                       << " keeps bouncing straight up and down";
  }
}

// The steam tables with a timer (a boss round has none).
std::vector<std::string> SteamTimerTables() {
  std::vector<std::string> out;
  for (const ListedTable& t : ListedTables())
    if (t.style == "steam" && t.level != "boss") out.push_back(t.level);
  return out;
}

INSTANTIATE_TEST_SUITE_P(SteamTables, SteamColumn, ::testing::ValuesIn(SteamTimerTables()),
                         [](const auto& p) { return "steam_" + p.param; });

}  // namespace
}  // namespace level_test
