// The draw-free frame loop: one 0.02 s step of a shipped table in a real round (the game
// scene with its round controller, GUI logic, model timers, physics sub-steps and the
// table's own logic, the autopilot playing by reflex), with no renderer. The counter
// game_s_per_s is game seconds simulated per wall second on one core.
//   build/release/bench_autopilot --benchmark_filter=DrawFree
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "autopilot/Autopilot.h"
#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/ui/UISystem.h"
#include "round/GameScene.h"
#include "support/DataFolder.h"

namespace {

const char* const kTables[][2] = {
    {"wood", "1"},  {"wood", "2"},  {"wood", "3"},  {"wood", "4"},  {"wood", "5"},  {"wood", "6"},  {"wood", "boss"},
    {"steam", "1"}, {"steam", "2"}, {"steam", "3"}, {"steam", "4"}, {"steam", "5"}, {"steam", "6"}, {"steam", "boss"},
    {"neon", "1"},  {"neon", "2"},  {"neon", "3"},  {"neon", "4"},  {"neon", "5"},  {"neon", "6"},  {"neon", "boss"},
};

void BM_DrawFreeStep(benchmark::State& state) {
  const char* style = kTables[state.range(0)][0];
  const char* level = kTables[state.range(0)][1];
  state.SetLabel(std::string(style) + " " + level);
  engine::SetLogQuiet(true);
  test_support::DataFolder data("blotball-drawfree-");
  engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
  {
    auto world = std::make_unique<engine::World>();
    world->CreateScene("boot");
    Core::Q()->Model->current_style(style);
    Core::Q()->Model->current_level(level);
    RegisterGameScenes(*world);
    world->Service<engine::UISystem>().layoutWithoutRenderer = false;  // as --no-draw runs
    Autopilot* pilot = world->CreateWith<Autopilot>(
        "Autopilot", nullptr, 1, [](int) {}, false);
    pilot->PlanAhead(false);
    world->DontDestroyOnLoad(pilot->node());
    auto& scenes = world->Service<engine::SceneManager>();
    auto start = [&] {
      const bool ok = scenes.LoadScene("GAME_SCENE");
      for (int i = 0; ok && i < 60; ++i) world->Tick(0.02);  // launched and out on the table
      return ok;
    };
    if (!start()) {
      state.SkipWithError("the table could not be loaded");
      return;
    }
    for (auto _ : state) {
      world->Tick(0.02);
      if (pilot->roundOver()) {  // only rounds in play are measured
        state.PauseTiming();
        start();
        state.ResumeTiming();
      }
    }
    state.counters["game_s_per_s"] = benchmark::Counter(0.02, benchmark::Counter::kIsIterationInvariantRate);
  }
  engine::Preferences::CloseDefault();
}
BENCHMARK(BM_DrawFreeStep)->DenseRange(0, 20)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace
