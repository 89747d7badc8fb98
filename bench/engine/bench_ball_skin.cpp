// The ball's look with a skin, as every shop ball has on the table: a 128 px front view
// laid on the sphere, redrawn every frame while the ball rolls (with paint on it).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/BallView.h"
#include "engine/render/Texture.h"

namespace {

// Stripes and a ring on a 128 px disc of radius 58, clear outside it.
std::shared_ptr<engine::Texture> Skin() {
  constexpr int kSize = 128;
  std::vector<std::uint8_t> px(kSize * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - kSize / 2, dy = y - kSize / 2;
      const int rr = dx * dx + dy * dy;
      if (rr > 58 * 58) continue;
      std::uint8_t* p = &px[(y * kSize + x) * 4];
      const bool stripe = ((x + y) / 12) % 2 == 0, ring = rr > 30 * 30 && rr < 36 * 36;
      p[0] = ring ? 255 : stripe ? 230 : 250;
      p[1] = ring ? 200 : stripe ? 40 : 244;
      p[2] = ring ? 40 : stripe ? 60 : 236;
      p[3] = 255;
    }
  return std::make_shared<engine::Texture>(kSize, kSize, std::move(px), "bench skin");
}

void BM_BallViewSkinnedPicture(benchmark::State& state) {
  engine::World w;
  w.CreateScene("bench");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = static_cast<int>(state.range(0));
  ball->pattern = Skin();
  ball->SetMaterialFloat("_Color_1_power", 0.3f);
  ball->SetMaterialFloat("_Color_2_power", 0.6f);
  float angle = 0;
  for (auto _ : state) {
    angle += 3;
    ball->node()->SetLocalEulerAngles({angle, angle * 0.5f, 0});
    benchmark::DoNotOptimize(ball->Picture().pixels().data());
  }
}
BENCHMARK(BM_BallViewSkinnedPicture)->Arg(64)->Arg(96)->Arg(128)->Unit(benchmark::kMicrosecond);

}  // namespace
