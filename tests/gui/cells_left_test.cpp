// Help with the last cells: while the ball is in play the heads-up display says how many
// cells are left and follows each burst; when the picture is complete the badge goes
// and the paint trails fade, so the finished picture reads cleanly.
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "gui/TLabel.h"
#include "gui/TLabelLocalize.h"
#include "gui/layers/GUI_CellsLeft.h"
#include "input/InputControl.h"
#include "table/Level.h"
#include "table/cells/ColorCellGroup.h"
#include "table/trail/DrawLine.h"

namespace {

using gui_test::MenuSceneTest;

TEST_F(MenuSceneTest, TheHudCountsTheCellsLeftAndTheTrailsFadeWhenThePictureIsDone) {
  model().current_style("wood");
  model().current_level("1");
  ASSERT_TRUE(scenes().LoadScene("GAME_SCENE"));
  Frames(5);
  GameManager* gm = FindGameManager(world());
  ASSERT_TRUE(gm && gm->level && gm->inputControl);
  auto* badge = world().FindFirst<GUI_CellsLeft>();
  ASSERT_TRUE(badge && badge->group && badge->label);
  engine::Text* text = badge->label->node()->GetComponent<engine::Text>();
  ASSERT_TRUE(text);
  ColorCellGroup* cells = world().FindFirst<ColorCellGroup>();
  ASSERT_TRUE(cells);
  ASSERT_GT(cells->listColorCell.size(), 2u);
  EXPECT_EQ(badge->group->alpha, 0.0f) << "hidden before the launch";

  gm->inputControl->EventJoystick({0, 1}, 0.8f);
  Frames(30);
  EXPECT_EQ(badge->group->alpha, 1.0f) << "shown while the ball is in play";
  const auto expect = [&](std::size_t n) { return "Cells left: " + std::to_string(n); };
  EXPECT_EQ(text->text, expect(cells->listColorCell.size()));
  for (int burst = 0; burst < 2; ++burst) {
    cells->BurstsColorCell(cells->listColorCell.front());
    Frames(2);
    EXPECT_EQ(text->text, expect(cells->listColorCell.size())) << "after burst " << burst + 1;
  }
  TLabelLocalize::Instance()->Language(::Language::RU);
  Frames(2);
  EXPECT_EQ(text->text, "Осталось клеток: " + std::to_string(cells->listColorCell.size()));
  TLabelLocalize::Instance()->Language(::Language::EN);

  // A stroke of paint on the table, then the picture completes.
  DrawLine* trail = gm->level->drawLine.Get();
  ASSERT_TRUE(trail);
  auto* stroke = engine::Node::Create("stroke", trail->node())->AddComponent<engine::LineRenderer>();
  stroke->SetColors(engine::Color(1, 0, 0, 1), engine::Color(1, 0, 0, 1));
  trail->lines.emplace_back(stroke);
  gm->level->eventGameOver.Invoke(true);
  Frames(60);
  EXPECT_EQ(stroke->startColor.a, 0.0f) << "the trail faded";
  EXPECT_EQ(stroke->endColor.a, 0.0f);
  EXPECT_EQ(stroke->startColor.r, 1.0f) << "in its own colour";
  EXPECT_EQ(badge->group->alpha, 0.0f) << "no count over the finished picture";
}

}  // namespace
