// UI costs of a busy menu screen at 1080 × 1920: 20 rows of three buttons and a grid
// of 21 level buttons, each an image with a label (about 160 graphics): the layout
// pass, building the draw order, drawing it all (OpenGL headless), and one pointer hit
// test.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;

// Anchors at the parent's corners with no extra size make the rect cover the parent. The rect is
// returned so that a caller can narrow the anchors afterwards.
RectTransform* Stretch(Node* n) {
  auto* r = EnsureRect(n);
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  return r;
}

// Adds two graphics, the image and a label stretched over it.
void Button(Node* parent, const std::string& label) {
  Node* b = Node::Create("button", parent);
  EnsureRect(b)->SetSizeDelta({300, 80});
  b->AddComponent<UIImage>()->color = Color(0.2f, 0.5f, 0.8f);
  Node* t = Node::Create("label", b);
  Stretch(t);
  auto* text = t->AddComponent<Text>();
  text->text = label;
  text->fontSize = 36;
  text->alignment = TextAnchor::MiddleCenter;
  // The label lies above the image, so it is taken out of hit tests to let the pointer reach the
  // button itself.
  text->raycastTarget = false;
}

// Builds the whole screen once: 20 * 3 + 21 = 81 buttons, or 162 graphics. Each benchmark makes
// its own, so no state passes between them.
struct Menu {
  std::unique_ptr<World> world = std::make_unique<World>();
  Menu() {
    world->CreateScene("menu");
    Screen::Of(*world).SetSize(1080, 1920);
    Node* root = Node::Create("canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    Node* list = Node::Create("list", root);
    auto* lr = Stretch(list);
    // The list takes the part from 0.4 to 1 and the grid below takes 0 to 0.4, so they meet at one
    // edge without overlapping. The size delta stays zero from Stretch.
    lr->SetAnchors({0, 0.4f}, {1, 1});
    auto* v = list->AddComponent<VerticalLayoutGroup>();
    v->spacing = 4;
    for (int row = 0; row < 20; ++row) {
      Node* r = Node::Create("row", list);
      EnsureRect(r);
      r->AddComponent<HorizontalLayoutGroup>()->spacing = 10;
      // Labels are numbered 0 to 59 across the rows and use Cyrillic letters, so the text is not
      // plain ASCII.
      for (int i = 0; i < 3; ++i) Button(r, "Кнопка " + std::to_string(row * 3 + i));
    }
    Node* grid = Node::Create("levels", root);
    auto* gr = Stretch(grid);
    gr->SetAnchors({0, 0}, {1, 0.4f});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {180, 120};
    g->spacing = {20, 20};
    for (int i = 1; i <= 21; ++i) Button(grid, std::to_string(i));
  }
  UISystem& ui() { return world->Service<UISystem>(); }
};

void BM_UILayoutPass(benchmark::State& state) {
  Menu m;
  // Nothing changes between iterations, so this is the cost of a pass over a menu that is already
  // laid out, apart from the first one.
  for (auto _ : state) m.ui().UpdateLayout();
}
BENCHMARK(BM_UILayoutPass)->Unit(benchmark::kMicrosecond);

void BM_UIDrawOrder(benchmark::State& state) {
  Menu m;
  // Layout runs once beforehand to keep its cost out of the draw order timing.
  m.ui().UpdateLayout();
  std::size_t n = 0;
  for (auto _ : state) n = m.ui().CollectDrawOrder().size();
  state.counters["graphics"] = static_cast<double>(n);
}
BENCHMARK(BM_UIDrawOrder)->Unit(benchmark::kMicrosecond);

void BM_UIHitTest(benchmark::State& state) {
  Menu m;
  // The same point is tested each time, halfway across the 1080 wide screen.
  for (auto _ : state) benchmark::DoNotOptimize(m.ui().RaycastTop({540, 1500}));
}
BENCHMARK(BM_UIHitTest)->Unit(benchmark::kMicrosecond);

void BM_UIDrawOpenGL(benchmark::State& state) {
  RendererOptions o;
  o.headless = true;
  o.backend = RenderBackend::OpenGL;
  auto renderer = Renderer::Create(o);
  if (!renderer) {
    state.SkipWithError("no OpenGL renderer");
    return;
  }
  Menu m;
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    m.ui().Draw(*renderer);
    renderer->Flush();
    // Hands SDL's queued commands to OpenGL within the timed part. No pixel is read back, so the
    // loop does not wait for the GPU to finish its drawing.
    SDL_RenderFlush(renderer->sdl());
  }
  state.counters["batches"] = renderer->frameStats().batches;
}
BENCHMARK(BM_UIDrawOpenGL)->Unit(benchmark::kMillisecond);

}  // namespace
