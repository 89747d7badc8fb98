// Draws the ball shop and the achievements window into off-screen pictures: the item
// grid and the list rows cover the panel where their layout puts them. The pictures are
// written as PNG files when BLOTBALL_GUI_SNAPSHOT_DIR names a folder (to look at them).
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "achievements/AchievementsManager.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "gui/TLabelLocalize.h"
#include "gui/UiSnapshot.h"

namespace {

class ShopSnapshotTest : public gui_test::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    renderer = gui_test::MakeSnapshotRenderer(world());
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    renderer.reset();
    ShopTest::TearDown();
  }
  engine::Image Draw(const std::string& name) { return gui_test::DrawOnBackdrop(world(), *renderer, name); }
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    return gui_test::CoveredOnBackdrop(img, x0, y0, x1, y1);
  }
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ShopSnapshotTest, ShopShowsEveryBallInItsGrid) {
  model().SelectBall(0);
  Balls()->SetValue(std::string("process_reward"), 3);
  GUIWindow_Shop* shop = OpenShop();
  ASSERT_TRUE(shop);
  Balls()->SetValue(std::string("process_reward"), 2);  // a video running now
  Run(1.2);
  const engine::Image img = Draw("shop");
  EXPECT_GT(Covered(img, 0.1, 0.2, 0.9, 0.8), 0.9) << "the panel with its items";
  CloseShop();
  TLabelLocalize::Instance()->Language(Language::RU);
  ASSERT_TRUE(OpenShop());
  Run(0.3);
  Draw("shop_ru");
}

TEST_F(ShopSnapshotTest, AchievementsWindowListsItsRows) {
  AchievementsManager* m = AchievementsManager::Q();
  ASSERT_TRUE(m);
  AchievementsManager::AddLevel("base_3_win3stars", 3);
  AchievementsManager::SetLevel("secret_3_market", 1);
  WindowGUI* w = GUILoader::Q()->GetWindow(windows().WINDOW_ACHIEV);
  ASSERT_TRUE(w);
  Library::SetParentPrototype(w->node(), canvas()->node());
  w->SetRect();
  Run(0.3);
  const engine::Image img = Draw("achievements");
  EXPECT_GT(Covered(img, 0.1, 0.2, 0.9, 0.8), 0.9);
  GUILoader::Q()->HideWindow(windows().WINDOW_ACHIEV);
  Frame();
  TLabelLocalize::Instance()->Language(Language::RU);
  w = GUILoader::Q()->GetWindow(windows().WINDOW_ACHIEV);
  Library::SetParentPrototype(w->node(), canvas()->node());
  w->SetRect();
  Run(0.3);
  Draw("achievements_ru");
}

}  // namespace
