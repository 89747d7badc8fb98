#pragma once
// The saved progress picture of a won level: what the main game camera sees, without
// the user interface, 768 pixels high with the screen's aspect, as JPEG quality 90. The
// game scene takes it after a win that improved the level's best result; the resource
// loader gets the picture first (so the menu shows it at once), then the file
// style + "_" + level + "_progress.png" in the data folder is replaced whole.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class World;
}

class ProgressPicture {
 public:
  static constexpr int kHeight = 768;
  static constexpr int kJpegQuality = 90;

  // Width of the picture for a screen of that size: width × 768 ÷ height, truncated.
  static int Width(int screenWidth, int screenHeight);

  // Renders the main camera of the world into a picture sized for the world's screen,
  // encodes it and hands the bytes to the resource loader under style + "_" + level.
  // The bytes; empty (with a log line) when there is no camera or renderer.
  static std::vector<std::uint8_t> MyCapture(engine::World& world, const std::string& style, const std::string& level);
  // Replaces the level's saved picture file with the bytes in one atomic write. Empty
  // bytes write nothing (an earlier picture stays). False when nothing was written.
  static bool Save_ScreenshotBytes(std::span<const std::uint8_t> screenshotBytes, const std::string& style,
                                   const std::string& level);

  // The capture steps, for the caller to start on one of its components: wait for the
  // end of the frame, hide the user interface (hideGui, may be empty), wait for the end
  // of the next frame, capture (memory first), then write the file.
  static engine::Routine GetScreenshot(engine::World& world, std::string style, std::string level,
                                       std::function<void()> hideGui = {});
};
