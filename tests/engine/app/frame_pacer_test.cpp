// The frame pacer's fast frames: while a hold is taken, changed frames show at a capped
// rate; when the last hold goes, the held-back change is shown at once.
#include <gtest/gtest.h>

#include "engine/app/FramePacer.h"
#include "engine/render/Renderer.h"

namespace {

TEST(FramePacer, FastFramesCapShownFramesAndShowTheLastChangeAfterwards) {
  auto r =
      engine::Renderer::Create({.backend = engine::RenderBackend::Software, .headless = true, .width = 4, .height = 4});
  ASSERT_TRUE(r);
  r->skipUnchangedFrames = true;
  engine::FramePacer pacer(r.get(), 1000);  // a high rate: the pacing sleeps stay short
  r->BeginFrame(engine::Color(1, 0, 0));
  pacer.EndFrame(r->Present());

  engine::FramePacer::HoldFastFrames();
  engine::FramePacer::HoldFastFrames();  // holds nest
  EXPECT_TRUE(engine::FramePacer::fastFrames());
  pacer.EndFrame(false);
  EXPECT_GT(r->minPresentInterval, 0.0);
  r->BeginFrame(engine::Color(0, 1, 0));
  const bool shownAtOnce = r->Present();  // a change right after a shown frame waits
  pacer.EndFrame(shownAtOnce);

  engine::FramePacer::ReleaseFastFrames();
  EXPECT_TRUE(engine::FramePacer::fastFrames());
  engine::FramePacer::ReleaseFastFrames();
  engine::FramePacer::ReleaseFastFrames();  // one too many does no harm
  EXPECT_FALSE(engine::FramePacer::fastFrames());
  pacer.EndFrame(false);
  EXPECT_EQ(r->minPresentInterval, 0.0);
  r->BeginFrame(engine::Color(0, 1, 0));
  EXPECT_TRUE(r->Present()) << "the change held back while loading shows when the load ends";
}

TEST(FramePacer, CountsUnchangedFramesUntilOneIsShown) {
  auto r =
      engine::Renderer::Create({.backend = engine::RenderBackend::Software, .headless = true, .width = 4, .height = 4});
  ASSERT_TRUE(r);
  engine::FramePacer pacer(r.get(), 1000);
  for (int i = 0; i < 3; ++i) pacer.EndFrame(false);
  EXPECT_EQ(pacer.unchangedFrames(), 3);
  pacer.EndFrame(true);
  EXPECT_EQ(pacer.unchangedFrames(), 0);
}

}  // namespace
