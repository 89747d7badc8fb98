// World drawing costs: a busy table frame (300 sprites, 50 paint strokes of 200
// points) at 1080 × 1920 with the OpenGL and the software renderer, the ball's look,
// a growing paint stroke, and a table picture capture with JPEG encoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/BallView.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A soft disc picture, like a paint blot.
std::shared_ptr<engine::Sprite> Blot(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // The size is widened before multiplying, so the product is worked out in std::size_t and not in
  // int. Each pixel takes four bytes in the order red, green, blue, alpha.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Half a pixel is added to sample the pixel's centre, and the result runs from -1 to 1
      // across the picture. With size 64, x = 0 gives -0.984 and x = 63 gives 0.984, so the disc
      // sits evenly in the square.
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = r;
      p[1] = g;
      p[2] = b;
      // Alpha stays full up to d = 0.75 and then falls in a straight line to 0 at the rim: d =
      // 0.875 gives 0.125 * 4 = 0.5, stored as 127. The test for d >= 1 catches the corners, where
      // 1 - d is negative and would not fit an unsigned byte.
      p[3] = static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * std::min(1.0f, (1 - d) * 4));
    }
  return engine::Sprite::Whole(std::make_shared<engine::Texture>(size, size, std::move(px)), 100);
}

// The renderer is declared before the world so that it is destroyed after it: members go in
// reverse order, and the world's render service was handed the bare pointer. Keep this order when
// adding members.
struct Table {
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::World> world;
  engine::RenderService* service = nullptr;

  explicit Table(engine::RenderBackend backend, int sprites = 300, int strokes = 50) {
    renderer = engine::Renderer::Create({.backend = backend, .headless = true, .width = 1080, .height = 1920});
    // With no renderer the world and service stay null, so callers must test renderer before they
    // call Frame() or use the world.
    if (!renderer) return;
    world = std::make_unique<engine::World>();
    world->CreateScene("bench");
    service = &world->Service<engine::RenderService>();
    service->SetRenderer(renderer.get());
    auto* cam = world->CreateWith<engine::Camera>("camera");
    cam->node()->SetTag("MainCamera");
    cam->fitRect = engine::WorldRect{{0, 0}, {9, 16}};

    // The seed is fixed, so a build draws the same scene on each run and its timings can be
    // compared. Adding or removing a call to u(rng) shifts all the values after it and changes the
    // scene.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1, 1);
    // Sprites share these four pictures instead of owning one each. Picture goes by i % 4 and
    // sorting order by i % 7, and as 4 and 7 have no common factor, each order mixes all four
    // pictures once there are 28 sprites or more.
    const std::shared_ptr<engine::Sprite> blots[] = {Blot(128, 255, 255, 255), Blot(96, 255, 255, 255),
                                                     Blot(64, 255, 255, 255), Blot(128, 240, 200, 160)};
    for (int i = 0; i < sprites; ++i) {
      auto* s = world->CreateWith<engine::SpriteRenderer>("sprite");
      s->sprite = blots[i % 4];
      // u gives -1 to 1, so the colour channels cover 0 to 1 and alpha covers 0.2 to 1. Most
      // sprites are therefore see-through and have to be blended.
      s->color = engine::Color(0.5f + 0.5f * u(rng), 0.5f + 0.5f * u(rng), 0.5f + 0.5f * u(rng), 0.6f + 0.4f * u(rng));
      s->sortingOrder = i % 7;
      s->node()->SetPosition({4.2f * u(rng), 7.8f * u(rng), 0});
      s->node()->SetEulerAngles({0, 0, 180 * u(rng)});
      const float k = 1.0f + 0.5f * u(rng);
      s->node()->SetLocalScale({k, k * (1 + 0.2f * u(rng)), 1});
    }
    for (int i = 0; i < strokes; ++i) {
      auto* l = world->CreateWith<engine::LineRenderer>("stroke");
      std::vector<engine::Vec3> pts;
      // A stroke is a random walk: each point turns the heading by at most 0.15 radians and goes
      // 0.06 further. 200 points make a smooth curve about 12 units long.
      engine::Vec2 p{4 * u(rng), 7 * u(rng)};
      float heading = 3.14159f * u(rng);
      for (int k = 0; k < 200; ++k) {
        heading += 0.15f * u(rng);
        p += engine::Vec2{std::cos(heading), std::sin(heading)} * 0.06f;
        pts.push_back({p.x, p.y, 0});
      }
      l->SetPositions(pts);
      l->SetWidth(0.12f, 0.12f);
      l->SetColors(engine::Color(1, 0.2f, 0.2f), engine::Color(0.2f, 0.2f, 1, 0.5f));
      l->numCapVertices = 4;
      // Sprites use orders 0 to 6, so strokes starting at 10 lie above them, each with an order of
      // its own.
      l->sortingOrder = 10 + i;
    }
  }

