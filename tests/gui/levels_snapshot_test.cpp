// The level menu drawn: open and locked buttons of a style laid out in the menu's grid,
// with the shipped base pictures on their faces (BLOTBALL_GUI_SNAPSHOT_DIR keeps a PNG).
#include <cstdlib>
#include <fstream>

#include "LevelsTestSupport.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

using namespace levels_test;

namespace {

class LevelsSnapshotTest : public LevelsTest {
 protected:
  void SetUp() override {
    LevelsTest::SetUp();
    engine::RendererOptions o;
    o.backend = engine::RenderBackend::Software;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    renderer = engine::Renderer::Create(o);
    engine::Screen::Of(world()).SetSize(540, 960);
    ASSERT_TRUE(renderer);
  }
  void TearDown() override {
    renderer.reset();
    LevelsTest::TearDown();
  }
  engine::Image Draw(const std::string& name) {
    renderer->BeginFrame(engine::Color(0.0f, 0.0f, 0.0f, 1));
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
  // Share of pixels in a box (fractions of the picture, top-left origin) that are not black.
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

TEST_F(LevelsSnapshotTest, ButtonsFillTheGridRowByRow) {
  for (const char* style : {"wood", "steam", "neon"}) {
    std::vector<std::string> s = FirstOpen();
    s[1] = "open";
    SetLevels(style, s, {3, 1});
    ObjectLoader* loader = ObjectLoader::Q();
    for (int i = 0; i < 21; ++i) {
      const std::string level = ObjectLoader::LevelNameOfEntry(i);
      loader->spritesLevelProgress[ObjectLoader::Key(style, level)] =
          engine::Resources::Get().LoadOptional<engine::Sprite>(ObjectLoader::PathBaseProgress(style, level));
    }
    MenuLevels* menu = BuildMenu(style);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->listButtonSelectLevels.size(), 21u);
    Run(0.3);
    const engine::Image img = Draw(std::string("levels_") + style);
    // 4 columns, 6 rows under the title: the first row is full, the last holds one button.
    EXPECT_GT(Covered(img, 0.05, 0.1, 0.95, 0.2), 0.5) << style << ": the first row";
    EXPECT_GT(Covered(img, 0.07, 0.74, 0.23, 0.82), 0.3) << style << ": the boss in the last row";
    EXPECT_LT(Covered(img, 0.3, 0.74, 0.95, 0.82), 0.05) << style << ": nothing beside the boss";
    EXPECT_LT(Covered(img, 0.0, 0.86, 1.0, 1.0), 0.05) << style << ": nothing below the grid";
    menu->node()->Destroy();
    Frame();
  }
}

}  // namespace
