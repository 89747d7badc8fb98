/*
 * Checks the layout groups and the content size fitter by building small rect trees under one 400
 * by 1000 panel, running a layout pass and comparing the rects the children end up with.
 * FromTopLeft runs that pass itself, so a test can change a group's field and measure again
 * straight away. Expected rects count y downwards from the panel's upper-left corner, while rects
 * and node positions count it upwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITestWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;

namespace {

class LayoutGroupTest : public uitest::UITest {
 protected:
  LayoutGroupTest() {
    canvas = MakeCanvas("canvas");
    panel = MakeRect("panel", canvas->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 1000});
  }

  RectTransform* Child(const char* name, Vec2 size = {50, 50}) {
    return MakeRect(name, panel->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  }
  LayoutElement* Element(RectTransform* r) { return r->node()->AddComponent<LayoutElement>(); }

  // The child's rect in its parent, measured from the parent's upper-left corner (y down).
  UIRect FromTopLeft(RectTransform* child) {
    ui().UpdateLayout();
    const UIRect pr = child->ParentRect();
    const UIRect r = child->rect();
    const Vec2 lp(child->node()->localPosition());
    // Flips y from up to down. For "top" in the first test the panel spans -200..200 by -500..500
    // and the child's node sits at (0, 440): x = 0 - 190 + 200 = 10, y = 500 - (440 - 50 + 100) =
    // 10.
    return {lp.x + r.x - pr.xMin(), pr.yMax() - (lp.y + r.y + r.height), r.width, r.height};
  }

  Canvas* canvas;
  RectTransform* panel;
};

void ExpectRect(const UIRect& got, const UIRect& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what << " x";
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what << " y";
  EXPECT_NEAR(got.width, want.width, 1e-3f) << what << " width";
  EXPECT_NEAR(got.height, want.height, 1e-3f) << what << " height";
}

TEST_F(LayoutGroupTest, VerticalGroupStacksChildrenAndGivesSpareSpaceToFlexibleOnes) {
  auto* g = panel->node()->AddComponent<VerticalLayoutGroup>();
  g->padding = {10, 10, 10, 10};
  g->spacing = 5;
  g->childForceExpandHeight = false;
  RectTransform* top = Child("top");
  RectTransform* middle = Child("middle");
  RectTransform* bottom = Child("bottom");
  Element(top)->preferredHeight = 100;
  Element(middle)->flexibleHeight = 1;
  Element(bottom)->preferredHeight = 200;
  RectTransform* ignored = Child("ignored", {30, 30});
  Element(ignored)->ignoreLayout = true;

  ExpectRect(FromTopLeft(top), {10, 10, 380, 100}, "top");
  // Spare height is 1000 - 20 padding - 10 spacing - 100 - 200 = 670, starting at 10 + 100 + 5 =
  // 115.
  ExpectRect(FromTopLeft(middle), {10, 115, 380, 670}, "middle takes what is left");
  ExpectRect(FromTopLeft(bottom), {10, 790, 380, 200}, "bottom");
  EXPECT_EQ(ignored->sizeDelta(), Vec2(30, 30));
  // Axis 1 is the height. The flexible child has no preferred height and counts as 0, and the
  // ignored child adds neither height nor spacing.
  EXPECT_FLOAT_EQ(g->PreferredSize(1), 10 + 100 + 5 + 0 + 5 + 200 + 10);

  // An inactive child leaves the layout.
  middle->node()->SetActive(false);
  ExpectRect(FromTopLeft(bottom), {10, 115, 380, 200}, "bottom moves up");
}

TEST_F(LayoutGroupTest, HorizontalGroupKeepsChildSizesAndAlignsTheRow) {
  panel->SetSizeDelta({1000, 300});
  auto* g = panel->node()->AddComponent<HorizontalLayoutGroup>();
  // With control and expansion off, the children keep their own sizes and the group only places
  // them.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->spacing = 20;
  g->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = Child("a", {100, 50});
  RectTransform* b = Child("b", {200, 100});
  // Row width 100 + 20 + 200 = 320, centred in 1000: starts at 340.
  ExpectRect(FromTopLeft(a), {340, 125, 100, 50}, "a");
  // b follows a and the spacing: 340 + 100 + 20 = 460. Each child is centred by its own height, so
  // b starts at (300 - 100) / 2 = 100 and a at 125.
  ExpectRect(FromTopLeft(b), {460, 100, 200, 100}, "b");

  g->childAlignment = TextAnchor::LowerRight;
  ExpectRect(FromTopLeft(b), {800, 200, 200, 100}, "b at the lower right");
}

TEST_F(LayoutGroupTest, GridFillsRowsWithFixedColumns) {
  auto* g = panel->node()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  // The order is left, right, top, bottom, so the first cell starts at (5, 7).
  g->padding = {5, 0, 7, 0};
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  std::vector<RectTransform*> kids;
  for (int i = 0; i < 5; ++i) kids.push_back(Child("cell"));
  // A step is cell plus spacing, 110 across and 70 down; the fifth cell opens row three at 7 + 2 *
  // 70 = 147.
  const Vec2 want[5] = {{5, 7}, {115, 7}, {5, 77}, {115, 77}, {5, 147}};
  for (int i = 0; i < 5; ++i) ExpectRect(FromTopLeft(kids[i]), {want[i].x, want[i].y, 100, 50}, "cell");
  EXPECT_FLOAT_EQ(g->PreferredSize(1), 7 + 3 * 50 + 2 * 20);

  // Flexible: as many columns as the width holds (400 - 5 = 395 → 3 of 110).
  g->constraint = GridConstraint::Flexible;
  ExpectRect(FromTopLeft(kids[3]), {5, 77, 100, 50}, "fourth cell starts row two");
}

TEST_F(LayoutGroupTest, ContentSizeFitterSizesAListToItsChildren) {
  auto* g = panel->node()->AddComponent<VerticalLayoutGroup>();
  g->spacing = 10;
  g->childForceExpandHeight = false;
  auto* fit = panel->node()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) Element(Child("row"))->preferredHeight = 80;
  ui().UpdateLayout();
  // The panel starts 1000 high, so 260 shows that the fitter shrank it to the group's preferred
  // height.
  EXPECT_FLOAT_EQ(panel->rect().height, 3 * 80 + 2 * 10);
}

}  // namespace
