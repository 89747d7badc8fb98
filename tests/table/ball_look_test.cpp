// The ball's looks: the super-ball outline, the skin's material record, the start point's
// marker, and the highlight that keeps facing the viewer.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BallFlipperFixture.h"
#include "core/PaletteStyle.h"
#include "core/ModelsIndication.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "table/ball/BallLook.h"
#include "table/ball/BallMaterial.h"
#include "table/ball/BallPoint.h"
#include "support/LogCapture.h"

using namespace ball_flipper_test;

namespace {

// Both pointers stay null until a test or MakeSuperBallReady fills them. They do not own what they
// point to.
class BallLooks : public BallFlipperTable {
 protected:
  BallController* ball = nullptr;
  SpriteRenderer* outline = nullptr;

  BallController* MakeSuperBallReady() {
    ball = MakeBall({0, 0});
    Node* n = Node::Create("outline", ball->node());
    outline = n->AddComponent<SpriteRenderer>();
    // The outline starts transparent and disabled, so a test that later finds it enabled knows the
    // ball switched it on.
    outline->color.a = 0;
    outline->SetEnabled(false);
    ball->spriteOurLine = outline;
    return ball;
  }
};

}  // namespace

TEST_F(BallLooks, TheSuperBallOutlinePulsesAndFadesAwayWhenOff) {
  MakeSuperBallReady();
  Steps(1);
  ball->isSuperBall(true);
  EXPECT_TRUE(outline->enabled());
  // Each 2 s pass fades up to 0.5 in the first second and down to 0.1 in the next.
  std::vector<float> alpha;
  for (int i = 0; i < 200; ++i) {  // four seconds: two passes
    Steps(1);
    alpha.push_back(outline->color.a);
  }
  for (int pass = 0; pass < 2; ++pass) {
    // At 100 samples a pass, pass 0 covers samples 0 to 99 and pass 1 covers 100 to 199.
    const float top = *std::max_element(alpha.begin() + pass * 100, alpha.begin() + pass * 100 + 100);
    EXPECT_NEAR(top, 0.5f, 0.02f) << pass;
    // Sample 98 is taken 1.98 s into the pass. The last sample is avoided because it falls on the
    // boundary with the next pass.
    EXPECT_NEAR(alpha[pass * 100 + 98], 0.1f, 0.03f) << pass;  // near the end of the pass
  }
  ball->isSuperBall(false);
  EXPECT_FALSE(ball->isSuperBall());
  Seconds(0.3);
  EXPECT_NEAR(outline->color.a, 0.0f, 1e-4f);
  EXPECT_FALSE(outline->enabled());
  // Two seconds is a whole pass, so a pulse that was still running would end near 0.1, far outside
  // the tolerance.
  Seconds(2);  // the pulse does not come back
  EXPECT_NEAR(outline->color.a, 0.0f, 1e-4f);
}

TEST_F(BallLooks, SettingTheSameSuperBallValueRestartsNothing) {
  MakeSuperBallReady();
  Steps(1);
  ball->isSuperBall(true);
  // At 0.6 s the pulse is still in its rising second. Sampled after 1 s, the alpha would be
  // falling and the comparison below would fail even without a restart.
  Seconds(0.6);
  const float a = outline->color.a;
  ball->isSuperBall(true);
  Steps(1);
  EXPECT_GT(outline->color.a, a);  // still climbing towards 0.5, not restarted from 0
  ball->isSuperBall(false);
  // The repeated false must not keep the fade from finishing and disabling the renderer.
  ball->isSuperBall(false);
  Seconds(0.3);
  EXPECT_FALSE(outline->enabled());
}

TEST_F(BallLooks, ABallWithoutAnOutlineStillTakesTheFlag) {
  ball = MakeBall({0, 0});
  // The outline reference is left unset here, so both the setter and the frames that follow have
  // to cope without one.
  ball->isSuperBall(true);
  EXPECT_TRUE(ball->isSuperBall());
  Seconds(0.5);
  ball->isSuperBall(false);
  EXPECT_FALSE(ball->isSuperBall());
}

// In the neon style the left boost is the super ball: "use" turns the look on, and the
// boost made ready again for the next ball turns it off.
TEST_F(BallLooks, InNeonALeftBoostInUseMakesASuperBall) {
  ValuesIndication* boost = model().valueLeftBoost();
  ASSERT_NE(boost, nullptr);
  const std::size_t listeners = boost->eventUpdateIndication.SubscriberCount();
  model().current_style("neon");
  MakeSuperBallReady();
  Steps(1);
  EXPECT_EQ(boost->eventUpdateIndication.SubscriberCount(), listeners + 1);
  EXPECT_FALSE(ball->isSuperBall());
  boost->SetValue(std::string("notification"), 0);  // ready, not used yet
  EXPECT_FALSE(ball->isSuperBall());
  boost->SetValue(std::string("use"), 0);
  EXPECT_TRUE(ball->isSuperBall());
  EXPECT_TRUE(outline->enabled());
  boost->SetValue(std::string(), 0);
  EXPECT_FALSE(ball->isSuperBall());
  // The ball stops listening when it goes.
  ball->node()->Destroy();
  Steps(1);
  EXPECT_EQ(boost->eventUpdateIndication.SubscriberCount(), listeners);
  boost->SetValue(std::string("wait"), 0);
  boost->SetValue(std::string("use"), 0);
}

