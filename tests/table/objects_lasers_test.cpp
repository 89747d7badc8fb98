// Lasers: the beam's report when the ball touches it, extending, pulsing, retracting,
// switching off for good, and the automatic three-out, five-in cycle.
#include "ObjectsTestSupport.h"
#include "engine/core/tween/Tweens.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/objects/Lazer.h"
#include "table/objects/LazerAuto.h"
#include "table/objects/LazerDetection.h"

namespace objects_test {
namespace {

class Lasers : public ObjectsTest {
 protected:
  struct Parts {
    Lazer* lazer;
    Node* beam;
    SpriteRenderer* base;
    SpriteRenderer* pulse;
    SpriteRenderer* startEmitter;
    SpriteRenderer* endEmitter;
    int reports = 0;
  };

  // A beam along y from (0, -1) to (0, 1): the trigger lies under the beam's root, so a
  // retracted beam no longer reaches across.
  void MakeLaser(Parts& p, bool withPulse = true, bool automatic = false) {
    Node* n = Node::Create("lazer");
    p.beam = Node::Create("beam", n);
    p.beam->SetLocalPosition({0, -1.0f, 0});
    Node* trigger = Node::Create("trigger", p.beam);
    trigger->SetLocalPosition({0, 1.0f, 0});
    auto* box = trigger->AddComponent<BoxCollider2D>();
    box->SetSize({0.1f, 2.0f});
    box->SetIsTrigger(true);
    auto* detection = trigger->AddComponent<LazerDetection>();
    p.base = MakeSprite(p.beam, "base");
    p.pulse = withPulse ? MakeSprite(p.beam, "pulse", 0.0f) : nullptr;
    if (p.pulse) p.pulse->node()->SetLocalScale({1.0f, 0.25f, 1.0f});
    p.startEmitter = MakeSprite(n, "start");
    p.endEmitter = MakeSprite(n, "end");
    p.lazer = n->AddComponent<Lazer>();
    p.lazer->startNode = p.beam;
    p.lazer->lazer_view_1 = p.base;
    p.lazer->lazer_view_2 = p.pulse;
    p.lazer->start_laser = p.startEmitter;
    p.lazer->end_laser = p.endEmitter;
    p.lazer->LazerDetection = detection;
    p.lazer->eventLazer.Subscribe([&p] { ++p.reports; });
    if (automatic) n->AddComponent<LazerAuto>();
    Frames(1);
  }
  float BeamY(const Parts& p) { return p.beam->localScale().y; }
};

TEST_F(Lasers, BallTouchingTheBeamIsReportedAndNothingElseIs) {
  Parts p;
  MakeLaser(p);
  EXPECT_TRUE(p.lazer->isEnableLazer);
  EXPECT_EQ(p.base->sortingOrder, orders().ORDER_LAZER_BASE);
  EXPECT_EQ(p.pulse->sortingOrder, orders().ORDER_LAZER_ADD);
  EXPECT_EQ(p.startEmitter->sortingOrder, orders().ORDER_LAZER_PARTICAL);
  EXPECT_EQ(p.endEmitter->sortingOrder, orders().ORDER_LAZER_PARTICAL);
  MakeStone({-1.0f, 0.0f}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_EQ(p.reports, 0);
  BallController* ball = MakeBall({-1.0f, 0.5f}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_EQ(p.reports, 1);
  // The beam only reports: the ball went on its way and the round is the table's to end.
  EXPECT_GT(ball->node()->position().x, 1.0f);
  EXPECT_EQ(Score(), 0);
}

TEST_F(Lasers, BeamPulsesWhileExtended) {
  Parts p;
  MakeLaser(p);
  Seconds(0.4);
  EXPECT_NEAR(BeamY(p), 1.0f, 1e-4f);
  EXPECT_NEAR(p.pulse->color.a, 1.0f, 1e-3f);
  EXPECT_NEAR(p.pulse->node()->localScale().y, 0.7f, 1e-3f);
  Seconds(0.4);
  EXPECT_NEAR(p.pulse->color.a, 0.0f, 1e-3f);
  EXPECT_NEAR(p.pulse->node()->localScale().y, 0.25f, 1e-3f);
  Seconds(0.4);  // and again, for as long as it is out
  EXPECT_NEAR(p.pulse->color.a, 1.0f, 1e-3f);
}

TEST_F(Lasers, SwitchedOffBeamRetractsForGoodAndLetsTheBallPass) {
  Parts p;
  MakeLaser(p);
  Seconds(0.5);
  p.lazer->OffLazer();
  EXPECT_FALSE(p.lazer->isEnableLazer);
  Seconds(0.5);
  EXPECT_NEAR(BeamY(p), 0.0f, 1e-4f);
  p.lazer->StartAnimation();  // ignored once off
  Seconds(0.5);
  EXPECT_NEAR(BeamY(p), 0.0f, 1e-4f);
  MakeBall({-1.0f, 0.5f}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_EQ(p.reports, 0);
}

TEST_F(Lasers, RetractWhileStillExtendingTakesOver) {
  Parts p;
  MakeLaser(p);
  Frames(5);  // halfway out
  p.lazer->EndAnimation();
  Seconds(0.6);
  EXPECT_NEAR(BeamY(p), 0.0f, 1e-4f);
}

TEST_F(Lasers, BeamWithoutAPulseLayerNeitherExtendsNorPulses) {
  Parts p;
  MakeLaser(p, false);
  p.beam->SetLocalScale({1.0f, 0.3f, 1.0f});
  Seconds(1.0);
  EXPECT_NEAR(BeamY(p), 0.3f, 1e-6f);
  EXPECT_EQ(p.lazer->seq, nullptr);
}

TEST_F(Lasers, AutomaticBeamIsOutThreeSecondsThenInFive) {
  Parts p;
  MakeLaser(p, true, true);
  struct Check {
    double at;  // seconds since the start
    float beamY;
  };
  // Out at once; retracting from 3 s (0.4 s), in until 8 s, out again by 8.4 s, and so on.
  const Check checks[] = {{1.0, 1.0f},  {2.9, 1.0f},  {3.5, 0.0f},  {7.9, 0.0f}, {8.5, 1.0f},
                          {10.9, 1.0f}, {11.5, 0.0f}, {15.9, 0.0f}, {16.5, 1.0f}};
  double now = 0.02;
  for (const Check& c : checks) {
    SCOPED_TRACE(testing::Message() << "at " << c.at << " s");
    Seconds(c.at - now);
    now = c.at;
    EXPECT_NEAR(BeamY(p), c.beamY, 1e-3f);
  }
}

TEST_F(Lasers, SwitchedOffAutomaticBeamStaysIn) {
  Parts p;
  MakeLaser(p, true, true);
  Seconds(1.0);
  p.lazer->OffLazer();
  Seconds(10.0);
  EXPECT_NEAR(BeamY(p), 0.0f, 1e-4f);
}

TEST_F(Lasers, DestroyingTheAutomaticSwitchStopsTheCycle) {
  Parts p;
  MakeLaser(p, true, true);
  auto* autoSwitch = p.lazer->node()->GetComponent<LazerAuto>();
  ASSERT_NE(autoSwitch, nullptr);
  engine::SequencePtr cycle = autoSwitch->seqAuto;
  ASSERT_TRUE(cycle && cycle->IsActive());
  autoSwitch->Destroy();
  Seconds(4.0);
  EXPECT_FALSE(cycle->IsActive());
  EXPECT_NEAR(BeamY(p), 1.0f, 1e-4f);  // never retracted
}

}  // namespace
}  // namespace objects_test
