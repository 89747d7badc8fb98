// A screen-sized picture on the software renderer at half the screen's pixels: drawn
// straight (one copy), straight but shaded between corners, and turned (clipped and
// split triangles).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace {

// Times complete frames of one textured quad, each begun on black, drawn as two triangles and read
// back into memory. The benchmark argument is one of these values and decides only where the
// corners lie and how the last one is coloured. Texture, target size and timed loop stay the same,
// so the figures can be compared.
enum Layout { kStraight, kShaded, kTurned };

void BM_SoftwareScreenPicture(benchmark::State& state) {
  const int w = 540, h = 960;
  auto renderer =
      engine::Renderer::Create({.backend = engine::RenderBackend::Software, .headless = true, .width = w, .height = h});
  if (!renderer) {
    state.SkipWithError("no software renderer");
    return;
  }
  engine::Texture picture(1080, 1920, std::vector<std::uint8_t>(1080 * 1920 * 4, 200), "picture");
  const SDL_Color white{255, 255, 255, 255}, shade{230, 230, 255, 255};
  const float cx = w / 2.0f, cy = h / 2.0f;
  const float turn = state.range(0) == kTurned ? 0.5f : 0.0f, c = std::cos(turn), s = std::sin(turn);
  const float grow = state.range(0) == kTurned ? 1.4f : 1.0f;
  // Takes x and y from -1 to 1, scales them to half the target and rotates about its centre.
  // Straight, (-1, -1) lands on (0, 0); turned, it lands near (260, -291), above the target, so
  // clipping has work to do.
  auto corner = [&](float x, float y, float u, float v, SDL_Color col) {
    x *= grow * w / 2;
    y *= grow * h / 2;
    return SDL_Vertex{{cx + x * c - y * s, cy + x * s + y * c}, col, {u, v}};
  };
  // Only corner 3 gets the tint, so triangle 0-2-3 is shaded while 0-1-2 stays plain white.
  const SDL_Color last = state.range(0) == kShaded ? shade : white;
  const std::vector<SDL_Vertex> quad = {corner(-1, -1, 0, 0, white), corner(1, -1, 1, 0, white),
                                        corner(1, 1, 1, 1, white), corner(-1, 1, 0, 1, last)};
  const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
  std::vector<std::uint8_t> px;
  int rw = 0, rh = 0;
  for (auto _ : state) {
    renderer->BeginFrame(engine::Color::Black());
    renderer->DrawGeometry(&picture, quad, indices);
    renderer->ReadPixels(px, rw, rh);
    benchmark::DoNotOptimize(px.data());
  }
}
BENCHMARK(BM_SoftwareScreenPicture)
    ->ArgName("layout")
    ->Arg(kStraight)
    ->Arg(kShaded)
    ->Arg(kTurned)
    ->Unit(benchmark::kMillisecond);

}  // namespace
