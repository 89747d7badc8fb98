// What the ball reports about what it touches: hard hits, the dead pit, unpainted color
// cells, slow-motion zones (once per zone, however many of the ball's colliders overlap
// it), and the flipper hits counted by its wall-sound trigger.
#include <ostream>

#include "BallFlipperFixture.h"
#include "achievements/AchievementsManager.h"
#include "engine/physics/Collision2D.h"
#include "table/ball/DetectionWallSound.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/flippers/ColliderBoost.h"

using namespace ball_flipper_test;

namespace {

class BallContacts : public BallFlipperTable {
 protected:
  BallController* ball = nullptr;
  int hardHits = 0, deadPits = 0;
  std::vector<ColorCell*> cells;
  std::vector<bool> zones;

  void SetUp() override {
    BallFlipperTable::SetUp();
    physics().SetGravity({0, 0});
    ball = MakeBall({0, 0});
    ball->eventBallAction.Subscribe([this] { ++hardHits; });
    ball->eventBallInAreaDeadPit.Subscribe([this] { ++deadPits; });
    ball->eventBallInAreaColorCell.Subscribe([this](ColorCell* c) { cells.push_back(c); });
    ball->eventBallIsAreaSlowMotionBoost.Subscribe([this](bool v) { zones.push_back(v); });
    Steps(1);
    ball->RestartBall();
    zones.clear();
  }

  Node* Wall(const std::string& name, Vec2 at, int layer, const std::string& tag = {}) {
    Node* n = Node::Create(name);
    n->SetLayer(layer);
    n->SetTag(tag);
    n->SetPosition({at.x, at.y, 0});
    n->AddComponent<BoxCollider2D>()->SetSize({6, 0.4f});
    return n;
  }
  Node* Zone(const std::string& name, Vec2 at, Vec2 size) {
    Node* n = Node::Create(name);
    n->SetPosition({at.x, at.y, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return n;
  }
  void Shoot(Vec2 velocity) {
    ball->IsEnableGravitation(true);
    ball->thisBody->SetVelocity(velocity);
  }
};

struct HitCase {
  int layer;
  float speed;
  bool counts;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << "layer " << c.layer << " at " << c.speed; }

class BallHardHit : public BallContacts, public ::testing::WithParamInterface<HitCase> {};

}  // namespace

// A hit counts when the other object is on the hard-hit layer and the contact's relative
// speed is above 5.
TEST_P(BallHardHit, CountsOnlyFastHitsOnTheHardHitLayer) {
  Node* other = Wall("bumper", {0, 5}, GetParam().layer);
  engine::Collision2D hit;
  hit.node = other;
  hit.collider = other->GetComponent<BoxCollider2D>();
  hit.relativeSpeed = GetParam().speed;
  ball->OnCollisionEnter2D(hit);
  EXPECT_EQ(hardHits, GetParam().counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, BallHardHit,
                         ::testing::Values(HitCase{10, 6.0f, true}, HitCase{10, 5.0f, false}, HitCase{10, 5.001f, true},
                                           HitCase{10, 1.0f, false}, HitCase{0, 20.0f, false},
                                           HitCase{15, 20.0f, false}));

TEST_F(BallContacts, AFastBallHittingABumperReportsAHardHit) {
  Wall("bumper", {0, 2}, BallController::kLayerHardHit);
  Shoot({0, 8});
  Seconds(0.5);
  EXPECT_EQ(hardHits, 1);
  EXPECT_LT(ball->node()->position().y, 2.0f);  // stopped by it

  Wall("slowWall", {0, -3}, BallController::kLayerHardHit);
  ball->RestartBall();
  Shoot({0, -2});  // too slow to count
  Seconds(2);
  EXPECT_EQ(hardHits, 1);
}

TEST_F(BallContacts, TheDeadPitCountsOnlyDuringARound) {
  Wall("pit", {0, -1}, 0, "Dead");
  model().isPlayRound = false;
  Shoot({0, -3});
  Seconds(0.5);
  EXPECT_EQ(deadPits, 0);

  ball->node()->SetPosition({0, 0, 0});
  ball->RestartBall();
  model().isPlayRound = true;
  Shoot({0, -3});
  Seconds(0.5);
  EXPECT_EQ(deadPits, 1);
}

TEST_F(BallContacts, OnlyAnUnpaintedCellIsReported) {
  Node* cellNode = Node::Create("cell");
  auto* cell = cellNode->AddComponent<ColorCell>();
  Node* detect = Zone("detect", {0, 1.5f}, {1, 1});
  auto* detection = detect->AddComponent<ColliderDetectionColorCell>();
  detection->Init(cell);
  // Also a slow-motion marker on the cell's collider: the cell wins.
  detect->AddComponent<ColliderBoost>();
  Shoot({0, 3});
  Seconds(0.7);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], cell);
  EXPECT_TRUE(zones.empty());

