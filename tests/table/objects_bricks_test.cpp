// Bricks from a small brick template, hit by a ball: the three steps of damage, the
// one-hit break of the boosted ball, the wave at the contact point and the glass shards.
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/objects/Brick.h"
#include "table/objects/BrickGlass.h"

namespace objects_test {
namespace {

// Tests share one pattern: a log subscribed to the brick's four events, a ball thrown from below,
// then checks on the log, the views and the collider.
class Bricks : public ObjectsTest {
 protected:
  // The subscribed lambdas keep a reference to this log, so it must live as long as the brick can
  // raise events.
  struct Log {
    std::vector<int> steps;
    int complete = 0;
    int imba = 0;
    int effects = 0;
  };

  // Returns null when the fixture, its root or the Brick component is missing, so callers assert
  // on the result first. EXPECT is used here because ASSERT needs a function returning void.
  Brick* MakeBrick(Log& log) {
    auto t = Fixture("objects_brick.json");
    EXPECT_TRUE(t);
    Node* root = t ? t->Instantiate(nullptr) : nullptr;
    Brick* brick = root ? root->GetComponent<Brick>() : nullptr;
    if (!brick) return nullptr;
    brick->eventStepDestruct.Subscribe([&log](int step) { log.steps.push_back(step); });
    brick->eventCompleteDestruct.Subscribe([&log] { ++log.complete; });
    brick->eventImbaBallDestruct.Subscribe([&log] { ++log.imba; });
    brick->eventEffectPoint.Subscribe([&log](Vec2) { ++log.effects; });
    // The subscriptions come before this first frame, so anything the brick raises in it is logged
    // too.
    Frames(1);
    return brick;
  }

  // Throws a ball at the brick from below; true when it went through to the far side.
  bool Throw(BallController*& ball) {
    // The previous ball is removed so that one ball at a time can hit the brick. At 3 u/s an
    // unhindered ball covers 2.4 units in 40 frames of 0.02 s, from y = -1 to about 1.4, well past
    // the 0.5 limit.
    if (ball) ball->node()->Destroy();
    ball = MakeBall({0.1f, -1.0f}, {0.0f, 3.0f});
    Frames(40);
    return ball->node()->position().y > 0.5f;
  }

