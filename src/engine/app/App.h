#pragma once
// The running program: SDL, the window (or an off-screen target when headless), the
// world with its services, and the main loop that feeds input, ticks the world once per
// displayed frame, draws, and ends after the requested frames with a screenshot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/core/World.h"

namespace engine {

class Renderer;
class WindowHabits;
class FramePacer;

class App {
 public:
  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Starts SDL, the renderer, audio and the services. False (with one log line) when
  // no renderer can be made.
  bool Init();

  const AppOptions& options() const { return options_; }
  World& world() { return *world_; }
  Renderer* renderer() const { return renderer_.get(); }
  // The window's size, fullscreen and focus habits; null when headless.
  WindowHabits* windowHabits() const { return habits_.get(); }
  // While the window is in the background the world stands still (no time passes).
  bool suspended() const;

  // Runs frames until quit or the frame count; writes the screenshot if asked.
  // Returns the process exit code. In a browser the page drives the frames and this
  // returns at once.
  int Run();
  // One pass of the loop: events, the world's tick, the after-frame hook, the
  // screenshot on the last frame, presenting and pacing. False when the loop should end.
  bool Frame();
  void RequestQuit() { quit_ = true; }
  // Ends the run after this frame; Run returns the code.
  void RequestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
  }
  // Called after every frame's tick (the bot, tools).
  std::function<void(App&)> afterFrame;

  // Writes the last drawn frame as PNG.
  bool SaveScreenshot(const std::string& path);

 private:
  void StartServices();
  // Hands every pending SDL event to the window habits and the input; false on quit.
  bool PumpEvents();
  // A frame while suspended: waits a little for events and lets no time pass.
  double HoldStill();

  AppOptions options_;
  std::unique_ptr<WindowHabits> habits_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<World> world_;
  bool sdlStarted_ = false;
  bool quit_ = false;
  int exitCode_ = 0;
  std::unique_ptr<FramePacer> pacer_;  // while a windowed run lasts
  int frame_ = 0;
  std::uint64_t lastCounter_ = 0;
};

// Sets SDL's drivers for a run without display when asked or when none is there.
void PrepareHeadlessDrivers(bool headless);

}  // namespace engine
