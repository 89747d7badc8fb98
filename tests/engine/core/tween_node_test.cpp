/*
 * Checks tweens that write to a node's position, rotation or scale, or to a value owned by a
 * component. Each test places its nodes, starts tweens with round numbers, ticks to a point whose
 * value can be worked out by hand, and compares. Most also look at the end, where values written
 * in local space are expected to match exactly. Nodes are created in the current world, which is
 * the newest one, so the tests rely on the fixture's world unless they build another.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "tween_fixture.h"

using engine::Ease;
using engine::Vec3;

namespace {

class NodeTween : public tweentest::TweenFixture {};

// Compares with a tolerance, for points between start and end and for world positions that go
// through the parent's transform, where rounding can creep in.
void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(NodeTween, MoveIsInWorldSpaceAndLocalMoveIsNot) {
  auto* parent = engine::Node::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalScale(Vec3(2.0f));
  auto* a = engine::Node::Create("a", parent);
  auto* b = engine::Node::Create("b", parent);
  // The parent sits at x 10 with scale 2. World target (12, 4) is reached from (10, 0), passing
  // (11, 2) half way; local (1, 2) lands on the same spot, as 10 + 2 * 1 = 12 and 2 * 2 = 4.
  engine::DoMove(a, {12, 4, 0}, 0.2f)->SetEase(Ease::Linear);
  engine::DoLocalMove(b, {1, 2, 0}, 0.2f)->SetEase(Ease::Linear);
  world.Tick(0.1);
  ExpectVecNear(a->position(), {11, 2, 0});
  ExpectVecNear(b->localPosition(), {0.5f, 1, 0});
  world.Tick(0.1);
  ExpectVecNear(a->position(), {12, 4, 0});
  EXPECT_EQ(b->localPosition(), Vec3(1, 2, 0));
  ExpectVecNear(b->position(), {12, 4, 0});
}

TEST_F(NodeTween, SingleAxisTweensLeaveTheOtherAxesFree) {
  auto* node = engine::Node::Create("flipper");
  node->SetLocalScale({1, 0.4f, 1});
  engine::DoScaleY(node, 1.0f, 0.2f)->SetEase(Ease::Linear);
  engine::DoLocalMoveX(node, 3.0f, 0.2f)->SetEase(Ease::Linear);
  world.Tick(0.1);
  // A tween that wrote back the whole vector from its start would undo this x of 5 and the y of 7
  // below.
  node->SetLocalScale({5, node->localScale().y, 1});  // someone else changes x meanwhile
  node->SetLocalPosition({node->localPosition().x, 7, 0});
  world.Tick(0.1);
  EXPECT_EQ(node->localScale(), Vec3(5, 1, 1));
  EXPECT_EQ(node->localPosition(), Vec3(3, 7, 0));
}

TEST_F(NodeTween, UniformAndVectorScale) {
  auto* node = engine::Node::Create("bumper");
  engine::DoScale(node, 1.2f, 0.1f);
  Frames(2, 0.05);
  EXPECT_EQ(node->localScale(), Vec3(1.2f));
  engine::DoScale(node, Vec3(0, 0, 1), 0.1f);
  Frames(2, 0.05);
  EXPECT_EQ(node->localScale(), Vec3(0, 0, 1));
}

TEST_F(NodeTween, RotationTakesTheShortWayUnlessToldToBlendAngles) {
  auto* shortWay = engine::Node::Create("short");
  auto* euler = engine::Node::Create("euler");
  // From 0 to 270 the short way is 90 degrees backwards, so half way is -45, read as 315. Blending
  // the angles themselves passes 135 instead.
  engine::DoLocalRotate(shortWay, {0, 0, 270}, 1.0f)->SetEase(Ease::Linear);
  engine::DoLocalRotate(euler, {0, 0, 270}, 1.0f, engine::RotateMode::Euler)->SetEase(Ease::Linear);
  Frames(5, 0.1);
  EXPECT_NEAR(shortWay->localEulerAngles().z, 315.0f, 1e-2f);  // -45: turning back through 0
  EXPECT_NEAR(euler->localEulerAngles().z, 135.0f, 1e-2f);
  Frames(5, 0.1);
  EXPECT_NEAR(shortWay->localEulerAngles().z, 270.0f, 1e-2f);
  EXPECT_NEAR(euler->localEulerAngles().z, 270.0f, 1e-2f);
  EXPECT_EQ(shortWay->localRotation(), engine::QuatFromEuler({0, 0, 270}));
}

TEST_F(NodeTween, WorldRotationUnderARotatedParent) {
  auto* parent = engine::Node::Create("parent");
  parent->SetLocalEulerAngles({0, 0, 90});
  auto* line = engine::Node::Create("line", parent);
  engine::DoRotate(line, {0, 0, 30}, 0.2f);
  Frames(2, 0.1);
  // The target is a world angle: under a parent turned by 90, the local angle has to be 30 - 90 =
  // -60, which reads as 300.
  EXPECT_NEAR(line->eulerAngles().z, 30.0f, 1e-2f);
  EXPECT_NEAR(line->localEulerAngles().z, 300.0f, 1e-2f);
}

TEST_F(NodeTween, LocalPathRunsAtAnEvenSpeedFromWhereTheNodeIs) {
  auto* mover = engine::Node::Create("mover");
  mover->SetLocalPosition({0, 0, 0});
  // The node's own position is the start of the path. Its length is 1 + 1 = 2 over 2 s, so one
  // unit per second; the repeated last point adds no length and must not upset the speed.
  auto t = engine::DoLocalPath(mover, {{1, 0, 0}, {1, 1, 0}, {1, 1, 0}}, 2.0f);
  t->SetEase(Ease::Linear).SetLoops(-1);
  Frames(5, 0.1);
  ExpectVecNear(mover->localPosition(), {0.5f, 0, 0});
  Frames(10, 0.1);
  ExpectVecNear(mover->localPosition(), {1, 0.5f, 0});
  Frames(5, 0.1);  // the loop restarts from the first start
  ExpectVecNear(mover->localPosition(), {0, 0, 0});
  // The completing kill goes to the last path point, even though the loop has only just restarted.
  t->Kill(true);
  EXPECT_EQ(mover->localPosition(), Vec3(1, 1, 0));
}

TEST_F(NodeTween, FadeChangesOnlyTheAlpha) {
  auto* owner = engine::Node::Create("sprite");
  engine::Color color(1, 0, 0, 0);
  auto t = engine::DoFade([&] { return color; }, [&](const engine::Color& c) { color = c; }, 1.0f, 0.2f, owner);
  t->SetEase(Ease::Linear);
  world.Tick(0.1);
  EXPECT_EQ(color, engine::Color(1, 0, 0, 0.5f));
  // The new green has to survive the next frame, so the tween must read the colour afresh and
  // replace just its alpha.
  color.g = 1;  // recoloured while fading
  world.Tick(0.1);
  EXPECT_EQ(color, engine::Color(1, 1, 0, 1));
  EXPECT_EQ(t->target(), owner);
}

// A component owning a plain value, such as an image's fill amount.
struct Bar : engine::Component {
  float fill = 1;
};

TEST_F(NodeTween, ValueTweenStopsWhenItsOwnerIsDestroyed) {
  auto* bar = engine::Node::Create("bar")->AddComponent<Bar>();
  float* fill = &bar->fill;
  int writes = 0;
  // Both lambdas hold a raw pointer into the component. Passing bar as the target is what ends the
  // tween when the component dies, before that pointer is used again.
  engine::DoFillAmount([=] { return *fill; },
                       [=, &writes](float f) {
                         *fill = f;
                         ++writes;
                       },
                       0.0f, 1.0f, bar);
  world.Tick(0.1);
  EXPECT_EQ(writes, 1);
  bar->Destroy();  // freed now: the setter must never run again
  Frames(3, 0.1);
  EXPECT_EQ(writes, 1);
}

TEST_F(NodeTween, MissingNodeGivesAnInertTweenThatKeepsItsTime) {
  auto seq = engine::NewSequence();
  // A null node still yields a tween of the given duration, so later items of the sequence keep
  // their place: 0.1 + 0.1 puts the callback at 0.2 s.
  seq->Append(engine::DoScale(nullptr, 1.2f, 0.1f)->SetEase(Ease::OutCubic))
      .Append(engine::DoMove(nullptr, {1, 1, 1}, 0.1f))
      .AppendCallback(Note("after"));
  EXPECT_NEAR(seq->Duration(), 0.2, 1e-6);
  Frames(4, 0.05);
  ASSERT_NE(Find("after"), nullptr);
  EXPECT_NEAR(Find("after")->time, 0.2, 1e-9);
}

TEST_F(NodeTween, NodeTweensRunInTheNodesWorld) {
  engine::World other;  // newer, so it is now the current world
  other.CreateScene("other");
  ASSERT_EQ(&engine::World::Current(), &other);
  auto* node = engine::Node::Create("n");
  engine::DoLocalMoveX(node, 1.0f, 0.1f);
  // The tween was made while the other world was current and belongs to the node there, so ticking
  // this one leaves x at 0.
  world.Tick(0.1);
  EXPECT_EQ(node->localPosition().x, 0.0f);  // the fixture's world does not drive it
  other.Tick(0.1);
  EXPECT_EQ(node->localPosition().x, 1.0f);
}

}  // namespace
