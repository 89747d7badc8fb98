#include "engine/app/App.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/app/BrowserLoop.h"
#include "engine/app/ControllerKeys.h"
#include "engine/app/WindowHabits.h"
#include "engine/app/FramePacer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {

void PrepareHeadlessDrivers(bool headless) {
#ifdef __EMSCRIPTEN__
  (void)headless;  // a page always has its canvas and the browser's audio
  return;
#endif
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
  if (headless || noDisplay) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", headless ? 1 : 0);
  }
}

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() {
  habits_.reset();
  world_.reset();
  renderer_.reset();
  Preferences::CloseDefault();
  if (sdlStarted_) SDL_Quit();
}

bool App::Init() {
  PrepareHeadlessDrivers(options_.headless);
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER | SDL_INIT_TIMER) != 0) {
    LogError(std::string("cannot start SDL: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;

  world_ = std::make_unique<World>();
  if (options_.noDraw) {  // the same frames without a renderer: nothing is drawn or captured
    StartServices();
    world_->Service<UISystem>().layoutWithoutRenderer = false;  // nothing is shown or pointed at
    Log("blotball: no drawing, progress pictures are not captured, assets " + Resources::Get().root() +
        ", data folder " + files::DataDir());
    return true;
  }

  RendererOptions ro;
  ro.headless = options_.headless;
  ro.backend = options_.software ? RenderBackend::Software : RenderBackend::Default;
  ro.width = options_.headless ? 1080 : options_.width;
  ro.height = options_.headless ? 1920 : options_.height;
  ro.vsync = !options_.headless;
  ro.maxAspect = 9.0f / 16.0f;  // a portrait game: wider windows get bars at the sides
  renderer_ = Renderer::Create(ro);
  if (!renderer_) return false;

  StartServices();
  auto& render = world_->Service<RenderService>();
  render.SetRenderer(renderer_.get());
  render.presentOnRender = false;  // the loop presents after a possible screenshot
  if (renderer_->window() && !options_.headless) {
    habits_ = std::make_unique<WindowHabits>(renderer_->window(), Preferences::Default());
    habits_->Restore(options_.sizeGiven);
    habits_->onSuspendChanged = [this](bool held) { world_->Service<Audio>().SetHeld(held); };
  }
  Log("blotball: renderer " + renderer_->backendName() + ", assets " + Resources::Get().root() + ", data folder " +
      files::DataDir());
  return true;
}

void App::StartServices() {
  world_->Service<Input>();
  world_->Service<EventSystem>();
  world_->Service<UISystem>();
  world_->Service<RenderService>();
  world_->Service<Audio>();
}

namespace {
// A window uncovered or resized must be drawn again even when nothing in it changed.
int RedrawOnWindowEvents(void* userdata, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT &&
      (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
       e->window.event == SDL_WINDOWEVENT_RESTORED || e->window.event == SDL_WINDOWEVENT_SHOWN))
    static_cast<Renderer*>(userdata)->ForcePresent();
  return 0;
}
}  // namespace

int App::Run() {
  if (!world_) return 1;
  // A window shows only frames that changed, paced to the display; a headless run
  // waits for each frame to be drawn so the driver's queue stays short. In a page the
  // browser paces the frames itself. A draw-free run has no renderer at all.
  if (!options_.headless && renderer_) {
    renderer_->skipUnchangedFrames = true;
    renderer_->redrawChangedOnly = true;
#ifndef __EMSCRIPTEN__
    pacer_ = std::make_unique<FramePacer>(renderer_.get());
#endif
    SDL_AddEventWatch(RedrawOnWindowEvents, renderer_.get());
  }
  frame_ = 0;
  lastCounter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  RunInBrowser(*this);  // the page runs the frames from here on
#else
  while (Frame()) {}
  if (!options_.headless && renderer_) SDL_DelEventWatch(RedrawOnWindowEvents, renderer_.get());
  pacer_.reset();
#endif
  return exitCode_;
}

bool App::Frame() {
  if (quit_) return false;
  if (!PumpEvents()) return false;
  const double fixedFrame = 1.0 / 60.0;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  double dt = fixedFrame;
  const Uint64 now = SDL_GetPerformanceCounter();
  if (!options_.headless) dt = static_cast<double>(now - lastCounter_) / freq;
  lastCounter_ = now;
  if (suspended()) {
    dt = HoldStill();
    lastCounter_ = SDL_GetPerformanceCounter();  // the time spent waiting never reaches the game
  }
  world_->Tick(dt);
  if (frame_ == 0) DropPrefetchedPictures();  // what the first frame did not take is not needed
  if (afterFrame) afterFrame(*this);
  ++frame_;
  const bool lastFrame = options_.frames >= 0 && frame_ >= options_.frames;
  if (lastFrame && !options_.screenshot.empty()) SaveScreenshot(options_.screenshot);
  if (renderer_) {
    const bool shown = renderer_->Present();
    if (pacer_) pacer_->EndFrame(shown);
    else if (options_.headless) renderer_->WaitForGpu();
  }
  return !lastFrame;
}

bool App::suspended() const { return habits_ && habits_->suspended(); }

bool App::PumpEvents() {
  Input& input = world_->Service<Input>();
  // With bars at the sides SDL gives pointer positions in frame pixels already.
  if (renderer_ && renderer_->letterboxed()) input.SetPixelScale({1, 1});
  else input.UseWindowScale();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (habits_ && habits_->HandleEvent(e)) continue;
    input.HandleEvent(e);
    if (const auto key = KeyEventForController(e)) input.HandleEvent(*key);
  }
  return !input.quitRequested();
}

double App::HoldStill() {
#ifndef __EMSCRIPTEN__
  SDL_WaitEventTimeout(nullptr, 50);  // a page must not block: the browser stops its frames itself
#endif
  return 0.0;
}

bool App::SaveScreenshot(const std::string& path) {
  Image image;
  if (!renderer_ || !renderer_->ReadPixels(image.rgba, image.width, image.height)) {
    LogError("screenshot: cannot read the frame back");
    return false;
  }
  const auto png = EncodePng(image);
  if (png.empty() || !files::WriteAtomic(path, png.data(), png.size())) {
    LogError("screenshot: cannot write " + path);
    return false;
  }
  Log("screenshot: " + path + " (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
  return true;
}

}  // namespace engine
