/*
 * Decides after each frame how long the main loop waits: not at all while a fast hold is taken,
 * for input once enough frames in a row showed nothing new, and otherwise until the next due time.
 * The hold count is shared by the whole process, and EndFrame picks up its changes, so vsync
 * switches at the end of a frame and not inside a hold call.
 */
#include "engine/app/FramePacer.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
const FramePacer::Clock::time_point kProcessStart = FramePacer::Clock::now();
// A count and not a flag, so overlapping holds end only with the last release.
int fastHolds = 0;
bool TimingsOn() { return std::getenv("BLOTBALL_TIMINGS") != nullptr; }
}  // namespace

void FramePacer::HoldFastFrames() { ++fastHolds; }
void FramePacer::ReleaseFastFrames() {
  if (fastHolds > 0) --fastHolds;
}
bool FramePacer::fastFrames() { return fastHolds > 0; }

void FramePacer::MarkTiming(const std::string& what) {
  if (!TimingsOn()) return;
  const double s = std::chrono::duration<double>(Clock::now() - kProcessStart).count();
  std::fprintf(stderr, "timing: %s %.3f\n", what.c_str(), s);
}

FramePacer::FramePacer(Renderer* renderer, double rate) : renderer_(renderer), rate_(rate) {
  if (rate_ <= 0) {
    SDL_DisplayMode mode{};
    const int display = renderer_ && renderer_->window() ? SDL_GetWindowDisplayIndex(renderer_->window()) : 0;
    rate_ = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
                ? mode.refresh_rate
                : 60.0;
  }
  next_ = Clock::now();
}

void FramePacer::SetFast(bool fast) {
  if (fast == fast_) return;
  fast_ = fast;
  if (!renderer_) return;
  SDL_RenderSetVSync(renderer_->sdl(), fast ? 0 : 1);
  renderer_->minPresentInterval = fast ? 1.0 / 30.0 : 0.0;
  if (!fast) renderer_->ForcePresent();  // the last held-back change shows now
}

void FramePacer::EndFrame(bool presented) {
  if (presented) {
    if (!firstShown_) MarkTiming("first frame");
    firstShown_ = true;
  }
  SetFast(fastFrames());
  unchanged_ = presented ? 0 : unchanged_ + 1;
  const auto now = Clock::now();
  if (fast_) {
    // Keeps the schedule at the present, so paced frames later start without a backlog.
    next_ = now;
    return;
  }
  if (unchanged_ >= kIdleAfterFrames) {
    // Nothing has moved for a while: wake on input, or look again at a low rate.
    SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
    next_ = Clock::now();
    return;
  }
  const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
  // Counting from the last due time and not from now absorbs small delays: at 60 a second, a frame
  // 5 ms late is followed by a sleep 5 ms shorter.
  next_ += frame;
  if (next_ < now - frame) next_ = now;  // far behind: start again from now
  if (next_ > now) std::this_thread::sleep_until(next_);
}

}  // namespace engine