TEST_F(BallLooks, OutsideNeonTheLeftBoostLeavesTheLookAlone) {
  ValuesIndication* boost = model().valueLeftBoost();
  ASSERT_NE(boost, nullptr);
  model().current_style("wood");
  MakeSuperBallReady();
  Steps(1);
  boost->SetValue(std::string("use"), 0);  // the slow motion, not a super ball
  EXPECT_FALSE(ball->isSuperBall());
}

TEST(BallMaterialRecord, ReadsColoursAndReportsBadOnesByFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "blotball-ballmaterial";
  std::filesystem::create_directories(dir / "balls_materials");
  {
    std::ofstream(dir / "balls_materials" / "Ball_1.json")
        << R"({"baseColor": "#FF0000", "patternColor": [0, 0, 1], "superColor": [0, 1, 0, 0.5]})";
    std::ofstream(dir / "balls_materials" / "Ball_2.json") << R"({"baseColor": 12})";
    std::ofstream(dir / "balls_materials" / "Ball_3.json") << R"([1, 2)";
  }
  Resources store;
  store.SetRoot(dir.string());
  RegisterBallMaterialLoader(store);
  std::vector<std::string> errors;
  test_support::LogCapture errorsLog(engine::LogLevel::Error);
  auto good = store.Load<BallMaterial>("balls_materials/Ball_1");
  auto bad = store.Load<BallMaterial>("balls_materials/Ball_2");
  auto broken = store.Load<BallMaterial>("balls_materials/Ball_3");
  errors = errorsLog.Texts();
  ASSERT_TRUE(good);
  EXPECT_EQ(good->baseColor, Color(1, 0, 0, 1));
  EXPECT_EQ(good->patternColor, Color(0, 0, 1, 1));
  EXPECT_EQ(good->superColor, Color(0, 1, 0, 0.5f));
  ASSERT_TRUE(bad);  // the rest of a record with one bad field still loads
  EXPECT_EQ(bad->baseColor, BallMaterial{}.baseColor);
  EXPECT_FALSE(broken);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Ball_2"), std::string::npos);
  EXPECT_NE(errors[0].find("baseColor"), std::string::npos);
  EXPECT_NE(errors[1].find("Ball_3"), std::string::npos);

  BallView view;
  view.paint[0] = {Color(0, 1, 0, 1), 1.0f};
  good->ApplyTo(view);
  EXPECT_EQ(view.baseColor, Color(1, 0, 0, 1));
  EXPECT_EQ(view.paint[0].strength, 0.0f);  // a fresh look carries no paint
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

TEST_F(BallLooks, TheStartPointSitsBelowItsOwnerAndFadesItsMarker) {
  auto palette = std::make_shared<PaletteStyle>();
  // An empty sprite is enough, because the test only compares which object the marker points to.
  palette->ballPointView = std::make_shared<Sprite>();
  model().style = palette;
  Node* table = Node::Create("table");
  table->SetPosition({1, 2, 0});
  Node* n = Node::Create("BallPoint", table);
  auto* point = n->AddComponent<BallPoint>();
  point->Init(table);
  // The owner is at y = 2, so the point lands at 0.581 in world space.
  EXPECT_NEAR(n->position().y, 2 - 1.419f, 1e-5f);
  SpriteRenderer* marker = point->spriteRendererView.Get();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->node()->name(), "spriteRendererView");
  EXPECT_EQ(marker->sprite, palette->ballPointView);  // the style's start-point picture
  EXPECT_EQ(marker->sortingOrder, data().ordersLayers.ORDER_BACKGROUND_BALL_POINT_VIEW);
  EXPECT_NEAR(marker->node()->localScale().x, 0.155f, 1e-6f);
  EXPECT_EQ(marker->color.a, 0.0f);
  point->IsShow(true);
  Seconds(0.5);
  EXPECT_NEAR(marker->color.a, 1.0f, 1e-4f);
  point->IsShow(false);
  Seconds(0.2);
  // The fade-out is reversed before it is known to be over. If it kept running beside the new
  // fade, the alpha could miss 1.
  point->IsShow(true);  // turned round halfway
  Seconds(0.5);
  EXPECT_NEAR(marker->color.a, 1.0f, 1e-4f);
}

TEST_F(BallLooks, TheHighlightKeepsFacingTheViewerWhileTheBallSpins) {
  physics().SetGravity({0, 0});
  ball = MakeBall({0, 0});
  // As a child of the spinning view, the highlight would turn with it unless BallLook counters the
  // rotation.
  Node* highlight = Node::Create("highlight", ball->trans3DView.Get());
  highlight->AddComponent<BallLook>();
  ball->IsEnableGravitation(true);
  ball->thisBody->SetVelocity({2, 1});
  Steps(5);
  const Quat q = highlight->rotation();
  // A quaternion and its negative are the same rotation, so w near 1 or -1 both mean unturned in
  // world space.
  EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-4f);
  // Without this check the test would also pass if the view never spun.
  EXPECT_GT(std::fabs(ball->trans3DView->rotation().w - 1.0f), 1e-4f);  // the view itself turned
}
