// The replay button of an authored table becomes available only after five quiet
// seconds with the ball outside the flipper zone: a flipper action, a launch or the ball
// leaving the zone each starts the wait again.
#include "LevelTestSupport.h"
#include "table/flippers/FlipperZone.h"
#include "table/objects/DetectionZone.h"

namespace level_test {
namespace {

class ReplayWait : public TableTest {
 protected:
  bool Available() {
    return model().GetValuesIndication(data().typesIndication.INDICATION_AVAILABLE_REPLAY)->GetBool(0);
  }
  // The flipper set's zone reports the ball coming in or going out, as its trigger does.
  void BallInZone(Level* level, bool inside) { level->flipperZone->DetectionZone->eventDetection.Invoke(inside); }
};

TEST_F(ReplayWait, LeavingTheFlipperZoneStartsTheWaitAgain) {
  Level* level = Build("wood", "1");
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->flipperZone.Get(), nullptr);
  ASSERT_NE(level->flipperZone->DetectionZone.Get(), nullptr);
  const float wait = Level::kReplayWaitSeconds;
  level->LevelAction(FlipperPress(true, false));  // a flipper action starts the wait
  Seconds(wait + 0.2);
  ASSERT_TRUE(Available()) << "five quiet seconds outside the zone";

  BallInZone(level, true);
  EXPECT_FALSE(Available()) << "not while the ball is at the flippers";
  Seconds(wait + 1);
  EXPECT_FALSE(Available());

  BallInZone(level, false);
  EXPECT_FALSE(Available()) << "leaving the zone starts the wait, it does not end it";
  Seconds(wait - 0.3);
  EXPECT_FALSE(Available());
  Seconds(0.5);
  EXPECT_TRUE(Available());
}

}  // namespace
}  // namespace level_test
