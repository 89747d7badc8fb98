// A renderer that draws again only what changed shows, frame after frame, exactly what a
// renderer drawing every frame whole shows: for moving, appearing, vanishing and
// reordered draws, clips, blend modes, a changed clear colour, pictures uploaded again
// and an off-screen picture drawn into part by part. Needs the OpenGL renderer on the
// off-screen driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::QuadCorners;
using engine::Vec2;

constexpr int kW = 96, kH = 64;

QuadCorners Box(float x, float y, float w, float h) {
  return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

std::vector<std::uint8_t> Checker(int n, std::uint8_t a, std::uint8_t shade) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4);
  for (int i = 0; i < n * n; ++i) {
    const bool on = (i % n + i / n) % 2 == 0;
    px[i * 4 + 0] = on ? shade : 40;
    px[i * 4 + 1] = on ? 90 : shade;
    px[i * 4 + 2] = 160;
    px[i * 4 + 3] = a;
  }
  return px;
}

// One renderer and its own pictures (a picture's GPU copy belongs to one renderer).
struct Side {
  std::unique_ptr<engine::Renderer> r;
  std::unique_ptr<engine::Texture> ground, sprite, glass, uploaded;
  SDL_Texture* target = nullptr;

  explicit Side(bool changedOnly) {
    r = engine::Renderer::Create(
        {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = kW, .height = kH});
    if (!r) return;
    r->redrawChangedOnly = changedOnly;
    ground = std::make_unique<engine::Texture>(8, 8, Checker(8, 255, 200));
    sprite = std::make_unique<engine::Texture>(4, 4, Checker(4, 255, 250));
    glass = std::make_unique<engine::Texture>(4, 4, Checker(4, 120, 30));
    uploaded = std::make_unique<engine::Texture>(2, 2, Checker(2, 255, 0));
    target = r->CreateTargetTexture(32, 32);
  }
  ~Side() {
    if (target) SDL_DestroyTexture(target);
  }
};

// Frame n of a little scene in which something else changes every few frames.
void DrawScene(Side& s, int n) {
  engine::Renderer& r = *s.r;
  if (n % 5 == 3) s.uploaded->SetPixels(2, 2, Checker(2, 255, static_cast<std::uint8_t>(n * 20)));
  // Part of the off-screen picture changes: one cell of it, one frame in three.
  r.PushTarget(s.target);
  if (n == 0) r.Clear(Color(0.1f, 0.2f, 0.3f, 1));
  if (n % 3 == 1) r.FillRect(static_cast<float>((n * 4) % 28), 8, 4, 4, Color(1, 0.5f, 0.1f * (n % 10), 1));
  r.PopTarget();

  r.BeginFrame(n >= 14 && n < 17 ? Color(0.3f, 0, 0) : Color(0, 0, 0.2f));
  r.SetNearestSampling(true);
  r.DrawQuad(s.ground.get(), {0, 0, 8, 8}, Box(0, 0, 64, 64), Color::White());
  r.SetNearestSampling(false);
  // Moving, then standing still.
  const float x = static_cast<float>(std::min(n, 10) * 3);
  r.DrawQuad(s.sprite.get(), {0, 0, 4, 4}, Box(x, 20, 10, 10), Color::White());
  // Two overlapping draws that swap order on some frames.
  const bool swap = n % 7 >= 4;
  for (int k = 0; k < 2; ++k) {
    const bool first = (k == 0) != swap;
    r.DrawQuad(first ? s.glass.get() : s.sprite.get(), {0, 0, 4, 4}, Box(first ? 40 : 46, 30, 14, 14),
               Color(1, 1, 1, first ? 0.7f : 0.9f));
  }
  // Gone for a few frames.
  if (n < 6 || n > 9) r.FillRect(70, 4, 12, 12, Color(0, 1, 0, 0.5f));
  // Additive glow over the ground.
  r.SetBlendMode(engine::BlendMode::Additive);
  r.DrawQuad(s.glass.get(), {0, 0, 4, 4}, Box(10, 40, 20, 12), Color(1, 1, 1, 0.5f));
  r.SetBlendMode(engine::BlendMode::Alpha);
  // A picture uploaded again now and then, and the off-screen picture: straight, texel
  // for pixel, and turned.
  r.DrawQuad(s.uploaded.get(), {0, 0, 2, 2}, Box(66, 40, 8, 8), Color::White());
  r.SetNearestSampling(true);
  r.DrawQuad(s.target, 32, 32, {0, 0, 32, 32}, Box(60, 20, 32, 32), Color::White());
  r.SetNearestSampling(false);
  const float a = 0.4f;
  const Vec2 c{20, 12};
  auto turn = [&](float dx, float dy) {
    return Vec2{c.x + dx * std::cos(a) - dy * std::sin(a), c.y + dx * std::sin(a) + dy * std::cos(a)};
  };
  r.DrawQuad(s.target, 32, 32, {0, 0, 32, 32}, {turn(-8, -8), turn(8, -8), turn(8, 8), turn(-8, 8)}, Color::White());
  // A clip that moves.
  r.PushClipRect({static_cast<int>(n % 4) * 5, 50, 30, 10});
  r.FillRect(0, 48, 96, 16, Color(1, 1, 0, 0.6f));
  r.PopClipRect();
}

