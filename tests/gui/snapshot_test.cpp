// Draws the GUI resources into an off-screen picture: checks that the top bar, a dialog
// and the in-game buttons cover the places their layout gives them, and writes the
// pictures as PNG files when BLOTBALL_GUI_SNAPSHOT_DIR names a folder (to look at them).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "core/Library.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "gui/ButtonGameMenu.h"
#include "gui/GUILoader.h"
#include "gui/GUI_Loader.h"
#include "gui/GUI_TopBox.h"
#include "gui/TLabelLocalize.h"
#include "gui/WindowGUI.h"
#include "gui/GUI_Window_Dialog.h"
#include "engine/ui/Text.h"
#include "gui/UiSnapshot.h"

namespace {

// Gives each test a fresh off-screen renderer over the test world. Tests build GUI nodes on the
// canvas, let time run, then Draw a picture and measure how much of an area is covered.
class SnapshotTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    UseSize(540, 960);
    // UseSize does not check its result, so the check is made here; a fatal failure in SetUp keeps
    // the test body from running with a null renderer.
    ASSERT_TRUE(renderer);
  }
  // A software target of the given size (a phone screen at half its pixels).
  void UseSize(int w, int h) { renderer = gui_test::MakeSnapshotRenderer(world(), w, h); }
  void TearDown() override {
    // The renderer was made from world(), so it goes before the base class takes down what it was
    // built on.
    renderer.reset();
    GuiTest::TearDown();
  }

  engine::Image Draw(const std::string& name) { return gui_test::DrawOnBackdrop(world(), *renderer, name); }
  // The corners are fractions of the picture with y counted from the top, which is why the bar is
  // looked for at y 0 to 0.06. The result is a share from 0 to 1.
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    return gui_test::CoveredOnBackdrop(img, x0, y0, x1, y1);
  }

  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(SnapshotTest, TopBarDialogAndMenuButtonsDrawWhereTheirLayoutPutsThem) {
  // The styles share one world, so each pass has to remove its bar, dialog and buttons before the
  // next one is drawn.
  for (const char* style : {"wood", "steam", "neon"}) {
    model().current_style(style);
    model().typeScreenCurrent(screens().SCREEN_SELECT_LEVELS);
    GUILoader* loader = GUILoader::Q();
    GUI_TopBox* bar = loader->Load_GUI_TopBox(style);
    ASSERT_TRUE(bar) << style;
    Library::SetParentPrototype(bar->node(), canvas()->node());
    bar->IsShowFast(true);
    Value(ind().INDICATION_COIN)->SetValue(1250);
    Value(ind().INDICATION_BUTTON_SHOP)->SetValue("notification");

    WindowGUI* w = loader->GetWindow(windows().WINDOW_NO_COIN);
    ASSERT_TRUE(w);
    Library::SetParentPrototype(w->node(), canvas()->node());
    w->SetRect();
    ButtonGameMenu* left = loader->GetMenuGameButton(buttons().BUTTON_BOOST_LEFT);
    ButtonGameMenu* right = loader->GetMenuGameButton(buttons().BUTTON_BOOST_RIGHT);
    ASSERT_TRUE(left && right) << style;
    // The buttons are placed by hand, mirrored about the middle; the areas measured below mirror
    // each other in the same way, 0.08 to 0.2 on the left and 0.8 to 0.92 on the right.
    for (auto [b, x] : {std::pair{left, -395.5f}, std::pair{right, 395.5f}}) {
      b->node()->SetParent(canvas()->node());
      engine::EnsureRect(b->node())->SetAnchoredPosition({x, 263});
      b->node()->SetLocalScale(engine::Vec3(1));
    }
    Run(0.5);
    const engine::Image img = Draw(std::string("gui_") + style);
    EXPECT_GT(Covered(img, 0.02, 0.0, 0.98, 0.06), 0.9) << style << ": the bar spans the top";
    // The one upper limit here: if something covered the whole picture, the other checks would
    // still pass and only this one would fail.
    EXPECT_LT(Covered(img, 0.02, 0.09, 0.1, 0.2), 0.05) << style << ": nothing below the bar at the left edge";
    EXPECT_GT(Covered(img, 0.2, 0.4, 0.8, 0.6), 0.9) << style << ": the dialog panel in the middle";
    // A lower limit than for the bar and the panel, as a button need not fill the area it is
    // looked for in.
    EXPECT_GT(Covered(img, 0.08, 0.78, 0.2, 0.86), 0.3) << style << ": the left boost button";
    EXPECT_GT(Covered(img, 0.8, 0.78, 0.92, 0.86), 0.3) << style << ": the right boost button";

    bar->node()->Destroy();
    loader->HideWindow(windows().WINDOW_NO_COIN);
    left->node()->Destroy();
    right->node()->Destroy();
    Frame();
  }
}

