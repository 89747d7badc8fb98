#pragma once
// Paces the main loop: after each frame it sleeps until the next frame is due at the
// display's rate (so a driver without vsync does not spin), and once the frames have
// stopped changing it waits for input or a tenth of a second instead, so an idle screen
// costs almost nothing. While a start-up load holds fast frames (HoldFastFrames), frames
// run back to back and without vsync; the screen then shows at most 30 of them a second.
#include <chrono>
#include <string>

struct SDL_Renderer;

namespace engine {

class Renderer;

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // rate: frames per second to cap to (0 or less: the display's rate, else 60).
  explicit FramePacer(Renderer* renderer, double rate = 0);

  // Call once per frame after Present, with what Present returned.
  void EndFrame(bool presented);

  double rate() const { return rate_; }
  // Frames in a row that showed nothing new.
  int unchangedFrames() const { return unchanged_; }
  static constexpr int kIdleAfterFrames = 30;
  static constexpr int kIdleWaitMs = 100;

  // While any hold is taken, frames are not paced (the loader's progress frames).
  static void HoldFastFrames();
  static void ReleaseFastFrames();
  static bool fastFrames();

  // With BLOTBALL_TIMINGS set, prints "timing: <what> <seconds since start>" to stderr
  // (the start-up figures of the benchmarks read it); OnNextShownFrame prints it when
  // the next frame is shown.
  static void MarkTiming(const std::string& what);
  static void MarkTimingOnNextShownFrame(const std::string& what);

 private:
  void SetFast(bool fast);
  Renderer* renderer_;
  double rate_;
  Clock::time_point next_;
  int unchanged_ = 0;
  bool fast_ = false;
  bool firstShown_ = false;
};

}  // namespace engine
