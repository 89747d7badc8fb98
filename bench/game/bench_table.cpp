// Whole-table costs: one frame of an authored table in play (physics, the table's own
// logic, the bot pressing flippers; no drawing), and one drawn frame at 1080 × 1920 with
// the OpenGL renderer on the off-screen driver: one tick that draws, then a one-pixel
// read-back so the frame is finished before the next one starts. Like the game's window,
// the renderer draws again only what changed since the last frame (where it can);
// "redrawn" is the share of the screen drawn again per frame. The drawn frames run
// at t = 0 (the ball just out) and after 600 s of play (the paint trail of a long
// round). "CPU" is the whole process (the rasteriser's threads too); game_thread_ms is
// the main thread's CPU time per frame. Set BLOTBALL_TABLE_SHOT=<file.png> to keep the
// last drawn frame as a picture, and BLOTBALL_TABLE=<style>/<level> to draw another table
// than wood/1 in BM_TableFrameDrawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Core.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/Capture.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "support/TablePlay.h"

// The same file measures older trees too (bench/README.md), which have no paint baking.
#if __has_include("content/PaintLayers.h")
#include "content/PaintLayers.h"
#define BLOTBALL_BAKES_PAINT 1
#endif
#if __has_include("engine/render/FrameDamage.h")
#define BLOTBALL_REDRAWS_CHANGES 1
#endif