  // One frame, waited for: a one-pixel read-back makes the GPU finish.
  void Frame() {
    service->DrawFrame();
    Uint8 px[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->sdl(), &one, SDL_PIXELFORMAT_ABGR8888, px, 4);
    benchmark::DoNotOptimize(px[0]);
  }
};

// Shared body of the frame benchmarks. Building the scene and drawing the first frame happen
// before the timed loop.
void RunFrame(benchmark::State& state, engine::RenderBackend backend, int sprites = 300, int strokes = 50) {
  Table table(backend, sprites, strokes);
  if (!table.renderer) {
    // The return must follow at once, because Frame() would go through the null service.
    state.SkipWithError("renderer not available");
    return;
  }
  table.Frame();  // textures uploaded, strokes built
  for (auto _ : state) table.Frame();
  // Both figures are read once after the loop and are plain counters, so they are reported as they
  // stand, not divided by iterations or time.
  state.counters["batches"] = table.renderer->frameStats().batches;
  state.counters["vertices"] = table.renderer->frameStats().vertices;
  state.SetLabel(table.renderer->backendName());
}

void BM_TableFrame_OpenGL(benchmark::State& state) { RunFrame(state, engine::RenderBackend::OpenGL); }
void BM_TableFrame_Software(benchmark::State& state) { RunFrame(state, engine::RenderBackend::Software); }
BENCHMARK(BM_TableFrame_OpenGL)->Unit(benchmark::kMillisecond);
// A fixed count replaces the library's own search for an iteration number, which keeps the run
// short.
BENCHMARK(BM_TableFrame_Software)->Unit(benchmark::kMillisecond)->Iterations(20);

// Where the software frame goes: sprites alone, strokes alone.
void BM_TableFrameParts_Software(benchmark::State& state) {
  RunFrame(state, engine::RenderBackend::Software, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
void BM_TableFrameParts_OpenGL(benchmark::State& state) {
  RunFrame(state, engine::RenderBackend::OpenGL, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
// The {0, 0} case draws a scene with only a camera. It gives the base cost of a frame and its
// read-back, to be subtracted from the other two.
BENCHMARK(BM_TableFrameParts_OpenGL)->Args({300, 0})->Args({0, 50})->Args({0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableFrameParts_Software)->Args({300, 0})->Args({0, 50})->Unit(benchmark::kMillisecond)->Iterations(10);

// The ball's picture recomputed every frame (it spins whenever it moves).
void BM_BallViewPicture(benchmark::State& state) {
  engine::World w;
  w.CreateScene("bench");
  auto* ball = w.CreateWith<engine::BallView>("ball");
  ball->resolution = static_cast<int>(state.range(0));
  ball->SetMaterialFloat("_Color_1_power", 1);
  ball->SetMaterialFloat("_Color_2_power", 0.6f);
  float angle = 0;
  for (auto _ : state) {
    // The angles become 3 and 1.5, then 6 and 3, and so on, so each iteration asks for a rotation
    // different from the last.
    angle += 3;
    ball->node()->SetLocalEulerAngles({angle, angle * 0.5f, 0});
    benchmark::DoNotOptimize(ball->Picture().pixels().data());
  }
}
BENCHMARK(BM_BallViewPicture)->Arg(64)->Arg(96)->Arg(128)->Unit(benchmark::kMicrosecond);

// A paint stroke gaining one point per frame, rebuilt each time (up to 200 points).
void BM_GrowingStroke(benchmark::State& state) {
  engine::World w;
  w.CreateScene("bench");
  auto* l = w.CreateWith<engine::LineRenderer>("stroke");
  l->numCapVertices = 4;
  int k = 0;
  for (auto _ : state) {
    // The stroke starts afresh at 200 points, so the reported time is an average over short and
    // long strokes. k runs on, which only moves the next stroke along the sine curve: it starts at
    // x = 0.05 * 200 = 10.
    if (l->positionCount() >= 200) l->SetPositionCount(0);
    l->AddPosition({0.05f * k, std::sin(0.1f * k), 0});
    ++k;
    benchmark::DoNotOptimize(l->meshIndices().size());
  }
}
BENCHMARK(BM_GrowingStroke)->Unit(benchmark::kMicrosecond);

// The table picture after a win: 432 × 768 capture plus JPEG q90.
void BM_CaptureJpeg(benchmark::State& state) {
  Table table(engine::RenderBackend::OpenGL);
  if (!table.renderer) {
    state.SkipWithError("renderer not available");
    return;
  }
  // One frame is drawn first to keep first-use work, such as texture uploads, out of the timing.
  table.Frame();
  auto* cam = engine::Camera::Main(*table.world);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto img = engine::CaptureCamera(*table.renderer, *table.world, *cam, 432, 768);
    // Capture and encoding are timed together. bytes is overwritten each time, so the counter
    // shows the size of the last JPEG.
    bytes = engine::EncodeJpeg(*img, 90).size();
  }
  state.counters["jpeg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CaptureJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
