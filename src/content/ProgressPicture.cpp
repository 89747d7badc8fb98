/*
 * Captures a level's progress picture, shares it with the running game and saves it to disk.
 * GetScreenshot sets the timing, MyCapture renders, encodes and hands the bytes to the loader, and
 * Save_ScreenshotBytes writes the same bytes to the file. An empty byte vector is the sign of
 * failure that passes between these steps.
 */
#include "content/ProgressPicture.h"

#include "content/ObjectLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/render/Capture.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/Screen.h"

// On a 1920 by 1080 screen this is 1920 × 768 ÷ 1080, truncated to 1365.
int ProgressPicture::Width(int screenWidth, int screenHeight) {
  return engine::WidthForHeight(screenWidth, screenHeight, kHeight);
}

std::vector<std::uint8_t> ProgressPicture::MyCapture(engine::World& world, const std::string& style,
                                                     const std::string& level) {
  const engine::Screen& screen = engine::Screen::Of(world);
  const int width = Width(screen.width(), screen.height());
  auto image = engine::CaptureMainCamera(world, width, kHeight);
  if (!image) {
    engine::LogError("progress picture of " + ObjectLoader::Key(style, level) + ": nothing captured");
    return {};
  }
  std::vector<std::uint8_t> bytes = engine::EncodeJpeg(*image, kJpegQuality);
  if (bytes.empty()) {
    engine::LogError("progress picture of " + ObjectLoader::Key(style, level) + ": could not encode");
    return {};
  }
  // Without a loader the bytes are still returned, so the picture can be saved all the same.
  if (ObjectLoader* loader = ObjectLoader::Q()) loader->SetSpriteLevelProgressByBytes(bytes, style, level);
  return bytes;
}

bool ProgressPicture::Save_ScreenshotBytes(std::span<const std::uint8_t> screenshotBytes, const std::string& style,
                                           const std::string& level) {
  // A failed capture must not wipe the picture of an earlier win.
  if (screenshotBytes.empty()) return false;
  const std::string path = ObjectLoader::PathSaveProgress(style, level);
  return engine::files::WriteAtomic(path, screenshotBytes.data(), screenshotBytes.size());
}

// The names are taken by value because the coroutine outlives the call that starts it. The world
// is held by reference and must stay alive until the routine ends.
engine::Routine ProgressPicture::GetScreenshot(engine::World& world, std::string style, std::string level,
                                               std::function<void()> hideGui) {
  co_await engine::EndOfFrame();
  if (hideGui) hideGui();
  // Hiding happens after one frame has ended, so a whole further frame passes without the
  // interface before the capture.
  co_await engine::EndOfFrame();
  const std::vector<std::uint8_t> bytes = MyCapture(world, style, level);
  Save_ScreenshotBytes(bytes, style, level);
}