namespace {

struct TableBenchWorld {
  explicit TableBenchWorld(const std::string& style, const std::string& level, bool drawn, double playedSeconds = 0) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-tablebench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    setenv("BLOTBALL_DATA_DIR", dir.c_str(), 1);
    engine::files::ResetDataDir();
    engine::Preferences::CloseDefault();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world = std::make_unique<engine::World>();
    world->CreateScene("boot");
    Core::Q();
#ifdef BLOTBALL_BAKES_PAINT
    BakePaintLayers(*world);  // as the game does
#endif
    if (drawn) {
      renderer = engine::Renderer::Create(
          {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = 1080, .height = 1920});
#ifdef BLOTBALL_REDRAWS_CHANGES
      if (renderer) renderer->redrawChangedOnly = true;  // as the game's window does
#endif
    }
    play = StartTablePlay(*world, style, level, 7);
    for (int i = 0; i < 150; ++i) world->Tick(0.02);  // the ball is out on the table
    // A long round is played without drawing, then drawn.
    for (double t = 0; t < playedSeconds; t += 0.02) world->Tick(0.02);
    if (renderer) world->Service<engine::RenderService>().SetRenderer(renderer.get());
  }
  ~TableBenchWorld() {
    world.reset();
    renderer.reset();
    engine::Preferences::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  TablePlay* play = nullptr;
};

void BM_TableFrame(benchmark::State& state) {
  // The benchmark argument indexes this array, so registered values must stay within 0 to 2.
  static const char* styles[] = {"wood", "steam", "neon"};
  TableBenchWorld t(styles[state.range(0)], "1", false);
  if (!t.play) {
    state.SkipWithError("the table could not be built");
    return;
  }
  for (auto _ : state) t.world->Tick(0.02);
}
BENCHMARK(BM_TableFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Waits until the GPU has drawn the frame: a one-pixel read-back.
void WaitForFrame(engine::Renderer& r) {
  Uint8 px[4];
  const SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
  benchmark::DoNotOptimize(px[0]);
}

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

// whole: every frame is drawn whole, as when everything on the screen changes (a scroll,
// a window fading in).
void DrawnFrames(benchmark::State& state, const std::string& style, const std::string& level, bool whole = false) {
  TableBenchWorld t(style, level, true, static_cast<double>(state.range(0)));
  if (!t.play || !t.renderer) {
    state.SkipWithError("no OpenGL renderer on the off-screen driver");
    return;
  }
  // Half a second of drawn frames first: textures uploaded, meshes built, settled paint
  // baked, as in a game that has been drawing all along.
  for (int i = 0; i < 30; ++i) {
    t.world->Tick(1.0 / 60);
    WaitForFrame(*t.renderer);
  }
  double gameThread = 0;
  [[maybe_unused]] double redrawn = 0;
  for (auto _ : state) {
    const double before = ThreadCpuMs();
    if (whole) t.renderer->ForcePresent();
    t.world->Tick(1.0 / 60);  // draws and presents the frame
    gameThread += ThreadCpuMs() - before;
    WaitForFrame(*t.renderer);
#ifdef BLOTBALL_REDRAWS_CHANGES
    redrawn += t.renderer->lastRedrawnShare();
#endif
  }
  state.counters["game_thread_ms"] = benchmark::Counter(gameThread, benchmark::Counter::kAvgIterations);
#ifdef BLOTBALL_REDRAWS_CHANGES
  // Share of the screen drawn again per frame (1: every pixel).
  state.counters["redrawn"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
#endif
  state.counters["vertices"] = t.renderer->frameStats().vertices;
  state.counters["batches"] = t.renderer->frameStats().batches;
#ifdef BLOTBALL_BAKES_PAINT
  state.counters["baked"] = t.world->Service<engine::RenderService>().lastBakedCount();
#endif
  if (const char* shot = std::getenv("BLOTBALL_TABLE_SHOT")) {
    if (auto image = engine::CaptureMainCamera(*t.world, 540, 960)) {
      const auto png = engine::EncodePng(*image);
      std::ofstream(shot, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
  }
}

void BM_TableFrameDrawn(benchmark::State& state) {
  std::string style = "wood", level = "1";
  if (const char* table = std::getenv("BLOTBALL_TABLE")) {
    const std::string s(table);
    const auto slash = s.find('/');
    if (slash != std::string::npos) style = s.substr(0, slash), level = s.substr(slash + 1);
  }
  DrawnFrames(state, style, level);
}
BENCHMARK(BM_TableFrameDrawn)->Arg(0)->Arg(600)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Wood 1 with every frame drawn whole: the cost of a frame in which everything changed.
void BM_TableFrameDrawnWhole(benchmark::State& state) { DrawnFrames(state, "wood", "1", true); }
BENCHMARK(BM_TableFrameDrawnWhole)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The table with the most to draw.
void BM_HeaviestTableFrameDrawn(benchmark::State& state) { DrawnFrames(state, "neon", "boss"); }
BENCHMARK(BM_HeaviestTableFrameDrawn)
    ->Arg(0)
    ->Arg(600)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The game thread's own work per drawn frame, without the GL driver and the rasteriser:
// the same frames as above (world update, fixed steps, the draw lists and their vertices,
// the layer pictures' bookkeeping), with the renderer throwing the batches away instead
// of handing them to SDL. CPU time is the main thread's.
void GameThreadFrames(benchmark::State& state, const std::string& style, const std::string& level) {
  TableBenchWorld t(style, level, true, static_cast<double>(state.range(0)));
  if (!t.play || !t.renderer) {
    state.SkipWithError("no OpenGL renderer on the off-screen driver");
    return;
  }
  t.renderer->discardDraws = true;
  for (int i = 0; i < 30; ++i) t.world->Tick(1.0 / 60);  // as in DrawnFrames
  for (auto _ : state) t.world->Tick(1.0 / 60);
  state.counters["renderers"] = static_cast<double>(t.world->Service<engine::RenderService>().rendererCount());
  state.counters["vertices"] = t.renderer->frameStats().vertices;
  state.counters["batches"] = t.renderer->frameStats().batches;
}

void BM_TableFrameNoRaster(benchmark::State& state) { GameThreadFrames(state, "wood", "1"); }
BENCHMARK(BM_TableFrameNoRaster)->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_HeaviestTableFrameNoRaster(benchmark::State& state) { GameThreadFrames(state, "neon", "boss"); }
BENCHMARK(BM_HeaviestTableFrameNoRaster)->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
