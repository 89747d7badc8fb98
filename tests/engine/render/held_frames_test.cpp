// A renderer that holds its frames shows a frame only when it differs from the last one
// shown, and a held frame still ends up on the output whenever something needs it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/ParamName.h"

namespace {

using engine::Color;
using engine::QuadCorners;
using engine::Vec2;

// Makes a headless software renderer with skipUnchangedFrames on, the setting under which
// Present() may return false. The result is null when creation fails, so each test asserts it
// before use.
std::unique_ptr<engine::Renderer> Held(int w = 8, int h = 8) {
  auto r =
      engine::Renderer::Create({.backend = engine::RenderBackend::Software, .headless = true, .width = w, .height = h});
  if (r) r->skipUnchangedFrames = true;
  return r;
}

// Corners run around the edge from the one with the smallest x and y: Square(1, 0, 4) gives (1,0),
// (5,0), (5,4), (1,4).
QuadCorners Square(float x, float y, float s) {
  return {Vec2{x, y}, Vec2{x + s, y}, Vec2{x + s, y + s}, Vec2{x, y + s}};
}

// Reads the whole output back and picks one pixel as four bytes, red first. Rows follow each other
// without gaps, so on an output 8 wide pixel (3, 3) starts at byte (3 * 8 + 3) * 4 = 108. The
// point must lie inside the output.
std::array<std::uint8_t, 4> PixelAt(engine::Renderer& r, int x, int y) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(r.ReadPixels(px, w, h));
  const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
  return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// What the second of two frames changes, and whether it must be shown.
struct ChangeCase {
  std::string name;
  // Must begin and draw a whole frame but leave Present() to the test; it gets the texture of the
  // first frame, so it can change its pixels.
  std::function<void(engine::Renderer&, engine::Texture&)> second;
  // What Present() must return for the second frame.
  bool shown;
};

// Leaves the frame open for the caller to present. The quad covers 0 to 4 and the green rectangle
// 4 to 6 on both axes, so they do not overlap and a case can alter one without touching the other.
void BaseFrame(engine::Renderer& r, engine::Texture& tex, Color clear = Color::Black()) {
  r.BeginFrame(clear);
  r.DrawQuad(&tex, {0, 0, 1, 1}, Square(0, 0, 4), Color::White());
  r.FillRect(4, 4, 2, 2, Color(0, 1, 0));
}

class HeldFrameChange : public ::testing::TestWithParam<ChangeCase> {};

// Each case starts from a fresh renderer whose last shown frame is BaseFrame, so the second
// Present() depends on what the case changed and nothing else.
TEST_P(HeldFrameChange, ShowsTheSecondFrameOnlyWhenItDiffers) {
  auto r = Held();
  ASSERT_TRUE(r);
  engine::Texture tex(1, 1, {255, 0, 0, 255});
  BaseFrame(*r, tex);
  EXPECT_TRUE(r->Present()) << "the first frame is always shown";
  GetParam().second(*r, tex);
  EXPECT_EQ(r->Present(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, HeldFrameChange,
    ::testing::Values(
        ChangeCase{"SameDraws", [](engine::Renderer& r, engine::Texture& tex) { BaseFrame(r, tex); }, false},
        ChangeCase{"QuadMoved",
                   [](engine::Renderer& r, engine::Texture& tex) {
                     r.BeginFrame(Color::Black());
                     r.DrawQuad(&tex, {0, 0, 1, 1}, Square(1, 0, 4), Color::White());
                     r.FillRect(4, 4, 2, 2, Color(0, 1, 0));
                   },
                   true},
        ChangeCase{"TexturePixelsChanged",
                   [](engine::Renderer& r, engine::Texture& tex) {
                     // The draws that follow are the same as before, with the same texture object;
                     // only its content differs, so comparing draw calls alone would miss this.
                     tex.SetPixels(1, 1, {0, 0, 255, 255});
                     BaseFrame(r, tex);
                   },
                   true},
        ChangeCase{"OtherClearColour",
                   [](engine::Renderer& r, engine::Texture& tex) { BaseFrame(r, tex, Color(0, 0, 1)); }, true},
        ChangeCase{"OtherBlend",
                   [](engine::Renderer& r, engine::Texture& tex) {
                     r.BeginFrame(Color::Black());
                     // Opaque red added to black gives the same red as alpha blending, so the
                     // pixels stay equal here: a different draw state is enough for the frame to
                     // count as changed.
                     r.SetBlendMode(engine::BlendMode::Additive);
                     r.DrawQuad(&tex, {0, 0, 1, 1}, Square(0, 0, 4), Color::White());
                     // Back to the first frame's mode, so that the rectangle is no second
                     // difference.
                     r.SetBlendMode(engine::BlendMode::Alpha);
                     r.FillRect(4, 4, 2, 2, Color(0, 1, 0));
                   },
                   true},
        ChangeCase{"OtherClip",
                   [](engine::Renderer& r, engine::Texture& tex) {
                     r.BeginFrame(Color::Black());
                     r.PushClipRect({0, 0, 2, 2});
                     r.DrawQuad(&tex, {0, 0, 1, 1}, Square(0, 0, 4), Color::White());
                     // Popped before the rectangle, which lies outside the clip and would
                     // otherwise vanish as well.
                     r.PopClipRect();
                     r.FillRect(4, 4, 2, 2, Color(0, 1, 0));
                   },
                   true},
        ChangeCase{"Forced",
                   [](engine::Renderer& r, engine::Texture& tex) {
                     // Asked for before BeginFrame, so the request has to outlast the start of the
                     // frame; the draws themselves are unchanged.
                     r.ForcePresent();
                     BaseFrame(r, tex);
                   },
                   true}),
    test_support::ParamName());

TEST(HeldFrames, LeftOutFrameKeepsTheLastShownPicture) {
  auto r = Held();
  ASSERT_TRUE(r);
  r->BeginFrame(Color(1, 0, 0));
  ASSERT_TRUE(r->Present());
  r->BeginFrame(Color(1, 0, 0));
  ASSERT_FALSE(r->Present());
  // Read after the frame that was left out: the red shown by the first Present() must still be
  // there.
  const auto p = PixelAt(*r, 3, 3);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[1], 0);
}

TEST(HeldFrames, ReadBackMidFrameSeesTheHeldDraws) {
  auto r = Held();
  ASSERT_TRUE(r);
  r->BeginFrame(Color::Black());
  r->FillRect(0, 0, 8, 8, Color(0, 0, 1));
  // Nothing has been presented yet, so the read-back itself has to send the held rectangle before
  // it can see blue.
  const auto p = PixelAt(*r, 2, 2);
  EXPECT_EQ(p[2], 255);
  EXPECT_TRUE(r->Present()) << "what was sent for the read-back must be shown";
}

TEST(HeldFrames, TextureFreedWhileHeldStillDraws) {
  auto r = Held();
  ASSERT_TRUE(r);
  r->BeginFrame(Color::Black());
  {
    // Destroyed at the end of this block, before Present() draws the held quad; the renderer has
    // to keep the picture usable until then.
    engine::Texture tex(1, 1, {0, 255, 0, 255});
    r->DrawQuad(&tex, {0, 0, 1, 1}, Square(0, 0, 8), Color::White());
  }
  EXPECT_TRUE(r->Present());
  EXPECT_EQ(PixelAt(*r, 4, 4)[1], 255);
}

TEST(HeldFrames, OffScreenTargetKeepsTheOrderOfDraws) {
  auto r = Held();
  ASSERT_TRUE(r);
  SDL_Texture* target = r->CreateTargetTexture(8, 8);
  ASSERT_TRUE(target);
  r->BeginFrame(Color::Black());
  r->FillRect(0, 0, 8, 8, Color(1, 0, 0));  // held, then sent when the target is pushed
  r->PushTarget(target);
  // Goes to the target only. If it reached the output, or ran out of order, the right half would
  // not stay red.
  r->Clear(Color(0, 0, 1));
  r->PopTarget();
  // Covers x from 0 to 3, so pixel (1, 1) turns green while (6, 1) keeps the red from before the
  // target was pushed.
  r->FillRect(0, 0, 4, 8, Color(0, 1, 0));  // over the red
  EXPECT_TRUE(r->Present());
  EXPECT_EQ(PixelAt(*r, 1, 1)[1], 255);
  EXPECT_EQ(PixelAt(*r, 6, 1)[0], 255);
  // The test destroys the target itself, while the renderer that made it is still alive.
  SDL_DestroyTexture(target);
}

TEST(HeldFrames, ChangeWithinTheIntervalWaitsAndThenShows) {
  auto r = Held();
  ASSERT_TRUE(r);
  // Far longer than the test runs, so the second frame falls within the interval.
  r->minPresentInterval = 3600;
  r->BeginFrame(Color(1, 0, 0));
  ASSERT_TRUE(r->Present());
  r->BeginFrame(Color(0, 1, 0));
  EXPECT_FALSE(r->Present()) << "held back by the interval";
  r->minPresentInterval = 0;
  // The same green as the frame held back. It must be compared with the red last shown; measured
  // against the held-back frame it would look unchanged and never appear.
  r->BeginFrame(Color(0, 1, 0));
  EXPECT_TRUE(r->Present()) << "the held-back change shows once the interval is over";
  EXPECT_EQ(PixelAt(*r, 1, 1)[1], 255);
}

TEST(HeldFrames, WithoutHoldingEveryFrameIsShown) {
  auto r = Held();
  ASSERT_TRUE(r);
  r->skipUnchangedFrames = false;
  // The second pass is the one that matters: its frame equals the first, yet it must be shown.
  for (int i = 0; i < 2; ++i) {
    r->BeginFrame(Color(1, 0, 0));
    EXPECT_TRUE(r->Present());
  }
}

}  // namespace