  cell->isTake = true;  // painted meanwhile
  ball->node()->SetPosition({0, 0, 0});
  ball->RestartBall();
  Shoot({0, 3});
  Seconds(0.7);
  EXPECT_EQ(cells.size(), 1u);
}

TEST_F(BallContacts, SlowMotionZonesReportEntryAndExitOnceEach) {
  // The ball carries its wall-sound trigger too: two of its colliders cross the zone.
  Node* sensor = Node::Create("wallSound", ball->node());
  auto* circle = sensor->AddComponent<CircleCollider2D>();
  circle->SetRadius(kBallRadius * 1.5f);
  circle->SetIsTrigger(true);
  ball->DetectionWallSound = sensor->AddComponent<DetectionWallSound>();

  Zone("boost", {0, 2}, {4, 1})->AddComponent<ColliderBoost>();
  Shoot({0, 2});
  Seconds(0.9);  // inside
  ASSERT_EQ(zones.size(), 1u);
  EXPECT_TRUE(zones[0]);
  EXPECT_TRUE(ball->isAreaSlowMotion);
  Seconds(1.0);  // through and out
  ASSERT_EQ(zones.size(), 2u);
  EXPECT_FALSE(zones[1]);
  EXPECT_FALSE(ball->isAreaSlowMotion);
}

TEST_F(BallContacts, ARestartInsideAZoneReportsTheExitAndTheNextEntryCountsAgain) {
  Zone("boost", {0, 0}, {4, 4})->AddComponent<ColliderBoost>();
  Steps(2);
  ASSERT_EQ(zones, std::vector<bool>({true}));
  ball->RestartBall();
  EXPECT_EQ(zones, std::vector<bool>({true, false}));
  EXPECT_FALSE(ball->isAreaSlowMotion);
  // Taken out of the world and back (hidden and shown): the zone is entered again.
  ball->HideBall();
  Steps(1);
  ball->ShowBall();
  Steps(2);
  EXPECT_EQ(zones.back(), true);
  EXPECT_TRUE(ball->isAreaSlowMotion);
}

// Today's daily set holds the flipper-ball achievement (the draw takes the second daily).
class BallWallSound : public BallContacts {
 protected:
  void SetUp() override {
    AchievementsManager::pickRandomIndex = [](int count) { return count > 1 ? 1 : 0; };
    AchievementsManager::dayOfYearClock = [] { return 100; };
    BallContacts::SetUp();
  }
  void TearDown() override {
    BallContacts::TearDown();
    AchievementsManager::pickRandomIndex = nullptr;
    AchievementsManager::dayOfYearClock = nullptr;
  }
};

// A flipper hit counts for the daily achievement only while a flipper swings.
TEST_F(BallWallSound, CountsFlipperHitsOnlyWhileAFlipperSwings) {
  ASSERT_NE(AchievementsManager::Q(), nullptr);
  ASSERT_NE(AchievementsManager::Q()->Find(DetectionWallSound::kAchievementId), nullptr);
  const float before = AchievementsManager::GetLevel(DetectionWallSound::kAchievementId);
  Node* sensor = Node::Create("wallSound", ball->node());
  auto* circle = sensor->AddComponent<CircleCollider2D>();
  circle->SetRadius(kBallRadius * 1.5f);
  circle->SetIsTrigger(true);
  auto* wallSound = sensor->AddComponent<DetectionWallSound>();
  Node* flipper = Wall("flipper", {0, 0}, BallController::kLayerFlipperWatch);
  Node* other = Wall("other", {0, 0}, 3);

  model().isLeftFlipperProcess = false;
  model().isRightFlipperProcess = false;
  wallSound->OnTriggerExit2D(flipper->GetComponent<BoxCollider2D>());
  EXPECT_EQ(AchievementsManager::GetLevel(DetectionWallSound::kAchievementId), before);

  model().isRightFlipperProcess = true;
  wallSound->OnTriggerExit2D(other->GetComponent<BoxCollider2D>());  // not a watched layer
  EXPECT_EQ(AchievementsManager::GetLevel(DetectionWallSound::kAchievementId), before);
  wallSound->OnTriggerExit2D(flipper->GetComponent<BoxCollider2D>());
  EXPECT_EQ(AchievementsManager::GetLevel(DetectionWallSound::kAchievementId), before + 1);
  wallSound->OnTriggerEnter2D(flipper->GetComponent<BoxCollider2D>());  // entering counts nothing
  EXPECT_EQ(AchievementsManager::GetLevel(DetectionWallSound::kAchievementId), before + 1);
}
