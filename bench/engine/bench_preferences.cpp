// Preference writes per second: batched into one commit at the end of a frame, against
// one commit per write when no frame loop runs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/core/WorldService.h"
#include "engine/io/Preferences.h"

namespace {

struct ScratchStore {
  ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-bench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    path = dir + "/preferences.sqlite";
  }
  ~ScratchStore() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir, path;
};

struct WritesInUpdate : engine::WorldService {
  explicit WritesInUpdate(engine::World&) {}
  void OnUpdate(engine::World&) override { write(); }
  std::function<void()> write;
};

std::vector<std::string> Keys(int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("qwertrewvalue_" + std::to_string(i));
  return keys;
}

// One frame per iteration, writing range(0) keys inside it.
void BM_PreferencesWritesBatchedInFrame(benchmark::State& state) {
  ScratchStore scratch;
  engine::Preferences prefs(scratch.path);
  engine::World world;
  const auto keys = Keys(static_cast<int>(state.range(0)));
  int round = 0;
  world.Service<WritesInUpdate>().write = [&] {
    ++round;
    for (const auto& k : keys) prefs.SetInt(k, round);
  };
  for (auto _ : state) world.Tick(0.016);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PreferencesWritesBatchedInFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// No frame loop: every write is its own committed transaction.
void BM_PreferencesWritesOutsideFrame(benchmark::State& state) {
  ScratchStore scratch;
  engine::Preferences prefs(scratch.path);
  const auto keys = Keys(100);
  int round = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    if (i == keys.size()) i = 0, ++round;
    prefs.SetInt(keys[i], round);  // a new value each time, so every write commits
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferencesWritesOutsideFrame)->Unit(benchmark::kMicrosecond);

void BM_PreferencesRead(benchmark::State& state) {
  ScratchStore scratch;
  engine::Preferences prefs(scratch.path);
  const auto keys = Keys(100);
  for (const auto& k : keys) prefs.SetInt(k, 1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.GetInt(keys[i]));
    i = (i + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PreferencesRead);

}  // namespace
