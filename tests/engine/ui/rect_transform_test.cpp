/*
 * Checks how anchors, pivot, anchored position and size delta turn into corners, and how those
 * values stay consistent when offsets, nodes, parents or the screen change. Rects are built on a
 * canvas and compared in the canvas's own plane, in screen pixels or in local coordinates. The
 * plane has its origin at the centre with y up, while screen pixels start at the upper left with y
 * down, which is why many expected points are written as 1920 or 960 minus something.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/core/Math.h"

using namespace engine;

namespace {

class RectTransformTest : public uitest::UITest {};

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// The inputs stand in the order MakeRect takes them, followed by the result. kCases fills the
// fields by position, so a reordered field needs every row changed.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot;
  Vec2 anchoredPosition, sizeDelta;
  // Expected corners in the canvas's own plane (origin at the canvas centre, y up).
  Vec2 lowerLeft, upperRight;
};

// Canvas 1080 × 1920: its plane spans -540..540 by -960..960.
const RectCase kCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}, {-150, -100}, {150, 100}},
    {"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -30}, {300, 200}, {-110, -130}, {190, 70}},
    {"top-left anchor and pivot", {0, 1}, {0, 1}, {0, 1}, {50, -60}, {200, 100}, {-490, 800}, {-290, 900}},
    {"top-left anchor, centre pivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {50, -60}, {200, 100}, {-590, 850}, {-390, 950}},
    {"bottom-right", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {430, -950}, {530, -900}},
    {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960}, {540, 960}},
    {"stretch all, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-530, -940}, {510, 920}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 135}, {-540, 825}, {540, 960}},
    {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {100, -100}, {-520, -910}, {-420, 910}},
};

// Worked for "top-left anchor, centre pivot": the anchor is at (-540, 960), adding (50, -60) puts
// the pivot at (-490, 900), and half of 200 by 100 on each side gives (-590, 850) to (-390, 950).
// With stretched anchors sizeDelta is added to the parent's size: "left column" is 1920 - 100 =
// 1820 high.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheExpectedCorners) {
  Canvas* canvas = MakeCanvas("canvas");
  for (const RectCase& c : kCases) {
    RectTransform* r =
        MakeRect(c.name, canvas->node(), c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    const auto w = r->WorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right. Going through the canvas's inverse
    // transform removes whatever placement the canvas itself has in the world.
    ExpectNear(Vec2(canvas->node()->InverseTransformPoint(w[0])), c.lowerLeft, c.name);
    ExpectNear(Vec2(canvas->node()->InverseTransformPoint(w[2])), c.upperRight, c.name);
  }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* r = MakeRect("r", canvas->node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  r->SetOffsetMin({10, 20});
  r->SetOffsetMax({-30, -40});
  ExpectNear(r->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(r->offsetMax(), {-30, -40}, "offsetMax");
  // 1080 - 10 - 30 = 1040 and 1920 - 20 - 40 = 1860. This is the same rect as the "stretch all,
  // inset" case, which reaches it with anchoredPosition (-10, -10) and sizeDelta (-40, -60).
  ExpectNear(r->rect().size(), {1040, 1860}, "size");
  // Moving one corner of a rect with a centred pivot changes both its size and its anchored
  // position, and the two changes must cancel out at the other corner.
  r->SetOffsetMin({0, 0});
  ExpectNear(r->offsetMax(), {-30, -40}, "offsetMax after moving offsetMin");
  r->SetOffsetMax({0, 0});
  ExpectNear(r->rect().size(), {1080, 1920}, "filled");
  ExpectNear(r->anchoredPosition(), {0, 0}, "position of a filled rect");
}

TEST_F(RectTransformTest, NodeMovesAndParentResizesKeepAnchoredPositionInStep) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* panel = MakeRect("panel", canvas->node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* corner = MakeRect("corner", panel->node(), {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50});
  ui().UpdateLayout();

  // Moving the node through the Node API moves its anchored position.
  corner->node()->SetLocalPosition(corner->node()->localPosition() + Vec3(-100, 0, 0));
  // Only x moved: -5 - 100 = -105.
  ExpectNear(corner->anchoredPosition(), {-105, -5}, "after a local move");

  // A wider screen widens the stretched panel; the corner keeps its anchored position.
  Screen::Of(world).SetSize(1280, 1920);
  // The panel takes its new width in this pass, and the corner's node is placed again from its
  // anchor.
  ui().UpdateLayout();
  ExpectNear(panel->rect().size(), {1280, 1920}, "panel follows the canvas");
  ExpectNear(corner->anchoredPosition(), {-105, -5}, "anchored position kept");
  // The node sits at the rect's upper-right pivot, measured from the panel's centre. Half the
  // width grew from 540 to 640, so the local x went from 435 to 535 while the anchored position
  // stayed.
  ExpectNear(Vec2(corner->node()->localPosition()), {640 - 105, 960 - 5}, "node follows its anchor");
}

TEST_F(RectTransformTest, ARectMadeInCodeStartsAtItsAnchors) {
  Canvas* canvas = MakeCanvas("canvas");
  // A top bar whose pivot is its top edge: a new child fills it, it is not left at the pivot.
  RectTransform* bar = MakeRect("bar", canvas->node(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 135});
  Node* label = Node::Create("label", bar->node());
  auto* r = label->AddComponent<RectTransform>();
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  EXPECT_EQ(r->anchoredPosition(), Vec2(0, 0));
  // The bar's own plane runs from y = -135 to 0 because its pivot is the top edge, so its middle
  // is at -67.5.
  ExpectNear(Vec2(label->localPosition()), {0, -67.5f}, "centred in the bar");
}

TEST_F(RectTransformTest, ScaleWithScreenSizeFitsTheReferenceLayout) {
  Canvas* canvas = MakeCanvas("canvas", 0, /*scaler=*/true);
  RectTransform* bar = MakeRect("bar", canvas->node(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 135});

  Screen::Of(world).SetSize(540, 960);  // half the reference: scale 0.5, same layout
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  // 540 pixels / 0.5 = 1080 units, so the canvas keeps its reference size on the smaller screen.
  ExpectNear(canvas->size(), {1080, 1920}, "canvas size at half scale");
  auto s = bar->ScreenCorners();
  // Corners run clockwise from the lower left, so 1 is the upper left and 3 the lower right. The
  // bar's 135 units become 67.5 pixels.
  ExpectNear(s[1], {0, 0}, "upper-left pixel");
  ExpectNear(s[3], {540, 67.5f}, "lower-right pixel");

  Screen::Of(world).SetSize(1080, 2340);  // a taller phone: width matched, canvas taller
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  ExpectNear(canvas->size(), {1080, 2340}, "taller canvas");
  s = bar->ScreenCorners();
  ExpectNear(s[3], {1080, 135}, "bar stays at the top");

  canvas->node()->GetComponent<CanvasScaler>()->matchWidthOrHeight = 1;  // match height
  Screen::Of(world).SetSize(1080, 960);
  // Matching the height gives 960 / 1920 = 0.5, where matching the width would have given 1.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
}

