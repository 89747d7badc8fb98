// The orthographic camera: mapping, fit to a design rect, the main camera.
#include "render_fixture.h"
#include "support/ParamName.h"

using namespace rendertest;

namespace {

struct Aspect {
  const char* name;
  int width, height;
};

class CameraFit : public RenderFixture, public ::testing::WithParamInterface<Aspect> {
 protected:
  // Replaces the fixture's usual setup, so that the picture is made in the size of the case.
  void SetUp() override { Make(GetParam().width, GetParam().height); }
};

// A portrait table, 9 × 16 units, with coloured corner markers just inside.
TEST_P(CameraFit, DesignRectStaysWhollyVisibleAndFillsOneAxis) {
  // The rect is given by its centre and full size, so it reaches 4.5 to each side of x = 1 and 8
  // above and below y = 2.
  camera->fitRect = engine::WorldRect{{1, 2}, {9, 16}};
  camera->node()->SetPosition({1, 2, -10});
  // The markers are 0.5 wide; moving their centres in by 0.25 puts their outer edges exactly on
  // the rect's border.
  const float hx = 4.5f - 0.25f, hy = 8 - 0.25f;
  AddSprite("tl", 0.5f, kRed, {1 - hx, 2 + hy});
  AddSprite("tr", 0.5f, kGreen, {1 + hx, 2 + hy});
  AddSprite("br", 0.5f, kBlue, {1 + hx, 2 - hy});
  AddSprite("bl", 0.5f, kWhite, {1 - hx, 2 - hy});
  Draw();
  EXPECT_COLOR(At(1 - hx, 2 + hy), kRed);
  EXPECT_COLOR(At(1 + hx, 2 + hy), kGreen);
  EXPECT_COLOR(At(1 + hx, 2 - hy), kBlue);
  EXPECT_COLOR(At(1 - hx, 2 - hy), kWhite);
  // Corners of the rect map inside the picture, and the rect spans one axis fully.
  const engine::Vec2 a = camera->WorldToScreen({1 - 4.5f, 2 + 8, 0}, width, height);
  const engine::Vec2 b = camera->WorldToScreen({1 + 4.5f, 2 - 8, 0}, width, height);
  // Screen y grows downwards, so the upper left corner has the smaller values. The small margins
  // allow for rounding.
  EXPECT_GE(a.x, -0.01f);
  EXPECT_GE(a.y, -0.01f);
  EXPECT_LE(b.x, width + 0.01f);
  EXPECT_LE(b.y, height + 0.01f);
  // At 90 by 195 the width is the tight axis: 90 / 9 = 10 pixels per unit, so the rect takes 160
  // of the 195 rows. At 192 by 108 the height is, with 108 / 16 = 6.75 pixels per unit.
  const bool fillsWidth = std::abs(b.x - a.x - width) < 0.5f;
  const bool fillsHeight = std::abs(b.y - a.y - height) < 0.5f;
  EXPECT_TRUE(fillsWidth || fillsHeight);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraFit,
                         ::testing::Values(Aspect{"tall_phone", 90, 195}, Aspect{"design_portrait", 108, 192},
                                           Aspect{"landscape", 192, 108}, Aspect{"square", 120, 120}),
                         test_support::ParamName());

TEST(CameraFitSize, ChoosesTheTighterAxis) {
  const engine::WorldRect r{{0, 0}, {9, 16}};
  // The size is half the visible height. Here both axes ask for the same: 16 / 2 = 8 and 4.5 /
  // 0.5625 = 8.
  EXPECT_FLOAT_EQ(engine::Camera::FitSize(r, {0, 0}, 9.0f / 16.0f), 8.0f);  // exact fit
  EXPECT_FLOAT_EQ(engine::Camera::FitSize(r, {0, 0}, 16.0f / 9.0f), 8.0f);  // height limits
  EXPECT_FLOAT_EQ(engine::Camera::FitSize(r, {0, 0}, 0.25f), 18.0f);        // width limits: 4.5 / 0.25
  // With the camera 1 above the centre, the rect's lower edge is 8 + 1 = 9 away, and the farther
  // edge decides.
  EXPECT_FLOAT_EQ(engine::Camera::FitSize(r, {0, 1}, 16.0f / 9.0f), 9.0f);  // off-centre camera
  EXPECT_GT(engine::Camera::FitSize(r, {0, 0}, 0.0f), 0.0f);                // bad aspect: still a size
}

TEST_F(RenderFixture, ScreenAndWorldRoundTripWithRoll) {
  camera->node()->SetPosition({3, -2, 0});
  camera->node()->SetEulerAngles({0, 0, 30});
  camera->orthographicSize = 7;
  const engine::Vec3 w{4.5f, 1.25f, 0};
  const engine::Vec2 s = camera->WorldToScreen(w, 100, 100);
  // A mapping with matching errors both ways would still come back to its start, so the check of
  // the centre below ties it to a known pixel.
  const engine::Vec3 back = camera->ScreenToWorld(s, 100, 100);
  EXPECT_NEAR(back.x, w.x, 1e-4);
  EXPECT_NEAR(back.y, w.y, 1e-4);
  // The camera's own position is the centre of the picture.
  const engine::Vec2 c = camera->WorldToScreen({3, -2, 0}, 100, 100);
  EXPECT_NEAR(c.x, 50, 1e-3);
  EXPECT_NEAR(c.y, 50, 1e-3);
}

TEST_F(RenderFixture, WorldYUpIsScreenUp) {
  AddSprite("up", 1, kRed, {0, 3});
  Draw();
  EXPECT_COLOR(Pixel(50, 20), kRed);  // 3 units up = 30 pixels above the centre
  // The same distance below the centre must be empty, which rules out a picture drawn upside down.
  EXPECT_COLOR(Pixel(50, 80), kBlack);
}

TEST(CameraMain, TaggedCameraWinsThenLowestDepth) {
  engine::World w;
  w.CreateScene("s");
  auto* a = w.CreateWith<engine::Camera>("a");
  auto* b = w.CreateWith<engine::Camera>("b");
  a->depth = 5;
  b->depth = 1;
  // Neither camera is tagged yet, so the lower depth wins, 1 before 5.
  EXPECT_EQ(engine::Camera::Main(w), b);
  a->node()->SetTag("MainCamera");
  EXPECT_EQ(engine::Camera::Main(w), a);
  // A camera that is switched off is passed over even though it has the tag.
  a->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(w), b);
  b->node()->SetActive(false);
  // With one component disabled and the other's node inactive there is no camera to choose, and
  // the answer is null.
  EXPECT_EQ(engine::Camera::Main(w), nullptr);
}

}  // namespace
