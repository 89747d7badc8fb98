// The steam timer's digits following the round timer, the pusher's jump and score, and
// the table clock fading in and out.
#include <cmath>
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/core/tween/Tweens.h"
#include "engine/render/SortingGroup.h"
#include "table/objects/Clock.h"
#include "table/objects/DetectionCollider.h"
#include "table/objects/SteamTimer.h"
#include "table/objects/SteamTimerNumbers.h"

namespace objects_test {
namespace {

// Builds a steam timer by hand with two digits of ten sprites each. The tests drive it mainly
// through the model's eventTimeSecondUpdate and then step frames of 0.02 s, so the frame counts
// below are tied to the lengths of the tweens.
class Timers : public ObjectsTest {
 protected:
  // sprites[i] is the picture of digit i. The pointers are borrowed from the nodes and must not be
  // used once the timer's node is destroyed.
  struct Digit {
    SteamTimerNumbers* numbers;
    std::vector<SpriteRenderer*> sprites;
  };
  static Digit MakeDigit(Node* parent, const char* name) {
    Node* n = Node::Create(name, parent);
    Digit d{n->AddComponent<SteamTimerNumbers>(), {}};
    // Both lists are filled in step, so an index means the same sprite in the test and in the
    // component.
    for (int i = 0; i < 10; ++i) {
      d.sprites.push_back(MakeSprite(n, std::string("n").append(std::to_string(i))));  // authored opaque
      d.numbers->listNumbers.emplace_back(d.sprites.back());
    }
    return d;
  }
  struct Parts {
    SteamTimer* timer;
    SortingGroup* group;
    Digit units, tens;
    Node* pusher;
    DetectionCollider* kicker;
  };
  Parts MakeTimer() {
    Node* n = Node::Create("SteamTimer");
    // The empty braces start every pointer as null until it is set below.
    Parts p{};
    p.group = n->AddComponent<SortingGroup>();
    Node* show = Node::Create("show", n);
    p.units = MakeDigit(show, "units");
    p.tens = MakeDigit(show, "tens");
    p.pusher = Node::Create("pusher", n);
    // The kicker hangs under the pusher, so it travels with the jump.
    Node* kickerNode = Node::Create("kicker", p.pusher);
    kickerNode->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    p.kicker = kickerNode->AddComponent<DetectionCollider>();
    p.timer = n->AddComponent<SteamTimer>();
    p.timer->orderGroup = p.group;
    p.timer->nodeShowHide = show;
    p.timer->detectionCollider = p.kicker;
    p.timer->nodeTolkushka = p.pusher;
    // Units go to timerNumbers_0 and tens to timerNumbers_1, although the event passes the tens
    // first.
    p.timer->timerNumbers_0 = p.units.numbers;
    p.timer->timerNumbers_1 = p.tens.numbers;
    // The first frame runs only after all the fields are wired, so the timer never updates half
    // built.
    Frames(1);
    return p;
  }
  // The digits whose sprites are (becoming) visible.
  static std::vector<int> Visible(const Digit& d) {
    // Alpha above 0.5 counts as shown. Comparing the whole list with {7} therefore also proves
    // that no other digit is visible.
    std::vector<int> out;
    for (int i = 0; i < 10; ++i)
      if (d.sprites[i]->color.a > 0.5f) out.push_back(i);
    return out;
  }
};

TEST_F(Timers, DigitsFollowTheRoundTimerAndCrossFade) {
  Parts p = MakeTimer();
  EXPECT_EQ(p.group->sortingOrder, orders().ORDER_STEAM_TIMER);
  // Nothing shown before the first report.
  EXPECT_TRUE(Visible(p.units).empty());
  EXPECT_TRUE(Visible(p.tens).empty());

  // 47 seconds left: tens 4, units 7.
  model().eventTimeSecondUpdate.Invoke(4, 7);
  EXPECT_EQ(p.units.numbers->index_active, 7);
  EXPECT_EQ(p.tens.numbers->index_active, 4);
  Frames(5);  // half way through the 0.2 s fade
  EXPECT_GT(p.units.sprites[7]->color.a, 0.5f);
  // With the 5 frames before, this makes 11 frames or 0.22 s, just past the end of the fade.
  Frames(6);
  EXPECT_EQ(Visible(p.units), std::vector<int>{7});
  EXPECT_EQ(Visible(p.tens), std::vector<int>{4});

  // From 47 to 46 only the units change, so the tens must keep their 4.
  model().eventTimeSecondUpdate.Invoke(4, 6);
  Frames(11);
  EXPECT_EQ(Visible(p.units), std::vector<int>{6});
  EXPECT_NEAR(p.units.sprites[7]->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(Visible(p.tens), std::vector<int>{4});
}

TEST_F(Timers, SameDigitAgainFadesNothing) {
  Parts p = MakeTimer();
  model().eventTimeSecondUpdate.Invoke(1, 2);
  Frames(11);
  // The first fade has ended by now, so any tween found below could only come from this repeated
  // report.
  model().eventTimeSecondUpdate.Invoke(1, 2);
  EXPECT_FALSE(IsTweening(p.units.sprites[2]));
  EXPECT_FALSE(IsTweening(p.tens.sprites[1]));
  EXPECT_EQ(Visible(p.units), std::vector<int>{2});
}

TEST_F(Timers, FirstDigitFadesInWithNothingToFadeOut) {
  Parts p = MakeTimer();
  p.units.numbers->SetNumber(3);
  EXPECT_EQ(p.units.numbers->active.Get(), p.units.sprites[3]);
  // Only sprite 3 may be tweening; a fade on any other would mean something was faded out with no
  // digit active before.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(IsTweening(p.units.sprites[i]), i == 3) << i;
}

TEST_F(Timers, DigitBeyondTheListShowsNothing) {
  Parts p = MakeTimer();
  // A valid 9 comes first, so the tens have a digit to lose when index 10 falls outside their ten
  // sprites.
  model().eventTimeSecondUpdate.Invoke(9, 9);
  Frames(11);
  model().eventTimeSecondUpdate.Invoke(10, 0);  // a timer of 100 s or more
  Frames(11);
  EXPECT_TRUE(Visible(p.tens).empty());
  EXPECT_EQ(Visible(p.units), std::vector<int>{0});
  model().eventTimeSecondUpdate.Invoke(-1, 5);
  Frames(11);
  EXPECT_TRUE(Visible(p.tens).empty());
}

TEST_F(Timers, DestroyedTimerNoLongerListens) {
  Parts p = MakeTimer();
  // Counted relative to the current number, as other listeners may share the event.
  const auto before = model().eventTimeSecondUpdate.SubscriberCount();
  p.timer->node()->Destroy();
  Frames(1);
  EXPECT_EQ(model().eventTimeSecondUpdate.SubscriberCount(), before - 1);
  model().eventTimeSecondUpdate.Invoke(1, 1);  // must not reach the freed timer
}

TEST_F(Timers, PusherJumpsScoresAndRestartsFromWhereItIs) {
  SoundManager* sound = StartSound();
  Parts p = MakeTimer();
  BallController* ball = MakeBall({-1.0f, 0.0f}, {2.0f, 0.0f});
  // The ball has at most 0.7 units to go to the kicker's edge at 2 units a second, about 18
  // frames, so 60 is only a cap. Stopping on the scoring frame matters, because the frame counts
  // below start from the hit.
  for (int i = 0; i < 60 && Score() == 0; ++i) Frames(1);
  EXPECT_EQ(Score(), points().GAME_POINT_STEAM_TOLKUSHKA_ACTION);
  EXPECT_EQ(Playing(*sound, sound->bass), 1);
  Frames(1);
  EXPECT_LT(Velocity(ball).x, -4.0f);  // the kicker pushed the ball first
  Frames(4);                           // top of the jump
  EXPECT_NEAR(p.pusher->localPosition().y, 0.91f, 0.05f);
  // A hit on the way down starts a new jump from there.
  Frames(2);
  const float midway = p.pusher->localPosition().y;
  // These bounds prove that the pusher is between rest and top; otherwise the height check after
  // the second hit would say little.
  ASSERT_GT(midway, 0.2f);
  ASSERT_LT(midway, 0.9f);
  // Raised by hand, without a ball. The score must rise within the call, before another frame
  // runs.
  p.kicker->eventDetection.Invoke();
  EXPECT_EQ(Score(), 2 * points().GAME_POINT_STEAM_TOLKUSHKA_ACTION);
  Frames(1);
  // Higher than midway after one frame means the new jump began from the current height, neither
  // snapping to 0 nor carrying on down.
  EXPECT_GT(p.pusher->localPosition().y, midway);
  // Even a jump begun in mid-air must land at 0, not at the height where it started.
  Frames(20);
  EXPECT_NEAR(p.pusher->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(Timers, ShowSwitchesTheDisplayNode) {
  Parts p = MakeTimer();
  p.timer->IsShow(false);
  EXPECT_FALSE(p.timer->nodeShowHide->activeSelf());
  p.timer->IsShow(true);
  EXPECT_TRUE(p.timer->nodeShowHide->activeSelf());
}

TEST_F(Timers, ClockFadesInAndOutAndTurnsItsHand) {
  Node* n = Node::Create("clock");
  auto* clock = n->AddComponent<Clock>();
  clock->clockBack = MakeSprite(n, "back", 0.0f);
  // The hand's sprite sits under a pivot node, and it is the pivot that turns.
  Node* pivot = Node::Create("pivot", n);
  clock->clockArrow = MakeSprite(pivot, "hand", 0.0f);
  clock->transformNodeClockArrow = pivot;
  Frames(1);
  EXPECT_EQ(clock->clockBack->sortingOrder, orders().ORDER_BACKGROUND_CLOCK_BACK);
  EXPECT_EQ(clock->clockArrow->sortingOrder, orders().ORDER_BACKGROUND_CLOCK_ARROW);
  clock->IsShow(true);
  Seconds(0.2);
  clock->IsShow(false);  // a fade in progress gives way
  Seconds(0.42);
  EXPECT_NEAR(clock->clockBack->color.a, 0.0f, 1e-4f);
  clock->IsShow(true);
  Seconds(0.42);
  EXPECT_NEAR(clock->clockBack->color.a, 1.0f, 1e-4f);
  EXPECT_NEAR(clock->clockArrow->color.a, 1.0f, 1e-4f);
  clock->SetClock(15);
  Seconds(1.02);
  // The angle may read as -90 or 270. Adding 360 and taking the remainder gives 270 for both,
  // which is 15 seconds times -6 degrees.
  const float z = std::fmod(pivot->localEulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(z, 270.0f, 0.1f);  // -6 degrees a second
}

}  // namespace
}  // namespace objects_test
