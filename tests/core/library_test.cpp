// Scene helpers: re-parenting with a reset pose and child creation.
#include "CoreTestSupport.h"
#include "core/Library.h"
#include "engine/ui/RectTransform.h"

using core_test::CoreTest;

namespace {

// Exercises the Library helpers that build and lay out scene nodes: re-parenting, creating a child
// component, and setting anchors, pivots and offsets. Owner and Part are minimal components, there
// to show that Create hands the owner to the new part through Init. The layout tests start from
// values unlike the expected ones where a leftover could otherwise go unnoticed.
class Owner : public engine::Component {};

class Part : public engine::Component, public ICustomComponent<Owner> {
 public:
  void Init(Owner* o) override { owner = o; }
  Owner* owner = nullptr;
};

}  // namespace

using SceneHelpers = CoreTest;

TEST_F(SceneHelpers, ReparentingResetsTheLocalPose) {
  engine::Node* target = engine::Node::Create("Target");
  target->SetLocalPosition({3, 4, 0});
  target->SetLocalScale({2, 2, 2});
  engine::Node* source = engine::Node::Create("Source");
  source->SetLocalPosition({7, 7, 7});
  source->SetLocalEulerAngles({0, 0, 45});
  source->SetLocalScale({5, 5, 5});
  Library::SetParentPrototype(source, target);
  EXPECT_EQ(source->parent(), target);
  EXPECT_EQ(source->localPosition(), engine::Vec3(0, 0, 0));
  EXPECT_EQ(source->localScale(), engine::Vec3(1, 1, 1));
  EXPECT_NEAR(source->localEulerAngles().z, 0.0f, 1e-4);
  // With a zero local position the source lands on the target's own x of 3. Had its old local x of
  // 7 survived, the target's scale of 2 would give 3 + 2 * 7 = 17.
  EXPECT_NEAR(source->position().x, 3.0f, 1e-5);
}

TEST_F(SceneHelpers, CreateMakesANamedChildAndInitsIt) {
  Owner* owner = world().CreateWith<Owner>("Table");
  Part* part = Library::Create<Part>(owner);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->owner, owner);
  EXPECT_EQ(part->node()->parent(), owner->node());
  // The node takes its name from the component class, so renaming the class renames the node.
  EXPECT_EQ(part->node()->name(), "Part");
  EXPECT_EQ(part->node()->localPosition(), engine::Vec3(0, 0, 0));
}

TEST_F(SceneHelpers, AnchorPresets) {
  struct Case {
    AnchorPresets preset;
    engine::Vec2 min, max;
  };
  // Anchors are fractions of the parent's size. Equal min and max pin the rectangle to a point,
  // while a differing axis stretches along it: HorStretchTop spans x from 0 to 1 at y = 1.
  const Case cases[] = {
      {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
      {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
      {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
      {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
      {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
      {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
      {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    auto* rect = world().CreateWith<engine::RectTransform>("Rect");
    Library::SetAnchor(rect, c.preset, 12, -4);
    EXPECT_EQ(rect->anchorMin(), c.min) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchorMax(), c.max) << static_cast<int>(c.preset);
    EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(12, -4)) << static_cast<int>(c.preset);
  }
  auto* rect = world().CreateWith<engine::RectTransform>("Rect");
  // BottomStretch moves the rectangle but leaves its anchors alone. These uneven values match no
  // preset in the table, so a change to them would show.
  rect->SetAnchors({0.2f, 0.3f}, {0.4f, 0.5f});
  Library::SetAnchor(rect, AnchorPresets::BottomStretch, 5, 6);
  EXPECT_EQ(rect->anchorMin(), engine::Vec2(0.2f, 0.3f));
  EXPECT_EQ(rect->anchorMax(), engine::Vec2(0.4f, 0.5f));
  EXPECT_EQ(rect->anchoredPosition(), engine::Vec2(5, 6));
}

TEST_F(SceneHelpers, PivotPresetsAndZeroOffsets) {
  auto* rect = world().CreateWith<engine::RectTransform>("Rect");
  Library::SetPivot(rect, PivotPresets::TopRight);
  EXPECT_EQ(rect->pivot(), engine::Vec2(1, 1));
  Library::SetPivot(rect, PivotPresets::BottomCenter);
  EXPECT_EQ(rect->pivot(), engine::Vec2(0.5f, 0));
  // Offsets are measured from the anchors, so the stretch comes first; zero offsets then make the
  // rectangle fill its parent exactly.
  Library::SetAnchor(rect, AnchorPresets::StretchAll);
  rect->SetOffsetMin({3, 4});
  rect->SetOffsetMax({-5, -6});
  Library::SetOffsetZero(rect);
  EXPECT_EQ(rect->offsetMin(), engine::Vec2(0, 0));
  EXPECT_EQ(rect->offsetMax(), engine::Vec2(0, 0));
}