std::vector<std::uint8_t> Output(engine::Renderer& r) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!r.ReadPixels(px, w, h)) px.clear();
  return px;
}

bool HaveOpenGl() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::string(driver) == "offscreen";
}

TEST(PartialRedraw, EveryFrameLooksLikeTheWholeFrame) {
  if (!HaveOpenGl()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  Side changed(true), whole(false);
  if (!changed.r || !whole.r || !changed.target || !whole.target) GTEST_SKIP() << "no OpenGL here";
  int partial = 0;
  for (int n = 0; n < 24; ++n) {
    DrawScene(changed, n);
    changed.r->Present();
    DrawScene(whole, n);
    whole.r->Present();
    partial += changed.r->lastRedrawnShare() < 1;
    const auto a = Output(*changed.r), b = Output(*whole.r);
    ASSERT_EQ(a.size(), b.size());
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i] && differing++ == 0) first = i / 4;
    EXPECT_EQ(differing, 0u) << "frame " << n << ", first at x " << first % kW << " y " << first / kW;
  }
  EXPECT_GT(partial, 12) << "most frames change only a part";
}

TEST(PartialRedraw, SameFrameIsNotShownAndSmallChangeRedrawsLittle) {
  if (!HaveOpenGl()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  Side s(true);
  if (!s.r) GTEST_SKIP() << "no OpenGL here";
  auto frame = [&](float x) {
    s.r->BeginFrame(Color(0, 0, 0.2f));
    s.r->DrawQuad(s.ground.get(), {0, 0, 8, 8}, Box(0, 0, kW, kH), Color::White());
    s.r->FillRect(x, 10, 4, 4, Color(1, 0, 0));
    return s.r->Present();
  };
  EXPECT_TRUE(frame(10));
  EXPECT_DOUBLE_EQ(s.r->lastRedrawnShare(), 1.0) << "the first frame is drawn whole";
  EXPECT_FALSE(frame(10)) << "nothing changed";
  EXPECT_TRUE(frame(12));
  EXPECT_GT(s.r->lastRedrawnShare(), 0.0);
  EXPECT_LT(s.r->lastRedrawnShare(), 0.2);
  s.r->ForcePresent();
  EXPECT_TRUE(frame(12)) << "a forced frame is shown";
  EXPECT_DOUBLE_EQ(s.r->lastRedrawnShare(), 1.0) << "and drawn whole";
}

TEST(PartialRedraw, ReadBackMidFrameThenTheNextFrameStillRight) {
  if (!HaveOpenGl()) GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen";
  Side changed(true), whole(false);
  if (!changed.r || !whole.r) GTEST_SKIP() << "no OpenGL here";
  for (int n = 0; n < 4; ++n) {
    for (Side* s : {&changed, &whole}) {
      s->r->BeginFrame(Color(0, 0, 0.2f));
      s->r->FillRect(static_cast<float>(n * 8), 10, 6, 6, Color(1, 0, 0));
      if (n == 1) (void)Output(*s->r);  // a screenshot in the middle of a frame
      s->r->FillRect(50, static_cast<float>(n * 8), 6, 6, Color(0, 1, 0));
      s->r->Present();
    }
    EXPECT_EQ(Output(*changed.r), Output(*whole.r)) << "frame " << n;
  }
}

}  // namespace
