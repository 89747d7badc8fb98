// Bumpers, slopes, plain kickers and table buttons met by a ball in the physics world:
// what each kick does to the ball, the score, the flashes and the one-time press.
#include <cmath>
#include <optional>
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "table/objects/BumperCircle.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/DetectionCollider.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloperActionPartCollider.h"
#include "table/objects/SloppersZone.h"

namespace objects_test {
namespace {

// Handles to one bumper built by MakeBumper. `scale` and `wave` are null when the layout leaves
// them out, so check them before use; the pointers are good only until the bumper's node is
// destroyed.
struct BumperParts {
  BumperCircle* bumper;
  SpriteRenderer* base;
  SpriteRenderer* flash;
  Node* scale;
  SpriteRenderer* wave;
};

// Each test builds its parts by hand, sends a ball or a stone at them and counts frames from the
// hit. A frame is 0.02 s here, so five frames after a hit are 0.1 s into its animations.
class Kickers : public ObjectsTest {
 protected:
  // Builds a bumper of radius 0.3 and fills in its references straight after AddComponent, before
  // any frame runs. The flash and wave start with zero alpha, so any alpha seen later comes from
  // the animation.
  BumperParts MakeBumper(Vec2 at, bool upper, bool withWave, bool withScale) {
    Node* n = Node::Create("bumper");
    n->SetPosition({at.x, at.y, 0});
    n->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    BumperParts p{};
    p.scale = withScale ? Node::Create("scale", n) : nullptr;
    p.base = Sprite(n, "base");
    p.flash = Sprite(n, "flash", 0.0f);
    p.wave = withWave ? Sprite(n, "wave", 0.0f) : nullptr;
    // The wave begins shrunk to nothing, which is also the state the tests expect once its
    // animation is over.
    if (p.wave) p.wave->node()->SetLocalScale(Vec3(0.0f));
    p.bumper = n->AddComponent<BumperCircle>();
    p.bumper->spriterendererViewBase = p.base;
    p.bumper->spriterendererViewAction = p.flash;
    p.bumper->nodeScale = p.scale;
    p.bumper->spriterendererWave = p.wave;
    p.bumper->isViewActionUpper = upper;
    p.bumper->force = 200.0f;
    return p;
  }

