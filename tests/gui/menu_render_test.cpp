// The menu scene drawn: the style cards, then a style's level grid with its top bar,
// and a dialog over the dimmed level menu, all inside a portrait screen.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace {

class MenuRenderTest : public gui_test::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    engine::RendererOptions o;
    o.backend = engine::RenderBackend::Software;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    renderer = engine::Renderer::Create(o);
    engine::Screen::Of(world()).SetSize(540, 960);
  }
  void TearDown() override {
    renderer.reset();
    MenuSceneTest::TearDown();
  }
  engine::Image Draw(const std::string& name) {
    renderer->BeginFrame(engine::Color(0, 0, 0, 1));
    world().Service<engine::UISystem>().Draw(*renderer);
    renderer->Flush();
    engine::Image img;
    EXPECT_TRUE(renderer->ReadPixels(img.rgba, img.width, img.height));
    if (const char* dir = std::getenv("BLOTBALL_GUI_SNAPSHOT_DIR")) {
      const auto png = engine::EncodePng(img);
      std::ofstream(std::string(dir) + "/" + name + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return img;
  }
  // Share of pixels in a box (fractions of the picture) that are not black.
  static double Covered(const engine::Image& img, double x0, double y0, double x1, double y1) {
    int n = 0, hit = 0;
    for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y)
      for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
        const std::uint8_t* p = &img.rgba[(y * img.width + x) * 4];
        ++n;
        hit += p[0] + p[1] + p[2] > 30;
      }
    return n ? double(hit) / n : 0;
  }
  std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(MenuRenderTest, StyleCardsThenLevelGridFillTheScreen) {
  ASSERT_TRUE(renderer);
  OpenMenu();
  Frames(5);
  engine::Image styles = Draw("menu_styles");
  EXPECT_GT(Covered(styles, 0.2, 0.2, 0.8, 0.8), 0.5) << "the style cards and the background";
  Button("wood")->EventClick();
  Settle();
  Frames(40);  // the level buttons are made one a frame
  engine::Image levels = Draw("menu_levels_wood");
  EXPECT_GT(Covered(levels, 0.05, 0.15, 0.95, 0.85), 0.5) << "the level grid";
  SetCoins(100000);
  PressNamed("7");
  Frames(30);
  Draw("menu_unlock_dialog");
  EXPECT_EQ(Dialog(), windows().WINDOW_UNLOCK_LEVEL);
}

}  // namespace
