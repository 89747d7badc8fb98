// The game thread's own work per drawn frame of a real round: the game scene with its
// round controller, the HUD and its canvases laid out at 1080 × 1920, the table, physics
// and the draw lists, the autopilot playing by reflex, at 60 frames a second. The
// renderer throws the batches away instead of handing them to SDL, so neither the GL
// driver nor the rasteriser is in the figure. CPU time is the main thread's.
//   SDL_VIDEODRIVER=offscreen build/release/bench_autopilot --benchmark_filter=RoundFrame
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "autopilot/Autopilot.h"
#include "content/PaintLayers.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "round/GameScene.h"
#include "support/DataFolder.h"

namespace {

void RoundFrames(benchmark::State& state, const char* style, const char* level) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::SetLogQuiet(true);
  test_support::DataFolder data("blotball-roundframe-");
  engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
  auto renderer = engine::Renderer::Create(
      {.backend = engine::RenderBackend::OpenGL, .headless = true, .width = 1080, .height = 1920});
  if (!renderer) {
    state.SkipWithError("no OpenGL renderer on the off-screen driver");
    return;
  }
  renderer->discardDraws = true;
  {
    auto world = std::make_unique<engine::World>();
    world->CreateScene("boot");
    Core::Q()->Model->current_style(style);
    Core::Q()->Model->current_level(level);
    BakePaintLayers(*world);  // as the game does
    RegisterGameScenes(*world);
    world->Service<engine::RenderService>().SetRenderer(renderer.get());
    Autopilot* pilot = world->CreateWith<Autopilot>(
        "Autopilot", nullptr, 1, [](int) {}, false);
    pilot->PlanAhead(false);
    world->DontDestroyOnLoad(pilot->node());
    auto& scenes = world->Service<engine::SceneManager>();
    auto start = [&] {
      const bool ok = scenes.LoadScene("GAME_SCENE");
      for (int i = 0; ok && i < 120; ++i) world->Tick(1.0 / 60);  // launched and out on the table
      return ok;
    };
    if (!start()) {
      state.SkipWithError("the table could not be loaded");
      return;
    }
    for (auto _ : state) {
      world->Tick(1.0 / 60);
      if (pilot->roundOver()) {  // only rounds in play are measured
        state.PauseTiming();
        start();
        state.ResumeTiming();
      }
    }
    state.counters["vertices"] = renderer->frameStats().vertices;
    state.counters["batches"] = renderer->frameStats().batches;
    world.reset();
  }
  engine::Preferences::CloseDefault();
}

void BM_RoundFrameNoRaster(benchmark::State& state) { RoundFrames(state, "wood", "1"); }
BENCHMARK(BM_RoundFrameNoRaster)->Unit(benchmark::kMicrosecond);

void BM_HeaviestRoundFrameNoRaster(benchmark::State& state) { RoundFrames(state, "neon", "boss"); }
BENCHMARK(BM_HeaviestRoundFrameNoRaster)->Unit(benchmark::kMicrosecond);

}  // namespace
