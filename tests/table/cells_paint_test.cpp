// Painting the picture: a burst cell swaps its views, fades its blot in at the paint
// order, scores, advances the daily blot count and leaves the group; the last cell
// completes the picture.
#include "PaintTestSupport.h"
#include "table/cells/ColorCellGroup.h"
#include "table/trail/DrawLine.h"

using paint_test::PaintTest;

namespace {

// The group and its cells hang under one root, but the group knows none of them until a test calls
// Init. That gap lets a test subscribe to events or fill listColorCell first.
struct Picture {
  ColorCellGroup* group;
  std::vector<ColorCell*> cells;
};

}  // namespace

class PaintCells : public PaintTest {
 protected:
  // Cell i sits at (i, 2) with a red of 0.2 * i, so cell 1 is at (1, 2) with red 0.2. The burst
  // test reads its expected effect point from this layout, so changing the spacing breaks it.
  Picture MakePicture(int cellCount) {
    // A single template leaves the burst only one blot to pick, so the outcome does not depend on
    // a choice.
    bolts = {BlotTemplate("BlotA", 1.0f)};
    engine::Node* root = engine::Node::Create("cells");
    Picture p{root->AddComponent<ColorCellGroup>(), {}};
    for (int i = 0; i < cellCount; ++i)
      p.cells.push_back(MakeCell(root, engine::Color(0.2f * i, 0.5f, 1, 1), 1.0f, {float(i), 2, 0}).cell);
    return p;
  }
};

