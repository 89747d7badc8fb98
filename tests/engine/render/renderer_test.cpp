// The drawing surface: batching, clipping, targets, read-back, texture lifetime.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"

namespace {

// Every test below builds its own headless surface here, so no batch, clip or target carries over.
// Create can hand back null, which is why callers assert the pointer before the first draw.
std::unique_ptr<engine::Renderer> Software(int w = 40, int h = 30) {
  return engine::Renderer::Create(
      {.backend = engine::RenderBackend::Software, .headless = true, .width = w, .height = h});
}

// Rows are stored top to bottom, four bytes a pixel: with w = 40, pixel (2, 2) starts at (2 * 40 +
// 2) * 4 = 328. There is no bounds check, so callers assert that ReadPixels succeeded and pass the
// width it returned.
std::array<std::uint8_t, 4> PixelOf(const std::vector<std::uint8_t>& px, int w, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

TEST(Renderer, ReadsBackRgbaBytesInOrder) {
  auto r = Software();
  ASSERT_TRUE(r);
  r->BeginFrame(engine::Color::FromBytes(10, 20, 30, 255));
  // Each channel has its own value, so swapped red and blue or a shifted row would fail the
  // comparisons below.
  r->FillRect(0, 0, 5, 5, engine::Color::FromBytes(200, 100, 50, 255));
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  // No Flush comes first: reading back has to include draws that are still pending.
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(PixelOf(px, w, 2, 2), (std::array<std::uint8_t, 4>{200, 100, 50, 255}));
  EXPECT_EQ(PixelOf(px, w, 20, 20), (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
}

TEST(Renderer, QuadsOfOneTextureShareABatch) {
  auto r = Software();
  ASSERT_TRUE(r);
  engine::Texture a(2, 2, std::vector<std::uint8_t>(16, 255));
  // Same bytes as a but a separate object: a batch is kept together by the texture object, not by
  // equal contents.
  engine::Texture b(2, 2, std::vector<std::uint8_t>(16, 255));
  r->BeginFrame(engine::Color::Black());
  const engine::QuadCorners q = {engine::Vec2{0, 0}, engine::Vec2{4, 0}, engine::Vec2{4, 4}, engine::Vec2{0, 4}};
  for (int i = 0; i < 10; ++i) r->DrawQuad(&a, {0, 0, 2, 2}, q, engine::Color::White());
  r->DrawQuad(&b, {0, 0, 2, 2}, q, engine::Color::White());
  r->Flush();
  EXPECT_EQ(r->frameStats().batches, 2);
  // Four vertices a quad: ten quads of a give 40 and the one of b gives 4. The only break falls
  // where the texture changes, hence two batches.
  EXPECT_EQ(r->frameStats().vertices, 44);
}

TEST(Renderer, NestedClipRectsIntersect) {
  auto r = Software();
  ASSERT_TRUE(r);
  r->BeginFrame(engine::Color::Black());
  r->PushClipRect({0, 0, 20, 30});
  // This one spans x 10 to 30 and y 0 to 10. Cut by the outer 0 to 20 it leaves x 10 to 20, so the
  // width reported is 10, not the 20 asked for.
  r->PushClipRect({10, 0, 20, 10});
  ASSERT_TRUE(r->clipRect());
  EXPECT_EQ(r->clipRect()->x, 10);
  EXPECT_EQ(r->clipRect()->w, 10);
  r->FillRect(0, 0, 40, 30, engine::Color::White());
  // The clips are popped before the pixels are read, so the fill must keep the clip that was set
  // when it was drawn.
  r->PopClipRect();
  r->PopClipRect();
  EXPECT_FALSE(r->clipRect());
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(PixelOf(px, w, 15, 5)[0], 255);  // inside both
  EXPECT_EQ(PixelOf(px, w, 5, 5)[0], 0);     // outside the inner
  EXPECT_EQ(PixelOf(px, w, 25, 5)[0], 0);    // outside the outer
  // Within both rectangles sideways, but below the inner one's height of 10.
  EXPECT_EQ(PixelOf(px, w, 15, 15)[0], 0);
}

TEST(Renderer, TargetsStackAndReadTheirOwnPixels) {
  auto r = Software();
  ASSERT_TRUE(r);
  r->BeginFrame(engine::Color::Black());
  SDL_Texture* t = r->CreateTargetTexture(8, 6);
  ASSERT_TRUE(t);
  // From here size, Clear and ReadPixels refer to the 8 by 6 texture until PopTarget brings the 40
  // by 30 frame back.
  r->PushTarget(t);
  EXPECT_EQ(r->width(), 8);
  r->Clear(engine::Color(0, 1, 0));
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(PixelOf(px, w, 3, 3)[1], 255);
  r->PopTarget();
  EXPECT_EQ(r->width(), 40);
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(PixelOf(px, w, 3, 3)[1], 0);  // the frame is untouched
  // The test owns this raw handle. It is freed once it is no longer the target and while its
  // renderer still lives, since SDL frees a renderer's textures along with it.
  SDL_DestroyTexture(t);
}

TEST(Renderer, BadIndicesAreDroppedNotDrawn) {
  auto r = Software();
  ASSERT_TRUE(r);
  r->BeginFrame(engine::Color::Black());
  const SDL_Vertex v[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                           {{40, 0}, {255, 255, 255, 255}, {0, 0}},
                           {{0, 30}, {255, 255, 255, 255}, {0, 0}}};
  // Two triangles, each spoilt by one index: 7 is past the three vertices and -1 is before them.
  // The valid corners do not save a triangle, so nothing remains to make a batch.
  const int idx[6] = {0, 1, 7, -1, 1, 2};
  r->DrawGeometry(static_cast<engine::Texture*>(nullptr), v, idx);
  r->Flush();
  EXPECT_EQ(r->frameStats().batches, 0);
}

TEST(Renderer, TextureMayOutliveItsRenderer) {
  auto tex = std::make_shared<engine::Texture>(2, 2, std::vector<std::uint8_t>(16, 255));
  {
    auto r = Software();
    ASSERT_TRUE(r);
    // Makes the SDL texture for the first renderer, which is destroyed at the closing brace while
    // tex lives on with a handle made for it.
    ASSERT_TRUE(tex->ForRenderer(r->sdl()));
  }
  auto r2 = Software();
  ASSERT_TRUE(r2);
  EXPECT_TRUE(tex->ForRenderer(r2->sdl()));  // remade for the new renderer
  tex.reset();                               // and freed without touching the old one
}

TEST(Renderer, TextureUploadsChangedPixels) {
  auto r = Software(4, 4);
  ASSERT_TRUE(r);
  engine::Texture tex(1, 1, {255, 0, 0, 255});
  // The quad covers the whole 4 by 4 target, so pixel (2, 2) shows the single texel, tinted white
  // and therefore unchanged.
  const engine::QuadCorners q = {engine::Vec2{0, 0}, engine::Vec2{4, 0}, engine::Vec2{4, 4}, engine::Vec2{0, 4}};
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  r->BeginFrame(engine::Color::Black());
  r->DrawQuad(&tex, {0, 0, 1, 1}, q, engine::Color::White());
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(PixelOf(px, w, 2, 2)[0], 255);
  // The red version has already been drawn by this renderer, so the next draw must notice the
  // change and not reuse the earlier upload.
  tex.SetPixels(1, 1, {0, 255, 0, 255});
  r->BeginFrame(engine::Color::Black());
  r->DrawQuad(&tex, {0, 0, 1, 1}, q, engine::Color::White());
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(PixelOf(px, w, 2, 2)[0], 0);
  EXPECT_EQ(PixelOf(px, w, 2, 2)[1], 255);
}

TEST(Renderer, TextureFreedWhileItsBatchIsPendingStillDraws) {
  auto r = Software(4, 4);
  ASSERT_TRUE(r);
  const engine::QuadCorners q = {engine::Vec2{0, 0}, engine::Vec2{4, 0}, engine::Vec2{4, 4}, engine::Vec2{0, 4}};
  r->BeginFrame(engine::Color::Black());
  {
    engine::Texture tex(1, 1, {0, 0, 255, 255});
    // Only queues the quad. The texture dies at the brace below, and ReadPixels later sends the
    // batch out, so the pending batch cannot depend on the Texture object still being there.
    r->DrawQuad(&tex, {0, 0, 1, 1}, q, engine::Color::White());
  }  // freed before the batch went out
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(PixelOf(px, w, 2, 2)[2], 255);
}

// The OpenGL path on the off-screen video driver, when this machine has it.
TEST(Renderer, OpenGlOffscreenDrawsWhenAvailable) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // The null test has to come first, as std::string cannot be built from a null pointer.
  // GTEST_SKIP returns from the test.
  if (!driver || std::string(driver) != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  auto r =
      engine::Renderer::Create({.backend = engine::RenderBackend::OpenGL, .headless = true, .width = 32, .height = 16});
  if (!r) GTEST_SKIP() << "no OpenGL here";
  EXPECT_EQ(r->backendName(), "opengl");
  r->BeginFrame(engine::Color::Black());
  // Fills columns 0 to 15 of 32, so x = 4 is inside and x = 24 outside. The checks leave some room
  // instead of asking for exact bytes.
  r->FillRect(0, 0, 16, 16, engine::Color(1, 0, 0));
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->ReadPixels(px, w, h));
  EXPECT_EQ(w, 32);
  EXPECT_GT(PixelOf(px, w, 4, 4)[0], 240);  // top-left stays top-left
  EXPECT_LT(PixelOf(px, w, 24, 4)[0], 15);
}

}  // namespace