  // Runs frames until the score changes (at most `limit`); the frames it took, or none.
  std::optional<int> FramesUntilScore(int limit = 100) {
    // Compared with the score at entry, so points from earlier cases do not matter. A hit worth no
    // points goes unnoticed and runs to the limit.
    const int before = Score();
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (Score() != before) return i;
    }
    return std::nullopt;
  }
};

TEST_F(Kickers, BumperKicksTheBallBackScoresAndFlashes) {
  BumperParts p = MakeBumper({0, 0}, false, false, true);
  std::vector<Vec2> effectPoints;
  p.bumper->eventEffectPoint.Subscribe([&](Vec2 at) { effectPoints.push_back(at); });
  BallController* ball = MakeBall({-1.0f, 0.0f}, {2.0f, 0.0f});

  // This stops on the frame of the hit, and the frame counts below all run from there.
  ASSERT_TRUE(FramesUntilScore().has_value());
  EXPECT_EQ(Score(), points().GAME_POINT_CIRCLE);
  ASSERT_EQ(effectPoints.size(), 1u);
  // The effect is reported at the bumper's centre, x = 0, not at the rim facing the ball, which is
  // at x = -0.3.
  EXPECT_NEAR(effectPoints[0].x, 0.0f, 1e-5f);

  Frames(1);  // the one-step kick acts in the next physics step
  // A plain bounce could never send it back this fast: 200 over one 0.02 s step is 4 u/s.
  EXPECT_LT(Velocity(ball).x, -3.0f);

  Frames(4);  // 0.1 s after the hit: at the top of the flash
  EXPECT_GT(p.flash->color.a, 0.9f);
  EXPECT_GT(p.scale->localScale().x, 1.15f);
  // Eleven frames, or 0.22 s, after the hit, both the flash and the swell must be back at rest.
  Frames(6);  // and back
  EXPECT_NEAR(p.flash->color.a, 0.0f, 1e-4f);
  EXPECT_NEAR(p.scale->localScale().x, 1.0f, 1e-4f);

  // The flash and base orders of an ordinary bumper.
  EXPECT_EQ(p.base->sortingOrder, orders().ORDER_CIRCLES_NORMAL);
  EXPECT_EQ(p.flash->sortingOrder, orders().ORDER_CIRCLES_ACTION);
}

// The swell needs a scale node and a bumper that is not `upper`; the wave needs a wave sprite and
// one that is. The second and fourth cases supply a part that must stay still.
TEST_F(Kickers, BumperAnimationsFollowItsLayout) {
  struct Case {
    bool upper, wave, scale;
    bool expectSwell, expectWave;
  };
  const Case cases[] = {
      {false, false, true, true, false},   // scale and flash
      {false, true, false, false, false},  // no scale node: only the flash; no wave below
      {true, false, true, false, false},   // flash only
      {true, true, true, false, true},     // flash and wave
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "upper " << c.upper << " wave " << c.wave << " scale " << c.scale);
    BumperParts p = MakeBumper({0, 0}, c.upper, c.wave, c.scale);
    BallController* ball = MakeBall({-1.0f, 0}, {2.0f, 0.0f});
    ASSERT_TRUE(FramesUntilScore().has_value());
    Frames(5);  // top of the flash (and of the swell)
    EXPECT_GT(p.flash->color.a, 0.9f);
    // Swell and wave are compared with the expected flag, so the same line also proves that a part
    // which should rest does not move.
    if (p.scale) {
      EXPECT_EQ(p.scale->localScale().x > 1.05f, c.expectSwell);
    }
    if (p.wave) {
      // Five frames and fifteen more make 0.4 s after the hit, when a playing wave stands at half
      // scale and nearly full alpha. A wave that never played still has scale 0 and fails both
      // conditions, as expected.
      Frames(15);  // top of the wave
      EXPECT_EQ(p.wave->color.a > 0.9f, c.expectWave);
      EXPECT_EQ(std::abs(p.wave->node()->localScale().x - 0.5f) < 0.02f, c.expectWave);
      Frames(21);  // the wave ends shrunk away
      EXPECT_EQ(p.wave->node()->localScale(), Vec3(0.0f));
      EXPECT_NEAR(p.wave->color.a, 0.0f, 1e-4f);
    }
    // `upper` swaps the two sorting orders: the base takes the action order and the flash the
    // normal one.
    EXPECT_EQ(p.base->sortingOrder, c.upper ? orders().ORDER_CIRCLES_ACTION : orders().ORDER_CIRCLES_NORMAL);
    EXPECT_EQ(p.flash->sortingOrder, c.upper ? orders().ORDER_CIRCLES_NORMAL : orders().ORDER_CIRCLES_ACTION);
    // The next case builds at the same spot, so the old bumper and ball have to be out of its way.
    p.bumper->node()->Destroy();
    ball->node()->Destroy();
    Frames(1);
  }
}

TEST_F(Kickers, BumperHitByAnotherBodyDoesNothing) {
  BumperParts p = MakeBumper({0, 0}, false, false, true);
  Rigidbody2D* stone = MakeStone({-1.0f, 0.0f}, {2.0f, 0.0f});
  // At 2 u/s the stone could cover 1.6 units in these 0.8 s, enough to reach the bumper's rim from
  // x = -1.
  Frames(40);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(p.flash->color.a, 0.0f);
  EXPECT_GT(stone->velocity().x, -1.0f);  // bounced at most, never kicked
}

// Handles to one slope built by MakeSlope: `body` is the polygon on the slope's own node, `part`
// the box on a child node that does the kicking.
struct SlopeParts {
  Sloper* slope;
  Node* partScale;
  SpriteRenderer* view;
  SpriteRenderer* partView;
  SpriteRenderer* glow;
  SpriteRenderer* wave;
  PolygonCollider2D* body;
  BoxCollider2D* part;
};