TEST_F(PaintCells, BurstSwapsViewsFadesTheBlotInAndScores) {
  Picture p = MakePicture(2);
  p.group->Init(p.cells);
  Frames(1);
  ColorCell* cell = p.cells[1];
  std::vector<engine::Vec2> effects;
  int bursts = 0;
  cell->eventEffectPoint.Subscribe([&](engine::Vec2 at) { effects.push_back(at); });
  // Adds 1 only when the event carries the burst cell itself; any other pointer adds 0 and fails
  // the count below.
  cell->eventColorBurst.Subscribe([&](ColorCell* c) { bursts += c == cell; });
  const int scoreBefore = Score();
  // Read before the burst, because the blot must take the value the counter had at that moment.
  const int order = model().current_order_color_paint;

  p.group->BurstsColorCell(cell);

  EXPECT_TRUE(cell->IsBurstsColorCell());
  EXPECT_TRUE(cell->viewAction->activeSelf());
  EXPECT_FALSE(cell->viewNormal->activeSelf());
  EXPECT_EQ(bursts, 1);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_FLOAT_EQ(effects[0].x, 1.0f);
  EXPECT_FLOAT_EQ(effects[0].y, 2.0f);
  // Compared as a difference, so points already on the score do not matter.
  EXPECT_EQ(Score() - scoreBefore, data().gamesPoints.GAME_POINT_COLOR_CELL);
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_EQ(achievements[0].first, "daily_200bolts");
  EXPECT_FLOAT_EQ(achievements[0].second, 1.0f);

  engine::SpriteRenderer* blot = cell->spriteRendererBoom.Get();
  ASSERT_NE(blot, nullptr);
  EXPECT_EQ(blot->sortingOrder, order);
  EXPECT_EQ(model().current_order_color_paint, order) << "off a bridge the counter is only read";
  // No frame has run since the burst, so the fade is still at its start. Two frames later it must
  // be partway, and after seven in all it must be finished; a change to the fade time has to stay
  // within those bounds.
  EXPECT_FLOAT_EQ(blot->color.a, 0.0f);
  Frames(2);
  EXPECT_GT(blot->color.a, 0.0f);
  EXPECT_LT(blot->color.a, 1.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(blot->color.a, 1.0f);
  EXPECT_FLOAT_EQ(blot->color.r, cell->colorSet.r);
  // Two cells went in and one burst, so one entry is left.
  EXPECT_EQ(p.group->listColorCell.size(), 1u);
}

TEST_F(PaintCells, LastCellCompletesThePictureOnceAndRepeatsAreIgnored) {
  Picture p = MakePicture(3);
  p.group->Init(p.cells);
  int complete = 0;
  p.group->eventCompleteBurstsColorCells.Subscribe([&] { ++complete; });
  int effects = 0;
  for (ColorCell* c : p.cells) c->eventEffectPoint.Subscribe([&](engine::Vec2) { ++effects; });

  // Bursting in the order 0, 2, 1 shows that completion depends on no cells being left, not on
  // reaching the end of the list.
  p.group->BurstsColorCell(p.cells[0]);
  p.group->BurstsColorCell(p.cells[2]);
  EXPECT_EQ(complete, 0);
  p.group->BurstsColorCell(p.cells[1]);
  EXPECT_EQ(complete, 1);
  EXPECT_TRUE(p.group->listColorCell.empty());
  EXPECT_EQ(effects, 3);

  // A second burst of a painted cell reports nothing again.
  p.cells[1]->BurstsColorCell();
  // The repeat goes straight to the cell, since the group's list is already empty. The cell itself
  // has to ignore it, which keeps the count at one effect per cell.
  EXPECT_EQ(effects, 3);
  EXPECT_EQ(complete, 1);
}

TEST_F(PaintCells, ACellListedTwiceKeepsThePictureIncomplete) {
  Picture p = MakePicture(2);
  p.group->listColorCell = {p.cells[0], p.cells[1]};  // as read from the cell template
  // Init appends to what the list already holds and does not filter duplicates: 2 entries plus 1
  // make 3.
  p.group->Init({p.cells[1]});                        // the level lists one of them again
  EXPECT_EQ(p.group->listColorCell.size(), 3u);
  int complete = 0;
  p.group->eventCompleteBurstsColorCells.Subscribe([&] { ++complete; });
  p.group->BurstsColorCell(p.cells[0]);
  p.group->BurstsColorCell(p.cells[1]);
  // Each burst takes out one entry, so 3 - 2 leaves the second mention of cell 1. The list never
  // empties, and completion is raised only when it does.
  EXPECT_EQ(p.group->listColorCell.size(), 1u);
  EXPECT_EQ(complete, 0);
}

TEST_F(PaintCells, AnEmptyPictureIsNeverCompleted) {
  Picture p = MakePicture(0);
  int complete = 0;
  // Subscribed before Init, so a completion raised inside Init would be counted too.
  p.group->eventCompleteBurstsColorCells.Subscribe([&] { ++complete; });
  p.group->Init({});
  Frames(3);
  EXPECT_EQ(complete, 0);
}

TEST_F(PaintCells, OnABridgeTheBlotTakesTheUnderBridgeSeries) {
  Picture p = MakePicture(1);
  p.group->Init(p.cells);
  model().IsBallOnBridge(true);
  // The two counters start far apart, so a blot that took its order from the wrong series would
  // show at once.
  model().current_order_color_paint = 700000;
  model().current_order_color_paint_save_under_bridge = 1500;

  p.group->BurstsColorCell(p.cells[0]);

  EXPECT_EQ(p.cells[0]->spriteRendererBoom->sortingOrder, 1500);
  // Here the burst uses up a number: the blot takes 1500 and the series moves on to 1501, while
  // the main counter stays put.
  EXPECT_EQ(model().current_order_color_paint_save_under_bridge, 1501);
  EXPECT_EQ(model().current_order_color_paint, 700000);
}

// The table raises the paint order before and after each burst: the blot covers the
// strokes drawn so far and the next strokes cover the blot.
TEST_F(PaintCells, RaisesAroundABurstPutTheBlotBetweenOldAndNewStrokes) {
  Picture p = MakePicture(1);
  p.group->Init(p.cells);
  auto* trail = engine::Node::Create("DrawLine")->AddComponent<DrawLine>();
  const int before = model().current_order_color_paint;

  trail->ActionOnEventUpperOrderPaint();
  p.group->BurstsColorCell(p.cells[0]);
  trail->ActionOnEventUpperOrderPaint();

  // With a counter of 10, the first raise gives 11, the blot takes 11 without advancing it, and
  // the second raise gives 12. Older strokes are at 10 or below and the next ones at 12.
  EXPECT_EQ(model().current_order_color_paint, before + 2);
  EXPECT_EQ(p.cells[0]->spriteRendererBoom->sortingOrder, before + 1);
}

TEST_F(PaintCells, CellStartSetsViewOrdersAndClaimsItsTrigger) {
  Picture p = MakePicture(1);
  // Init is not called here: one frame is enough for the cell to set itself up without its group.
  Frames(1);
  ColorCell* cell = p.cells[0];
  EXPECT_EQ(cell->detectionCollision->colorCell.Get(), cell);
  EXPECT_EQ(cell->viewNormal->GetComponent<engine::SpriteRenderer>()->sortingOrder,
            data().ordersLayers.ORDER_CELL_VIEW_NORMAL);
  EXPECT_EQ(cell->viewAction->GetComponent<engine::SpriteRenderer>()->sortingOrder,
            data().ordersLayers.ORDER_CELL_VIEW_ACTION);
}
