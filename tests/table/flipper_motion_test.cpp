// Flippers under their motors: holding a side swings its flippers up and releasing drops
// them, the flipper sound plays once per press, the model's "flipper moving" flags, extra
// flippers of a side, and the blade sending the ball back up the table.
#include <cmath>

#include "BallFlipperFixture.h"
#include "support/ParamName.h"

using namespace ball_flipper_test;

namespace {

struct SideCase {
  const char* name;
  bool left;
  float upTurn;  // blade turn when held (counter-clockwise positive)
};

class FlipperSides : public BallFlipperTable, public ::testing::WithParamInterface<SideCase> {
 protected:
  void Press(FlipperZone* zone, bool on) {
    if (GetParam().left) zone->PressedKeyLeft(on);
    else zone->PressedKeyRight(on);
  }
  Flipper* Main(FlipperZone* zone) { return GetParam().left ? zone->leftFlipper.Get() : zone->rightFlipper.Get(); }
  bool& MovingFlag() { return GetParam().left ? model().isLeftFlipperProcess : model().isRightFlipperProcess; }
};

}  // namespace

TEST_P(FlipperSides, SwingsUpWhileHeldAndBackWhenReleased) {
  FlipperZone* zone = MakeFlipperZone();
  Flipper* f = Main(zone);
  Flipper* other = GetParam().left ? zone->rightFlipper.Get() : zone->leftFlipper.Get();
  Steps(15);  // the motors press both flippers down from the start
  EXPECT_NEAR(Turn(f), -GetParam().upTurn, 4);
  EXPECT_NEAR(Turn(other), GetParam().upTurn, 4);  // the mirror image

  Press(zone, true);
  Steps(5);  // a crisp swing: up within a tenth of a second
  EXPECT_NEAR(Turn(f), GetParam().upTurn, 4);
  EXPECT_NEAR(Turn(other), GetParam().upTurn, 4);  // the other side did not move

  Steps(20);  // held: it stays up
  EXPECT_NEAR(Turn(f), GetParam().upTurn, 4);

  Press(zone, false);
  Steps(5);
  EXPECT_NEAR(Turn(f), -GetParam().upTurn, 4);
}

TEST_P(FlipperSides, TheFlipperSoundPlaysOncePerPress) {
  SoundManager* sound = StartSound();
  const SoundManager::SoundNew& slot = GetParam().left ? sound->flipperDown1 : sound->flipperDown;
  const SoundManager::SoundNew& otherSlot = GetParam().left ? sound->flipperDown : sound->flipperDown1;
  ASSERT_FALSE(slot.clips.empty());
  FlipperZone* zone = MakeFlipperZone();
  Steps(2);

  Press(zone, true);
  EXPECT_EQ(Playing(*sound, slot), 1);
  Press(zone, true);  // already held: nothing
  Steps(1);
  EXPECT_EQ(Playing(*sound, slot), 1);
  Press(zone, false);  // a release is silent
  Press(zone, false);
  EXPECT_EQ(Playing(*sound, slot), 1);
  Press(zone, true);
  EXPECT_EQ(Playing(*sound, slot), 2);
  EXPECT_EQ(Playing(*sound, otherSlot), 0);
}

TEST_P(FlipperSides, TheMovingFlagIsOnOnlyWhileHeldAndTurning) {
  FlipperZone* zone = MakeFlipperZone();
  Steps(15);
  EXPECT_FALSE(MovingFlag());  // released and at rest
  Press(zone, true);
  Steps(1);
  EXPECT_TRUE(MovingFlag());  // swinging up
  Steps(25);
  EXPECT_FALSE(MovingFlag());  // held, resting against its limit
  Press(zone, false);
  Steps(1);
  EXPECT_FALSE(MovingFlag());  // moving, but not held
}

TEST_P(FlipperSides, AnExtraFlipperOfTheSideMovesWithTheMainOne) {
  FlipperZone* zone = MakeFlipperZone();
  const auto side = GetParam().left ? Flipper::SideFlipper::Left : Flipper::SideFlipper::Right;
  Flipper* extra = MakeFlipper(side, {GetParam().left ? -3.0f : 3.0f, 2.0f}, "extra");
  zone->AddFlippers({extra});
  Steps(15);
  Press(zone, true);
  Steps(5);
  EXPECT_NEAR(Turn(extra), GetParam().upTurn, 4);
  ASSERT_FALSE((GetParam().left ? zone->listLeftFlipper : zone->listRightFlipper).empty());
  // The table's flippers join before the main one.
  EXPECT_EQ((GetParam().left ? zone->listLeftFlipper : zone->listRightFlipper).back(), Main(zone));
  Press(zone, false);
  Steps(5);
  EXPECT_NEAR(Turn(extra), -GetParam().upTurn, 4);
}

INSTANTIATE_TEST_SUITE_P(Sides, FlipperSides,
                         ::testing::Values(SideCase{"left", true, kSwing}, SideCase{"right", false, -kSwing}),
                         test_support::ParamName());

// A ball lying on the lowered blade is sent back up the table by the swing.
TEST_F(BallFlipperTable, ASwingSendsTheBallBackUpTheTable) {
  FlipperZone* zone = MakeFlipperZone();
  Steps(15);
  // Over the blade, two thirds of the way from the hinge to the tip.
  BallController* ball = MakeBall({-2.0f + 1.1f, -7.0f});
  ball->IsEnableGravitation(true);
  Seconds(3);  // rolls down onto the lowered blade
  const float yRest = ball->node()->position().y;
  EXPECT_LT(yRest, -7.0f);
  zone->PressedKeyLeft(true);
  Steps(6);
  const Vec2 v = ball->thisBody->velocity();
  EXPECT_GT(v.y, 8.0f);  // up the table, fast
  Seconds(0.5);
  EXPECT_GT(ball->node()->position().y, yRest + 3.0f);
}

// However fast the ball comes down on a swinging blade, it never ends up below it.
TEST_F(BallFlipperTable, AFastBallDoesNotPassThroughASwingingFlipper) {
  for (float speed : {10.0f, 30.0f, 60.0f}) {
    for (float along : {0.4f, 1.0f, 1.5f}) {
      SCOPED_TRACE(testing::Message() << speed << " u/s at " << along);
      FlipperZone* zone = MakeFlipperZone();
      Steps(15);
      BallController* ball = MakeBall({-2.0f + along, -4.0f});
      ball->IsEnableGravitation(true);
      ball->thisBody->SetVelocity({0, -speed});
      zone->PressedKeyLeft(true);
      bool below = false;
      for (int i = 0; i < 40; ++i) {
        Steps(1);
        const Vec3 p = ball->node()->position();
        // Below the blade's line while over it: it passed through.
        const float turn = glm::radians(Turn(zone->leftFlipper.Get()));
        const float dx = p.x + 2.0f;
        if (dx > 0.2f && dx < kBladeLength * std::cos(turn) - 0.1f && p.y < -7.0f + dx * std::tan(turn) - 0.25f)
          below = true;
      }
      EXPECT_FALSE(below);
      // Outside a frame a destroy is immediate: the flippers go before their zone.
      zone->leftFlipper->node()->Destroy();
      zone->rightFlipper->node()->Destroy();
      zone->node()->Destroy();
      ball->node()->Destroy();
      Steps(1);
    }
  }
}