// Builds a slope whose polygon spans x = -2 to -1.5 and whose kicking box spans -0.1 to 0.1,
// relative to `at`. A ball started at x = -1 and moving right therefore begins between them and
// meets only the box.
SlopeParts MakeSlope(Vec2 at) {
  Node* n = Node::Create("slope");
  n->SetPosition({at.x, at.y, 0});
  SlopeParts p{};
  p.body = n->AddComponent<PolygonCollider2D>();
  p.body->SetPoints({{-2.0f, -0.5f}, {-1.5f, -0.5f}, {-1.5f, 0.5f}, {-2.0f, 0.5f}});
  p.view = MakeSprite(n, "view");
  Node* partNode = Node::Create("part", n);
  p.part = partNode->AddComponent<BoxCollider2D>();
  p.part->SetSize({0.2f, 1.0f});
  auto* partCollider = partNode->AddComponent<SloperActionPartCollider>();
  p.partScale = Node::Create("partScale", partNode);
  // 0.4 is the resting height: the swell takes it up to 1 and must bring it back to exactly this.
  p.partScale->SetLocalScale({1.0f, 0.4f, 1.0f});
  p.partView = MakeSprite(p.partScale, "partView");
  p.glow = MakeSprite(p.partScale, "glow", 0.0f);
  p.wave = MakeSprite(partNode, "wave", 0.0f);
  // Placed off the origin on purpose for the check: the slope test later expects position zero,
  // which only a reset by the animation can give.
  p.wave->node()->SetLocalPosition({0.3f, 0.2f, 0.0f});
  p.slope = n->AddComponent<Sloper>();
  p.slope->sloperView = p.view;
  p.slope->sloperCollider = p.body;
  p.slope->sloperActionPartNodeScale = p.partScale;
  p.slope->sloperActionPartView = p.partView;
  p.slope->sloperActionPartCollider = partCollider;
  p.slope->sloperActionPartViewGlow = p.glow;
  p.slope->sloperActionPartViewWave = p.wave;
  p.slope->nodeSlowMotion = Node::Create("slowMotion", n);
  p.slope->force = 250.0f;
  return p;
}

TEST_F(Kickers, SlopeThrowsTheBallBackWithSwellGlowAndWave) {
  SlopeParts p = MakeSlope({0, 0});
  int effects = 0;
  p.slope->eventEffectPoint.Subscribe([&](Vec2) { ++effects; });
  BallController* ball = MakeBall({-1.0f, 0.0f}, {2.0f, 0.0f});
  ASSERT_TRUE(FramesUntilScore().has_value());
  EXPECT_EQ(Score(), points().GAME_POINT_SLOPPERS);
  EXPECT_EQ(effects, 1);
  Frames(1);
  EXPECT_LT(Velocity(ball).x, -4.0f);  // 250 over one step: 5 u/s back
  Frames(4);
  // Five frames after the hit the part is at full height; six frames later it is back at 0.4 with
  // the glow gone.
  EXPECT_NEAR(p.partScale->localScale().y, 1.0f, 0.02f);
  EXPECT_GT(p.glow->color.a, 0.9f);
  Frames(6);
  EXPECT_NEAR(p.partScale->localScale().y, 0.4f, 1e-4f);
  EXPECT_NEAR(p.glow->color.a, 0.0f, 1e-4f);
  Frames(6);  // the wave grew out and was put away
  EXPECT_EQ(p.wave->node()->localScale(), Vec3(0.0f));
  EXPECT_EQ(p.wave->node()->localPosition(), Vec3(0.0f));
  EXPECT_EQ(p.view->sortingOrder, orders().ORDER_SLOPPES_NORMAL);
  EXPECT_EQ(p.partView->sortingOrder, orders().ORDER_SLOPPES_ACTION);
  EXPECT_EQ(p.wave->sortingOrder, orders().ORDER_SLOPPES_ACTION_WAVE);
  EXPECT_EQ(p.glow->sortingOrder, orders().ORDER_SLOPPES_ACTION_GLOW);
}

