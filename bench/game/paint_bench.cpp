// Cost of the painted picture: giving a level's cells their blots at table set-up, and
// one frame of a painting ball's trail on a table that already holds many strokes.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "table/ball/BallController.h"
#include "table/cells/CellComponents.h"
#include "table/cells/CellServices.h"
#include "table/cells/ColliderDetectionColorCell.h"
#include "table/cells/ColorCell.h"
#include "table/cells/ColorCellGroup.h"
#include "table/trail/DrawLine.h"

namespace {

// A fresh data folder and world with the game's configuration.
struct PaintBenchWorld {
  // The data folder is chosen before anything reads from it: mkdtemp writes the final name into
  // pattern itself, the variable is set, and only then are the cached folder and the open
  // preferences dropped so that the next use picks up the new place.
  PaintBenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-paintbench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    setenv("BLOTBALL_DATA_DIR", dir.c_str(), 1);
    engine::files::ResetDataDir();
    engine::Preferences::CloseDefault();
    engine::Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world = std::make_unique<engine::World>();
    world->CreateScene("GAME_SCENE");
    Core::Q();
    RegisterCellComponents();
    // Each benchmark run builds this struct anew while the registry, reached through static calls,
    // outlives it, hence the check before registering.
    if (!engine::ComponentRegistry::Has("SpriteRenderer"))
      engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
  }
  // The blot source is a static that would outlive the benchmark, so it is emptied first. The
  // world goes next, while the preferences and the folder its objects may use are still there.
  ~PaintBenchWorld() {
    CellServices::boltsSource = nullptr;
    world.reset();
    engine::Preferences::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::unique_ptr<engine::World> world;
};

// Builds by hand the node tree and the links that a cell needs, with the action view switched off.
// The parent owns the node; the returned pointer is good only until that parent is destroyed.
ColorCell* MakeCell(engine::Node* parent, float x) {
  engine::Node* n = engine::Node::Create("cell", parent);
  n->SetLocalPosition({x, 0, 0});
  auto* cell = n->AddComponent<ColorCell>();
  engine::Node* normal = engine::Node::Create("view_normal", n);
  normal->AddComponent<engine::SpriteRenderer>();
  engine::Node* action = engine::Node::Create("view_action", n);
  action->AddComponent<engine::SpriteRenderer>();
  action->SetActive(false);
  engine::Node* detection = engine::Node::Create("node_Detection", n);
  cell->detectionCollision =
      engine::Node::Create("detectionCollider", detection)->AddComponent<ColliderDetectionColorCell>();
  cell->spriteRendererBoom =
      engine::Node::Create("spriteRenderer_Boom", detection)->AddComponent<engine::SpriteRenderer>();
  cell->viewNormal = normal;
  cell->viewAction = action;
  cell->colorSet = engine::Color(1, 0, 0, 1);
  return cell;
}

}  // namespace

static void BM_CellGroupInit(benchmark::State& state) {
  PaintBenchWorld w;
  auto blot = engine::Template::FromJson(nlohmann::json::parse(R"({"template": {"name": "Blot", "components": [
          {"type": "SpriteRenderer"}, {"type": "Bolt", "width": 2}]}})"),
                                         "blot.json");
  // The lambda holds its own shared pointer, so the template lives as long as the source does.
  CellServices::boltsSource = [blot] { return std::vector<std::shared_ptr<engine::Template>>{blot}; };
  const int cells = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    engine::Node* root = engine::Node::Create("level_cells");
    auto* group = root->AddComponent<ColorCellGroup>();
    std::vector<ColorCell*> list;
    for (int i = 0; i < cells; ++i) list.push_back(MakeCell(root, 0.01f * i));
    state.ResumeTiming();
    // Only this call is on the clock. Building the level before it and tearing it down after it
    // are paused.
    group->Init(list);
    state.PauseTiming();
    root->Destroy();
    // One frame after Destroy lets the world deal with the dead level, so that work does not spill
    // into the next timed Init.
    w.world->Tick(0.02);
    state.ResumeTiming();
  }
  // Counting cells rather than calls makes the rates for 100 and 400 cells directly comparable.
  state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_CellGroupInit)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One trail frame while the table already holds `strokes` strokes.
static void BM_TrailFrame(benchmark::State& state) {
  PaintBenchWorld w;
  auto* trail = engine::Node::Create("DrawLine")->AddComponent<DrawLine>();
  trail->Init(nullptr);
  auto* ball = engine::Node::Create("ball")->AddComponent<BallController>();
  const engine::Color colors[2] = {{1, 0, 0, 1}, {0, 0, 1, 1}};
  int colour = 0;
  ball->colorBall = colors[0];
  float t = 0;
  // Moves the ball along a smooth closed-in curve, x within 3 and y within 5 of the centre, and
  // feeds the trail directly, with no world frame in between.
  auto step = [&] {
    t += 0.02f;
    ball->node()->SetPosition({3.0f * std::sin(t), 5.0f * std::cos(0.7f * t), 0});
    trail->UpdateStart(ball);
    // Roll over own paint now and then so the trail keeps its full colour.
    if (trail->typeDrawLine() != TypeDrawLine::Base) trail->NewPaintOnBall(true, ball->colorBall);
  };
  // Fills the table off the clock. Since t grows by 0.02 a step, t * 50 counts steps, so the
  // colour flips about every 150 of them.
  while (static_cast<long>(trail->lines.size()) < state.range(0)) {
    step();
    if (static_cast<int>(t * 50) % 150 == 0) ball->colorBall = colors[colour ^= 1];
  }
  for (auto _ : state) step();
  // Read after the timed loop, so strokes added while measuring are counted too.
  state.counters["strokes"] = static_cast<double>(trail->lines.size());
}
BENCHMARK(BM_TrailFrame)->Arg(10)->Arg(500);
