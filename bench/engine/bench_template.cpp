// Instantiating an object template of about 500 nodes, two components each (a table
// template is of this size).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Template.h"

using namespace engine;

namespace {

// Stands for a component with plain values, reading one field of each of five kinds. The names
// must match the keys written by MakeDocument.
class BenchLook : public Component {
 public:
  void ReadFields(FieldReader& f) override {
    tint = f.Color("tint");
    offset = f.Vec2("offset");
    order = f.Int("order");
    alpha = f.Float("alpha", 1);
    sprite = f.String("sprite");
  }
  Color tint;
  Vec2 offset{0, 0};
  int order = 0;
  float alpha = 1;
  std::string sprite;
};

// Stands for a component that refers to others. The pointers do not own their targets.
class BenchLink : public Component {
 public:
  void ReadFields(FieldReader& f) override {
    next = f.NodeRef("next");
    look = f.ComponentRef<BenchLook>("look");
  }
  Node* next = nullptr;
  BenchLook* look = nullptr;
};

// These two counts set the size of the document, and the items figure below is worked out from
// them.
constexpr int kRows = 25;
constexpr int kCells = 19;  // 1 + 25 + 25 * 19 = 501 nodes

// Builds the document as nested nodes: a root, its rows and their cells, each with the same two
// components. Paths such as "row2/cell4" leave out the root's own name.
nlohmann::json MakeDocument() {
  using json = nlohmann::json;
  auto components = [](const std::string& next) {
    // Braces holding only pairs that start with a string become a JSON object, while json::array
    // keeps the outer list an array. The link uses one path twice: for the node and for the
    // BenchLook on it.
    return json::array({json{{"type", "BenchLook"},
                             {"tint", "#FF8000C0"},
                             {"offset", {0.5, -0.25}},
                             {"order", 7},
                             {"alpha", 0.8},
                             {"sprite", "styles/wood/cell"}},
                        json{{"type", "BenchLink"}, {"next", next}, {"look", next}}});
  };
  json rows = json::array();
  for (int r = 0; r < kRows; ++r) {
    json cells = json::array();
    const std::string row = "row" + std::to_string(r);
    for (int c = 0; c < kCells; ++c) {
      // The links of a row form a ring: cell 3 of row 2 names row2/cell4, which comes later in the
      // document, and cell 18 wraps round to row2/cell0.
      const std::string next = row + "/cell" + std::to_string((c + 1) % kCells);
      cells.push_back({{"name", "cell" + std::to_string(c)},
                       {"position", {c * 0.4, r * 0.4}},
                       {"rotation", 15 * c},
                       {"components", components(next)}});
    }
    const std::string nextRow = "row" + std::to_string((r + 1) % kRows) + "/cell0";
    rows.push_back({{"name", row}, {"position", {0, r}}, {"components", components(nextRow)}, {"children", cells}});
  }
  return json{{"template", {{"name", "Table"}, {"components", components("row0/cell0")}, {"children", rows}}}};
}

// The library may call a benchmark function several times while it looks for an iteration count,
// so the flag keeps the types from being registered again.
void Register() {
  static bool done = false;
  if (done) return;
  ComponentRegistry::Register<BenchLook>("BenchLook");
  ComponentRegistry::Register<BenchLink>("BenchLink");
  done = true;
}

void BM_InstantiateTemplate500(benchmark::State& state) {
  // Comes before instantiating, since the document names its component types by these strings.
  Register();
  World world;
  world.CreateScene("Bench");
  auto t = Template::FromJson(MakeDocument(), "bench_table.json");
  for (auto _ : state) {
    Node* root = t->Instantiate();
    benchmark::DoNotOptimize(root);
    // Clearing up is left out of the timing, and each iteration starts without the previous tree.
    state.PauseTiming();
    root->Destroy();  // outside a frame: freed at once
    world.Tick(0);    // lets the world forget the freed components
    state.ResumeTiming();
  }
  // Counts nodes, 501 per iteration, so the rate reads as nodes per second.
  state.SetItemsProcessed(state.iterations() * (1 + kRows + kRows * kCells));
}
BENCHMARK(BM_InstantiateTemplate500)->Unit(benchmark::kMicrosecond);

// Turning the parsed JSON into a template (copying the document included).
void BM_ParseTemplate500(benchmark::State& state) {
  const nlohmann::json doc = MakeDocument();
  for (auto _ : state) {
    auto t = Template::FromJson(doc, "bench_table.json");
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_ParseTemplate500)->Unit(benchmark::kMicrosecond);

}  // namespace
