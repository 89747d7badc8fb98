/*
 * Draws the UI with a headless software renderer and reads the pixels back, and checks text
 * rendering, wrapping and caching directly through Text and TextRasterizer. The fixture gives the
 * screen and the target the same size, so a canvas without a scaler has one unit per pixel. Frame
 * clears, draws, flushes and reads in that order, and At and LitPixels index the result. The
 * renderer can be null when it could not be created, so the tests that need pixels check it before
 * drawing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UITestWorld.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Draws the UI into a small software target (no display needed).
class UIDrawingTest : public uitest::UITest {
 protected:
  UIDrawingTest() {
    // The screen must match the render target, because At and the expected positions both count in
    // kW by kH pixels.
    Screen::Of(world).SetSize(kW, kH);
    RendererOptions o;
    o.backend = RenderBackend::Software;
    o.headless = true;
    o.width = kW;
    o.height = kH;
    renderer = Renderer::Create(o);
  }

  // Pixels of one frame: R,G,B,A per pixel.
  std::vector<std::uint8_t> Frame() {
    // Clearing to black means that every lit pixel comes from the UI.
    renderer->BeginFrame(Color::Black());
    ui().Draw(*renderer);
    renderer->Flush();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->ReadPixels(px, w, h));
    EXPECT_EQ(w, kW);
    return px;
  }
  // Pixels lie row by row, four bytes each: (135, 240) starts at byte (240 * 270 + 135) * 4 =
  // 259740. There is no range check, so callers keep x below kW and y below kH.
  static const std::uint8_t* At(const std::vector<std::uint8_t>& px, int x, int y) { return &px[(y * kW + x) * 4]; }
  // The upper bounds are exclusive. Alpha is not looked at, so an opaque black background counts
  // as unlit.
  static int LitPixels(const std::vector<std::uint8_t>& px, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(px, x, y)[0] > 60 || At(px, x, y)[1] > 60 || At(px, x, y)[2] > 60) ++n;
    return n;
  }

  static constexpr int kW = 270, kH = 480;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(UIDrawingTest, CyrillicTextRendersIntoTheSoftwareTarget) {
  ASSERT_TRUE(renderer) << "software renderer unavailable";
  Canvas* canvas = MakeCanvas("canvas");
  auto* rt = MakeRect("label", canvas->node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* text = rt->node()->AddComponent<Text>();
  text->text = "Привет, мир! Ёжик";
  text->fontSize = 28;
  text->alignment = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 0.2f);

  auto tex = text->RenderTexture(1);
  ASSERT_TRUE(tex);
  int opaque = 0;
  // Starts at byte 3 and steps by 4 to visit only alpha; each comparison adds 1 or 0.
  for (std::size_t i = 3; i < tex->pixels().size(); i += 4) opaque += tex->pixels()[i] > 128;
  EXPECT_GT(opaque, 100);

  const auto px = Frame();
  // The text may only light the 80 rows around the middle, y 200 to 279, while the check below
  // wants the top 60 rows black.
  EXPECT_GT(LitPixels(px, 0, kH / 2 - 40, kW, kH / 2 + 40), 200);
  EXPECT_EQ(LitPixels(px, 0, 0, kW, 60), 0) << "middle-centred text stays in the middle";
}

TEST_F(UIDrawingTest, CanvasesDrawInOrderAndGroupsFade) {
  ASSERT_TRUE(renderer);
  // The higher canvas is created first, so creation order alone would put it underneath.
  Canvas* high = MakeCanvas("high", 2);
  Canvas* low = MakeCanvas("low", 1);
  UIImage* red = MakeImage("red", high->node(), {0, 0}, {100, 100});
  red->color = Color(1, 0, 0);
  UIImage* blue = MakeImage("blue", low->node(), {0, 0}, {200, 200});
  blue->color = Color(0, 0, 1);

  auto px = Frame();
  EXPECT_GT(At(px, kW / 2, kH / 2)[0], 200) << "the higher canvas is drawn over the lower one";
  // 80 pixels right of the centre is past the red square's edge at 50 but within the blue one's at
  // 100.
  EXPECT_GT(At(px, kW / 2 + 80, kH / 2)[2], 200) << "the lower canvas shows around it";

  auto* g = red->node()->AddComponent<CanvasGroup>();
  g->alpha = 0;
  px = Frame();
  EXPECT_GT(At(px, kW / 2, kH / 2)[2], 200) << "a transparent group hides the red square";

  g->alpha = 0.5f;
  px = Frame();
  // Half red over blue leaves about 255 * 0.5 = 127.5 in each channel; the tolerance covers
  // rounding in the blend.
  EXPECT_NEAR(At(px, kW / 2, kH / 2)[0], 128, 10);
  EXPECT_NEAR(At(px, kW / 2, kH / 2)[2], 128, 10);
}

TEST_F(UIDrawingTest, TheRenderServiceDrawsTheUIAfterTheWorld) {
  ASSERT_TRUE(renderer);
  Canvas* canvas = MakeCanvas("canvas");
  MakeImage("white", canvas->node(), {0, 0}, {50, 50});
  std::vector<std::string> order;
  auto& rs = world.Service<RenderService>();
  // The service gets a plain pointer while the fixture keeps ownership, so it has to be taken back
  // at the end of the test.
  rs.SetRenderer(renderer.get());
  rs.presentOnRender = false;
  rs.AddLayer(RenderService::kWorldLayerOrder, [&](Renderer&) { order.push_back("world"); });
  // Layers run by ascending order, so one above the UI's layer is called right after the UI has
  // been drawn.
  rs.AddLayer(UISystem::kRenderLayerOrder + 1, [&](Renderer& r) {
    order.push_back("after ui");
    std::vector<std::uint8_t> px;
    int w, h;
    r.Flush();
    // A failed ASSERT returns only from this lambda, so the test still goes on to detach the
    // renderer.
    ASSERT_TRUE(r.ReadPixels(px, w, h));
    EXPECT_GT(At(px, kW / 2, kH / 2)[0], 200) << "the UI was drawn by now";
  });
  world.Tick(1.0 / 60);
  EXPECT_EQ(order, (std::vector<std::string>{"world", "after ui"}));
  // The fixture's renderer is destroyed before the base class's members, so the service must let
  // go of it here.
  rs.SetRenderer(nullptr);
}

TEST_F(UIDrawingTest, TextTexturesAreCachedAndRenderedAgainOnlyOnChange) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* rt = MakeRect("label", canvas->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* text = rt->node()->AddComponent<Text>();
  text->text = "X3 — кэш";
  auto& tr = TextRasterizer::Get();
  auto first = text->RenderTexture(1);
  ASSERT_TRUE(first);
  // The rasterizer is shared, so its count may already include other renders. The checks compare
  // against this starting value.
  const std::size_t renders = tr.renderCount();
  EXPECT_EQ(text->RenderTexture(1), first);
  EXPECT_EQ(tr.renderCount(), renders);
  // The field is written directly with no call to announce it, so RenderTexture has to notice the
  // change when it is next asked.
  text->text = "X2 — кэш";
  EXPECT_NE(text->RenderTexture(1), first);
  EXPECT_EQ(tr.renderCount(), renders + 1);
  text->fontStyle = FontStyle::Bold;
  auto bold = text->RenderTexture(1);
  EXPECT_EQ(tr.renderCount(), renders + 2);
  EXPECT_EQ(text->RenderTexture(1), bold);
  rt->SetSizeDelta({20, 100});  // wraps at another width: another picture
  EXPECT_NE(text->RenderTexture(1), bold);
  // Three changes so far, the text, the style and the wrap width, have cost one render each; the
  // repeated requests cost none.
  EXPECT_EQ(tr.renderCount(), renders + 3);
  EXPECT_NE(text->RenderTexture(2), text->RenderTexture(1));  // another pixel scale
  text->text.clear();
  // Empty text yields no texture at all.
  EXPECT_FALSE(text->RenderTexture(1));
}

TEST_F(UIDrawingTest, TextWrapsInsideItsRectAndBestFitShrinksIt) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* rt = MakeRect("label", canvas->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
  auto* text = rt->node()->AddComponent<Text>();
  text->text = "Собери все цветные клетки, чтобы раскрасить картину целиком";
  text->fontSize = 30;
  TextLayoutRequest req;
  // Repeats the component's text, size and width so the rasterizer can be asked for the line
  // breaks themselves, which Text does not return here.
  req.text = text->text;
  req.pixelSize = 30;
  req.wrapWidth = 200;
  const TextBlock block = TextRasterizer::Get().Layout(req);
  EXPECT_GT(block.lines.size(), 2u);
  EXPECT_LE(block.width, 200);

  // A word wider than the line is broken between its (two-byte) letters.
  req.text = "Достопримечательностями";
  req.wrapWidth = 120;
  const TextBlock longWord = TextRasterizer::Get().Layout(req);
  EXPECT_GT(longWord.lines.size(), 1u);
  EXPECT_LE(longWord.width, 120);
  std::string joined;
  for (const auto& l : longWord.lines) joined += l;
  // The pieces give the word back exactly, so a forced break adds no hyphen and drops no letter.
  EXPECT_EQ(joined, req.text);

  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 6;
  text->resizeTextMaxSize = 30;
  const int size = text->ResolvedFontSize(1);
  // At size 30 the sentence needs more than two lines, too many for a rect 60 high, so the fitted
  // size must be smaller, though not below the minimum of 6.
  EXPECT_LT(size, 30);
  EXPECT_GE(size, 6);
  auto tex = text->RenderTexture(1);
  ASSERT_TRUE(tex);
  EXPECT_LE(tex->width(), 200);
  EXPECT_LE(tex->height(), 60);

  // A balance in a counter tall enough for two lines shrinks onto one line instead of
  // splitting its digits.
  rt->SetSizeDelta({90, 70});
  text->text = "100000";
  text->resizeTextMaxSize = 40;
  const int numberSize = text->ResolvedFontSize(1);
  req.text = text->text;
  // Lays the number out again at the size that was chosen and at the rect's width, to see whether
  // that size really keeps it whole.
  req.pixelSize = numberSize;
  req.wrapWidth = 90;
  const TextBlock number = TextRasterizer::Get().Layout(req);
  EXPECT_EQ(number.lines.size(), 1u) << "at size " << numberSize;
  EXPECT_FALSE(number.brokeWord);
}

TEST_F(UIDrawingTest, AMissingFontLogsOnceAndDrawsNothing) {
  Canvas* canvas = MakeCanvas("canvas");
  auto* rt = MakeRect("label", canvas->node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* text = rt->node()->AddComponent<Text>();
  text->text = "нет шрифта";
  text->fontPath = "/nonexistent/font.ttf";
  // Must exist before the first request, since that is when the error is logged.
  test_support::LogCapture log(LogLevel::Error);
  EXPECT_FALSE(text->RenderTexture(1));
  EXPECT_FALSE(text->RenderTexture(1));
  // Two failed requests leave one message. The count is taken before Frame asks for the text
  // again.
  EXPECT_EQ(log.CountContaining("/nonexistent/font.ttf"), 1) << log.All();
  // The checks above need no renderer, so its absence skips only the pixel part instead of failing
  // the test.
  if (renderer) {
    const auto px = Frame();
    EXPECT_EQ(LitPixels(px, 0, 0, kW, kH), 0);
  }
}

TEST_F(UIDrawingTest, CameraCanvasSharesWorldCoordinatesWithTheTable) {
  Node* camNode = Node::Create("camera");
  camNode->SetTag("MainCamera");
  auto* cam = camNode->AddComponent<Camera>();
  // This is half the visible height, so the 480 pixel rows show 10 world units.
  cam->orthographicSize = 5;
  camNode->SetPosition({1, 2, -10});
  Canvas* canvas = MakeCanvas("canvas", 0, /*scaler=*/true);
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  // The reference equals the screen size, so the scale is 1 and a canvas unit is one pixel.
  canvas->node()->GetComponent<CanvasScaler>()->referenceResolution = {270, 480};
  auto* r = MakeRect("r", canvas->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 48}, {10, 10});
  ui().UpdateLayout();
  // 480 pixels show 10 world units: 48 canvas units up is one world unit up.
  const Vec3 p = r->node()->position();
  EXPECT_NEAR(p.x, 1, 1e-4f);
  // The canvas centre follows the camera at (1, 2), and 48 * 10 / 480 = 1 unit up gives y = 3.
  EXPECT_NEAR(p.y, 3, 1e-4f);
  // A screen point lands on the same world point the camera sees there.
  Vec3 w;
  ASSERT_TRUE(r->ScreenPointToWorldPoint({kW / 2.0f, 0}, w));
  const Vec3 seen = cam->ScreenToWorld({kW / 2.0f, 0}, kW, kH);
  // Only x and y are compared, because the two points may lie at different depths in front of the
  // camera.
  EXPECT_NEAR(w.x, seen.x, 1e-3f);
  EXPECT_NEAR(w.y, seen.y, 1e-3f);
  // Moving the node to a world point moves its anchored position with it.
  r->node()->SetPosition({1, 1, 0});
  // World y = 1 is one unit below the camera's centre at 2, which is 48 canvas units down.
  EXPECT_NEAR(r->anchoredPosition().y, -48, 1e-3f);
}

}  // namespace