  struct Views {
    bool v1, v2, v3;
  };
  static Views Shown(Brick* b) {
    // A view can be hidden by its renderer or by an inactive node above it, so both are checked.
    auto on = [](SpriteRenderer* s) { return s->enabled() && s->node()->activeInHierarchy(); };
    return {on(b->spriteRenderer_view1.Get()), on(b->spriteRenderer_view2.Get()), on(b->spriteRenderer_view3.Get())};
  }
};

TEST_F(Bricks, TemplateFieldsAreReadAndOrdersSet) {
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  ASSERT_TRUE(brick->spriteRenderer_view1 && brick->spriteRenderer_view2 && brick->spriteRenderer_view3);
  ASSERT_TRUE(brick->spriteRenderer_view2_glass && brick->spriteRenderer_view3_glass);
  ASSERT_TRUE(brick->brickCollider && brick->effectWave && brick->BrickGlass);
  EXPECT_EQ(brick->spriteRenderer_view1->sortingOrder, orders().ORDER_BRICK);
  EXPECT_EQ(brick->spriteRenderer_view3_glass->sortingOrder, orders().ORDER_BRICK);
  EXPECT_EQ(brick->effectWave->sortingOrder, orders().ORDER_BRICK_WAVE);
  BrickGlass* glass = brick->BrickGlass.Get();
  EXPECT_EQ(glass->glass4_renderer->sortingOrder, orders().ORDER_BRICK_PARTICELS);
  EXPECT_EQ(glass->glass_base_renderer->sortingOrder, orders().ORDER_BRICK_PARTICELS);
  // The shards' rate follows the first emitter's larger scale (3).
  EXPECT_FLOAT_EQ(glass->glass2->emissionRate, 2.5f * 3.0f);
  EXPECT_FLOAT_EQ(glass->glass1->startSize.min, 0.1f);
  EXPECT_FLOAT_EQ(glass->glass1->startSize.max, 0.4f);
}

TEST_F(Bricks, ThreeHitsShowDamageThenLetTheBallThrough) {
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  BallController* ball = nullptr;
  // The steps are cumulative: each row lists what the log holds since the brick was made, not what
  // the latest hit added.
  struct After {
    std::vector<int> steps;
    Views views;
    bool complete;
  };
  const After expected[] = {
      {{1}, {false, true, false}, false},
      {{1, 2}, {false, false, true}, false},
      {{1, 2, 3}, {false, false, false}, true},
  };
  for (const After& e : expected) {
    SCOPED_TRACE(testing::Message() << "after hit " << e.steps.size());
    EXPECT_FALSE(Throw(ball));  // a standing brick stops the ball
    EXPECT_EQ(log.steps, e.steps);
    Views v = Shown(brick);
    EXPECT_EQ(v.v1, e.views.v1);
    EXPECT_EQ(v.v2, e.views.v2);
    EXPECT_EQ(v.v3, e.views.v3);
    EXPECT_EQ(brick->isComplete, e.complete);
  }
  EXPECT_EQ(log.complete, 1);
  EXPECT_EQ(log.imba, 0);
  // Three hits give one effect point, so it belongs to the break and not to the single damage
  // steps.
  EXPECT_EQ(log.effects, 1);
  EXPECT_TRUE(brick->brickCollider->isTrigger());
  EXPECT_FALSE(brick->spriteRenderer_view3_glass->enabled());
  EXPECT_TRUE(brick->BrickGlass->isPlayed());
  // The bool adds 1 while the emitter plays, so this holds if shards are alive or the emitter is
  // still running.
  EXPECT_GT(brick->BrickGlass->glass1->particleCount() + brick->BrickGlass->glass1->isPlaying(), 0);

  // Broken: the ball passes and nothing more is reported.
  EXPECT_TRUE(Throw(ball));
  EXPECT_EQ(log.steps.size(), 3u);
  EXPECT_EQ(log.complete, 1);
}

TEST_F(Bricks, BoostedBallBreaksItWithOneHit) {
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  LeftBoostState("use");
  BallController* ball = nullptr;
  Throw(ball);
  // The one-hit break skips the step event but still raises the completion event, along with its
  // own.
  EXPECT_TRUE(log.steps.empty());
  EXPECT_EQ(log.complete, 1);
  EXPECT_EQ(log.imba, 1);
  EXPECT_TRUE(brick->isComplete);
  EXPECT_TRUE(brick->isBallImbaDestruct);
  Views v = Shown(brick);
  EXPECT_FALSE(v.v1 || v.v2 || v.v3);
  EXPECT_FALSE(brick->spriteRenderer_view2_glass->enabled());
  EXPECT_TRUE(brick->brickCollider->isTrigger());
  EXPECT_TRUE(Throw(ball));
}

TEST_F(Bricks, BoostStateOtherThanUseIsAnOrdinaryHit) {
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  LeftBoostState("notification");
  BallController* ball = nullptr;
  Throw(ball);
  EXPECT_EQ(log.steps, std::vector<int>{1});
  EXPECT_FALSE(brick->isComplete);
}

TEST_F(Bricks, EveryHitSendsAWaveFromTheContactPoint) {
  SoundManager* sound = StartSound();
  // Without clips the count of playing sounds below would prove nothing.
  ASSERT_FALSE(sound->techno_kick.clips.empty());
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  // Moved off the origin so that a wave placed in local coordinates, or at the brick's centre,
  // would fail the position checks.
  brick->node()->SetPosition({1.0f, 2.0f, 0.0f});
  Frames(1);
  BallController* ball = MakeBall({1.3f, 1.0f}, {0.0f, 3.0f});
  // Stops on the frame of the hit, because the wave's timing below is counted from there.
  for (int i = 0; i < 40 && log.steps.empty(); ++i) Frames(1);
  ASSERT_EQ(log.steps.size(), 1u);
  EXPECT_EQ(Playing(*sound, sound->techno_kick), 1);
  Node* wave = brick->effectWave->node();
  // The contact is on the brick's lower face, under the ball.
  EXPECT_NEAR(wave->position().x, 1.3f, 0.02f);
  EXPECT_NEAR(wave->position().y, 2.0f - 0.2f, 0.02f);
  // About 0.1 s after the hit the wave is at its peak; six frames later it has shrunk and faded
  // out.
  Frames(5);
  EXPECT_GT(brick->effectWave->color.a, 0.9f);
  EXPECT_NEAR(wave->localScale().x, 0.5f, 0.06f);
  Frames(6);
  EXPECT_EQ(wave->localScale(), Vec3(0.0f));
  EXPECT_NEAR(brick->effectWave->color.a, 0.0f, 1e-4f);
  (void)ball;
}

TEST_F(Bricks, BrickWithoutAWavePlaysNoSound) {
  SoundManager* sound = StartSound();
  Log log;
  Brick* brick = MakeBrick(log);
  ASSERT_NE(brick, nullptr);
  // The damage step still comes without a wave, but the kick sound goes with the wave. The sound
  // manager is running, so a count of zero is meaningful.
  brick->effectWave = nullptr;
  BallController* ball = nullptr;
  Throw(ball);
  EXPECT_EQ(log.steps.size(), 1u);
  EXPECT_EQ(Playing(*sound, sound->techno_kick), 0);
}

}  // namespace
}  // namespace objects_test
