// One frame of the tween clock with many animations running.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/tween/Tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// 2,000 nodes, each moving and scaling endlessly: the update of one frame.
void BM_TweenUpdate_2000NodeTweens(benchmark::State& state) {
  engine::World world;
  world.CreateScene("bench");
  for (int i = 0; i < 1000; ++i) {
    auto* n = engine::Node::Create("n");
    engine::DoLocalMove(n, {1.0f + i % 7, 2, 0}, 0.5f + (i % 10) * 0.1f)->SetLoops(-1, engine::LoopType::Yoyo);
    engine::DoScale(n, 1.2f, 0.4f)->SetEase(engine::Ease::OutCubic).SetLoops(-1);
  }
  world.Tick(kFrame);  // they join the clock
  auto& tweens = world.Service<engine::TweenManager>();
  world.time().delta = world.time().unscaledDelta = kFrame;
  for (auto _ : state) tweens.OnUpdate(world);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TweenUpdate_2000NodeTweens);

// 2,000 value tweens through getters and setters (UI alphas, fill amounts).
void BM_TweenUpdate_2000ValueTweens(benchmark::State& state) {
  engine::World world;
  std::vector<float> values(2000, 0.0f);
  for (auto& v : values) engine::DoFloat([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.8f)->SetLoops(-1);
  world.Tick(kFrame);
  auto& tweens = world.Service<engine::TweenManager>();
  world.time().delta = world.time().unscaledDelta = kFrame;
  for (auto _ : state) tweens.OnUpdate(world);
  benchmark::DoNotOptimize(values.data());
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TweenUpdate_2000ValueTweens);

// 200 endless sequences of ten items each (2,000 items), like pulsing glows and movers.
void BM_TweenUpdate_200Sequences(benchmark::State& state) {
  engine::World world;
  world.CreateScene("bench");
  for (int i = 0; i < 200; ++i) {
    auto* n = engine::Node::Create("n");
    auto seq = engine::NewSequence();
    for (int k = 0; k < 4; ++k)
      seq->Append(engine::DoScale(n, 1.2f, 0.1f)).Join(engine::DoLocalMoveY(n, float(k), 0.1f));
    seq->AppendCallback([] {}).AppendInterval(0.2f).AppendCallback([] {}).SetLoops(-1);
  }
  world.Tick(kFrame);
  auto& tweens = world.Service<engine::TweenManager>();
  world.time().delta = world.time().unscaledDelta = kFrame;
  for (auto _ : state) tweens.OnUpdate(world);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TweenUpdate_200Sequences);

// Making and finishing short tweens: 100 new bumper flashes per frame.
void BM_TweenChurn_100PerFrame(benchmark::State& state) {
  engine::World world;
  world.CreateScene("bench");
  std::vector<engine::Node*> nodes;
  for (int i = 0; i < 100; ++i) nodes.push_back(engine::Node::Create("n"));
  for (auto _ : state) {
    for (auto* n : nodes) {
      engine::KillTweensOf(n);
      engine::NewSequence()->Append(engine::DoScale(n, 1.2f, 0.1f)).Append(engine::DoScale(n, 1.0f, 0.1f));
    }
    world.Tick(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_TweenChurn_100PerFrame);

}  // namespace