TEST_F(RectTransformTest, NodeRotationAndScaleApplyToTheCorners) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* r = MakeRect("r", canvas->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  r->node()->SetLocalScale({2, 2, 1});
  r->node()->SetLocalEulerAngles({0, 0, 90});
  const auto w = r->WorldCorners();
  // Lower-left (-100, -50) scaled to (-200, -100), turned 90° counter-clockwise: (100, -200).
  ExpectNear(Vec2(canvas->node()->InverseTransformPoint(w[0])), {100, -200}, "lower-left");
  // After scaling and turning, the rect spans 200 across and 400 up. A point 90 right and 190 up
  // is inside; 190 right and 90 up would be inside only without the turn.
  EXPECT_TRUE(r->ContainsScreenPoint({540 + 90, 960 - 190}));
  EXPECT_FALSE(r->ContainsScreenPoint({540 + 190, 960 - 90}));
}

TEST_F(RectTransformTest, ScreenPointsMapOntoTheRectsPlane) {
  Canvas* canvas = MakeCanvas("canvas");
  RectTransform* r = MakeRect("r", canvas->node(), {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 300});
  Vec2 local;
  // The screen point is (150, 250) from the lower-left corner of the canvas, and the rect's pivot
  // is at (100, 200), which leaves (50, 50).
  ASSERT_TRUE(r->ScreenPointToLocalPoint({150, 1920 - 250}, local));
  ExpectNear(local, {50, 50}, "local point");
  Vec3 worldPoint;
  ASSERT_TRUE(r->ScreenPointToWorldPoint({150, 1920 - 250}, worldPoint));
  ExpectNear(canvas->WorldToScreen(worldPoint), {150, 1670}, "round trip");

  // A rect scaled to nothing contains no point and does not fail.
  r->node()->SetLocalScale({0, 0, 1});
  // A zero scale has no inverse, so the point cannot be carried into the rect's plane and the
  // answer has to be no.
  EXPECT_FALSE(r->ContainsScreenPoint({150, 1670}));
}

}  // namespace
