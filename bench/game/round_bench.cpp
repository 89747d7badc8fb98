// Cost of bringing up a round: loading the game scene (camera, GUI layers, input, the
// table of wood level 1 and its first ball) and the frame that starts it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Core.h"
#include "core/Model.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "round/GameScene.h"

namespace {

void BM_GameSceneLoad(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "blotball-round-bench-XXXXXX").string();
  const std::string dir = mkdtemp(pattern.data()) ? pattern : std::string();
  setenv("BLOTBALL_DATA_DIR", dir.c_str(), 1);
  setenv("BLOTBALL_QUIET", "1", 1);
  engine::files::ResetDataDir();
  engine::Preferences::CloseDefault();
  engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
  {
    auto world = std::make_unique<engine::World>();
    world->CreateScene("boot");
    Core::Q()->Model->current_style("wood");
    Core::Q()->Model->current_level("1");
    RegisterGameScenes(*world);
    auto& scenes = world->Service<engine::SceneManager>();
    for (auto _ : state) {
      scenes.LoadScene("GAME_SCENE");
      world->Tick(0.02);
      benchmark::DoNotOptimize(FindGameManager(*world));
    }
  }
  engine::Preferences::CloseDefault();
  unsetenv("BLOTBALL_DATA_DIR");
  engine::files::ResetDataDir();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