TEST_F(Kickers, SlopeHitBySomethingElseNeitherAnimatesNorScores) {
  SlopeParts p = MakeSlope({0, 0});
  MakeStone({-1.0f, 0.0f}, {2.0f, 0.0f});
  Frames(30);
  EXPECT_EQ(Score(), 0);
  EXPECT_NEAR(p.partScale->localScale().y, 0.4f, 1e-6f);
  EXPECT_EQ(p.glow->color.a, 0.0f);
}

// Only style "steam" together with level "18" switches the slopes off. The other two cases change
// one of the pair each, so a check on the style or the level alone would fail.
TEST_F(Kickers, SteamTableEighteenLoadsItsSlopesSwitchedOff) {
  struct Case {
    const char* style;
    const char* level;
    bool off;
  };
  const Case cases[] = {{"steam", "18", true}, {"steam", "17", false}, {"wood", "18", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.level);
    // Style and level go into the model before Init, since the outcome checked below depends on
    // them.
    model().current_style(c.style);
    model().current_level(c.level);
    Node* n = Node::Create("Slopes");
    auto* zone = n->AddComponent<SloppersZone>();
    SlopeParts left = MakeSlope({-3, 0});
    SlopeParts right = MakeSlope({3, 0});
    // The slopes are built at the root and then moved under the zone's node, so destroying that
    // node at the end of the case removes them too.
    left.slope->node()->SetParent(n);
    right.slope->node()->SetParent(n);
    zone->leftSlopper = left.slope;
    zone->rightSlopper = right.slope;
    EXPECT_EQ(zone->Init(n), zone);
    for (const SlopeParts* s : {&left, &right}) {
      EXPECT_EQ(s->body->enabled(), !c.off);
      EXPECT_EQ(s->part->enabled(), !c.off);
      EXPECT_EQ(s->view->enabled(), !c.off);
      EXPECT_EQ(s->partView->enabled(), !c.off);
    }
    n->Destroy();
    Frames(1);
  }
}

TEST_F(Kickers, SwitchedOffSlopeLetsTheBallThrough) {
  SlopeParts p = MakeSlope({0, 0});
  // Both the part's collider and the polygon must stop blocking. In 60 frames at 2 u/s an
  // unhindered ball travels about 2.4 units, from x = -1 to well past 0.5.
  p.slope->Off();
  BallController* ball = MakeBall({-1.0f, 0.0f}, {2.0f, 0.0f});
  Frames(60);
  EXPECT_EQ(Score(), 0);
  EXPECT_GT(ball->node()->position().x, 0.5f);
}

// The force is left unset to test the default: 250 over one 0.02 s step gives 5 u/s, so the ball
// must leave faster than 4 u/s. This kicker is watched through its own event, not the score.
TEST_F(Kickers, DetectionColliderKicksWithItsDefaultForceAndReportsEachHit) {
  Node* n = Node::Create("pusher");
  n->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  auto* kicker = n->AddComponent<DetectionCollider>();
  EXPECT_EQ(kicker->force, 250.0f);
  int hits = 0;
  kicker->eventDetection.Subscribe([&] { ++hits; });
  BallController* ball = MakeBall({-1.0f, 0.0f}, {2.0f, 0.0f});
  for (int i = 0; i < 60 && hits == 0; ++i) Frames(1);
  ASSERT_EQ(hits, 1);
  Frames(1);
  EXPECT_LT(Velocity(ball).x, -4.0f);
  // Sent back in again: a second hit, a second report.
  Body(ball)->SetVelocity({0, 0});
  // The ball is stopped before it is moved and then given its first speed again, so the second
  // approach repeats the first.
  ball->node()->SetPosition({-1.0f, 0.0f, 0.0f});
  Body(ball)->SetVelocity({2.0f, 0.0f});
  for (int i = 0; i < 60 && hits == 1; ++i) Frames(1);
  EXPECT_EQ(hits, 2);
}

struct ButtonParts {
  ButtonCircle* button;
  CircleCollider2D* trigger;
  SpriteRenderer* flash;
  SpriteRenderer* base;
};

// Builds a button whose collider is a trigger, so balls roll over it instead of bouncing. `kind`
// may be null, which gives a button that can be pressed but scores nothing.
ButtonParts MakeButton(Vec2 at, TypeButtonLevel* kind) {
  Node* n = Node::Create("button");
  n->SetPosition({at.x, at.y, 0});
  ButtonParts p{};
  p.trigger = n->AddComponent<CircleCollider2D>();
  p.trigger->SetRadius(0.3f);
  p.trigger->SetIsTrigger(true);
  p.base = MakeSprite(n, "base");
  // No starting alpha is passed here, unlike for the bumper's and slope's flashes; the tests check
  // that it ends at zero.
  p.flash = MakeSprite(n, "flash");
  p.button = n->AddComponent<ButtonCircle>();
  p.button->circleCollider2 = p.trigger;
  p.button->spriterendererViewAction = p.flash;
  p.button->spriterendererViewBase = p.base;
  p.button->TypeButtonLevel = kind;
  return p;
}

TEST_F(Kickers, ButtonIsPressedOnceAndScoresByItsKind) {
  TypeButtonLevel other;
  struct Case {
    const char* name;
    TypeButtonLevel* kind;
    int points;
  };
  const Case cases[] = {
      {"lasers off", data().typesButtonsLevel.BUTTON_LEVEL_LAZER, points().GAME_POINT_BUTTON_OFF_LAZER},
      {"five seconds", data().typesButtonsLevel.BUTTON_LEVEL_TIME_5_SEC, points().GAME_POINT_BUTTONS_5SEC},
      {"other kind", &other, 0},
      {"no kind", nullptr, 0},
  };
  // If either configured value were 0, a scoring kind could not be told from one that does not
  // score.
  ASSERT_NE(cases[0].points, 0);
  ASSERT_NE(cases[1].points, 0);
  // Buttons and balls are not removed between cases, so each case gets its own row, 3 units above
  // the last: -6, -3, 0 and 3.
  float y = -6.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int scoreBefore = Score();
    ButtonParts p = MakeButton({0, y}, c.kind);
    std::vector<ButtonCircle*> pressed;
    int effects = 0;
    p.button->eventPressed.Subscribe([&](ButtonCircle* b) { pressed.push_back(b); });
    p.button->eventEffectPoint.Subscribe([&](Vec2) { ++effects; });
    // Two balls roll over it, one after the other.
    MakeBall({-1.0f, y}, {3.0f, 0.0f});
    // In 0.6 s at 3 u/s the first ball goes from x = -1 to about 0.8, across the button, before
    // the second one is sent.
    Frames(30);
    MakeBall({-1.0f, y}, {3.0f, 0.0f});
    Frames(30);
    y += 3.0f;
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0], p.button);
    EXPECT_EQ(effects, 1);
    EXPECT_FALSE(p.button->isButtonWork);
    EXPECT_FALSE(p.trigger->enabled());
    EXPECT_NEAR(p.flash->color.a, 0.0f, 1e-4f);
    // Taken as a difference because the points of earlier cases stay in the score.
    EXPECT_EQ(Score() - scoreBefore, c.points);
    EXPECT_EQ(p.base->sortingOrder, orders().ORDER_BUTTON_CIRCLE_NORMAL);
    EXPECT_EQ(p.flash->sortingOrder, orders().ORDER_BUTTON_CIRCLE_ACTION);
  }
}

TEST_F(Kickers, ButtonSwitchedOffFromOutsideNeverReportsNorScores) {
  ButtonParts p = MakeButton({0, 0}, data().typesButtonsLevel.BUTTON_LEVEL_LAZER);
  int pressed = 0, effects = 0;
  p.button->eventPressed.Subscribe([&](ButtonCircle*) { ++pressed; });
  p.button->eventEffectPoint.Subscribe([&](Vec2) { ++effects; });
  Frames(1);
  p.button->ButtonOff();
  EXPECT_FALSE(p.trigger->enabled());
  // No frame has run since ButtonOff, so the effect must be raised within that call, while the
  // pressed event stays silent.
  EXPECT_EQ(effects, 1);  // the press animation still plays
  MakeBall({-1.0f, 0.0f}, {3.0f, 0.0f});
  Frames(30);
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_NEAR(p.flash->color.a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace objects_test