TEST_F(SnapshotTest, RussianDialogAndLoadingOverlay) {
  TLabelLocalize::Instance()->Language(Language::RU);
  model().typeScreenCurrent(screens().SCREEN_WINDOW_WIN);
  WindowGUI* w = GUILoader::Q()->GetWindow(windows().WINDOW_YOU_WIN);
  ASSERT_TRUE(w);
  Library::SetParentPrototype(w->node(), canvas()->node());
  w->SetRect();
  auto* dialog = dynamic_cast<GUI_Window_Dialog*>(w);
  ASSERT_TRUE(dialog && dialog->valueCoin && dialog->valueCrystal);
  dialog->valueCoin->text = "340";
  dialog->valueCrystal->text = "2";
  // Three stars of which one is new: the first two show at once and the third only starts after
  // 0.7 s, so the 1.5 s run below lets it finish before the picture is taken.
  dialog->ShowStarsWin(3, 1);
  Run(1.5);
  const engine::Image win = Draw("gui_win_ru");
  EXPECT_GT(Covered(win, 0.2, 0.4, 0.8, 0.6), 0.9);
  GUILoader::Q()->HideWindow(windows().WINDOW_YOU_WIN);

  WindowGUI* rate = GUILoader::Q()->GetWindow(windows().WINDOW_RATE);
  ASSERT_TRUE(rate);
  Library::SetParentPrototype(rate->node(), canvas()->node());
  rate->SetRect();
  Run(0.2);
  // Only drawn, not measured; the picture is there to be looked at.
  Draw("gui_rate_ru");
  GUILoader::Q()->HideWindow(windows().WINDOW_RATE);

  engine::Node* overlay = Build("GUI/GUI_Loader");
  ASSERT_TRUE(overlay);
  // The overlay has a canvas of its own, so it is taken off the test's canvas and drawn as a root.
  overlay->SetParent(nullptr);
  GUI_Loader* loader = overlay->GetComponent<GUI_Loader>();
  ASSERT_TRUE(loader);
  loader->IsShow(true);
  loader->SetValue(0.45f);
  Run(0.1);
  const engine::Image img = Draw("gui_loading_ru");
  EXPECT_GT(Covered(img, 0.0, 0.0, 1.0, 0.3), 0.9) << "the overlay covers the screen";
}

// A taller phone (9 : 19.5): the bar stays at the top, the in-game buttons at the bottom
// corners and the dialog in the middle.
TEST_F(SnapshotTest, GameplayScreenOnATallPhone) {
  // Replaces the renderer that SetUp made, so the null check has to be repeated.
  UseSize(540, 1170);
  ASSERT_TRUE(renderer);
  model().current_style("neon");
  model().current_level("4");
  model().typeScreenCurrent(screens().SCREEN_GAMEPLAY);
  Value(ind().INDICATION_SCORE)->SetValue(1840);
  GUILoader* loader = GUILoader::Q();
  GUI_TopBox* bar = loader->Load_GUI_TopBox("neon");
  ASSERT_TRUE(bar);
  Library::SetParentPrototype(bar->node(), canvas()->node());
  bar->IsShowFast(true);
  for (auto [kind, x] : {std::pair{buttons().BUTTON_BOOST_LEFT, -395.5f}, std::pair{buttons().BUTTON_SHOP, 395.5f}}) {
    ButtonGameMenu* b = loader->GetMenuGameButton(kind);
    ASSERT_TRUE(b);
    b->node()->SetParent(canvas()->node());
    engine::EnsureRect(b->node())->SetAnchoredPosition({x, 263});
  }
  WindowGUI* w = loader->GetWindow(windows().WINDOW_YOU_LOSE);
  ASSERT_TRUE(w);
  Library::SetParentPrototype(w->node(), canvas()->node());
  w->SetRect();
  Run(0.5);
  const engine::Image img = Draw("gui_gameplay_tall");
  // The bar keeps its height while the picture grows: 0.06 of 960 pixels and 0.05 of 1170 are both
  // about 58 pixels.
  EXPECT_GT(Covered(img, 0.02, 0.0, 0.98, 0.05), 0.9) << "the bar spans the top";
  EXPECT_GT(Covered(img, 0.2, 0.45, 0.8, 0.55), 0.9) << "the dialog in the middle";
  // The button keeps its distance from the bottom edge, which is a smaller share of a taller
  // picture, so the area moves down from 0.78-0.86 to 0.83-0.9.
  EXPECT_GT(Covered(img, 0.08, 0.83, 0.2, 0.9), 0.3) << "the left button near the bottom";
}

}  // namespace
