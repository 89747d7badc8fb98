// Cost of the effects player in a busy frame: effects requested, started next frame on
// pooled channels and handed back a second after they end.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "sound/SoundManager.h"

static void BM_SoundPoolFrame(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::World world;
  world.CreateScene("Menu");
  SoundManager* player = world.CreateWith<SoundManager>("SoundManager");
  std::vector<std::int16_t> samples(4410);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(4000 * std::sin(i * 0.1));
  SoundManager::SoundNew slot{{engine::AudioClip::FromSamples(samples, 44100, "blip")}};
  const int perFrame = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) player->PlaySound(slot);
    world.Tick(1.0 / 60);
  }
  state.counters["channels"] = static_cast<double>(player->pool_USE.size() + player->pool_UNuse.size());
}
BENCHMARK(BM_SoundPoolFrame)->Arg(1)->Arg(10);
