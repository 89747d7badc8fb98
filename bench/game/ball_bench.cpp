// Cost of the ball's per-frame work: picking paint up from the blots under it (two point
// queries and the visibility check through clipping groups) on a table covered in blots,
// and one whole physics frame of a ball rolling among held flippers.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Core.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/BallView.h"
#include "engine/render/SpriteRenderer.h"
#include "table/ball/BallController.h"
#include "table/cells/Bolt.h"
#include "table/cells/ClippingGroup.h"
#include "table/flippers/Flipper.h"
#include "table/flippers/FlipperZone.h"
#include "table/flippers/Force.h"

namespace {

using namespace engine;

// Builds a small table in code and times the ball on it in two ways: its own update called alone,
// and a full world tick with two flippers swinging. Both benchmarks share one fixture that owns
// the world and a scratch data folder, and they fill it with blots before adding the ball. The
// ball finds blots and masks by layer, so these two numbers tie the blot grid to the ball's query
// masks. Each run ticks once, restarts the ball and only then starts timing.
constexpr int kBlotLayer = 20;
constexpr int kMaskLayer = 21;

struct BallBenchWorld {
  BallBenchWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "blotball-ballbench-XXXXXX").string();
    dir = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    // The folder must be in the environment before the data directory is reset and the default
    // preferences are closed, so that a store left open by an earlier benchmark is not carried
    // into this one.
    setenv("BLOTBALL_DATA_DIR", dir.c_str(), 1);
    files::ResetDataDir();
    Preferences::CloseDefault();
    Resources::Get().SetRoot(BLOTBALL_ASSETS_DIR);
    world = std::make_unique<World>();
    world->CreateScene("GAME_SCENE");
    Core::Q();
    world->Service<Physics2D>().SetGravity({0, -0.3f});
  }
  ~BallBenchWorld() {
    // The world goes first, while the preferences are still open, and these are closed before
    // their folder is removed.
    world.reset();
    Preferences::CloseDefault();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // Wires by hand the fields the controller needs, all before the first tick. The node belongs to
  // the current scene, so the returned pointer is valid only while the world lives.
  BallController* Ball(Vec2 at) {
    Node* n = Node::Create("ball");
    n->SetLayer(BallController::kLayerBall);
    n->SetPosition({at.x, at.y, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetBullet(true);
    auto* circle = n->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.14f);
    Node* view = Node::Create("view3d", n);
    auto* ball = n->AddComponent<BallController>();
    ball->thisBody = body;
    ball->CircleCollider2D = circle;
    ball->trans3DView = view;
    ball->meshView = view->AddComponent<BallView>();
    // These are bit masks, not layer numbers, and must match the layers set in Blots, or the
    // ball's queries would find no paint or masks.
    ball->NeedLayer = LayerBit(kBlotLayer);
    ball->NeedLayerMask = LayerBit(kMaskLayer);
    return ball;
  }
  // A grid of blots over the table; every fourth one clipped by one of a few masks.
  void Blots(int count) {
    std::vector<ClippingGroup*> groups;
    // Centres at x = -3, -1, 1 and 3 with a width of 2 make the four masks cover x from -4 to 4
    // without a gap.
    for (int g = 0; g < 4; ++g) {
      Node* m = Node::Create("mask");
      m->SetLayer(kMaskLayer);
      m->SetPosition({-3.0f + 2.0f * g, 0, 0});
      auto* box = m->AddComponent<BoxCollider2D>();
      box->SetSize({2, 18});
      box->SetIsTrigger(true);
      groups.push_back(m->AddComponent<ClippingGroup>());
    }
    for (int i = 0; i < count; ++i) {
      Node* b = Node::Create("blot");
      b->SetLayer(kBlotLayer);
      // Forty blots to a row, 0.25 apart; the row gap shrinks as count grows, 1.8 for 400 blots
      // and 0.36 for 2000. With 400, blot 41 is in column 1, row 1, at (-4.75, -7.2).
      b->SetPosition({-5.0f + 10.0f * static_cast<float>(i % 40) / 40.0f,
                      -9.0f + 18.0f * static_cast<float>(i / 40) / (count / 40.0f), 0});
      auto* box = b->AddComponent<BoxCollider2D>();
      box->SetSize({0.8f, 0.8f});
      box->SetIsTrigger(true);
      auto* s = b->AddComponent<SpriteRenderer>();
      // A distinct order for each blot leaves no ties where they overlap: the later one is on top.
      s->sortingOrder = i;
      s->color = Color(0.2f, 0.5f, 0.9f, 1);
      // Blots 0, 4, 8 and 12 take groups 0 to 3, then 16 starts again at 0. The choice goes by
      // index, not place: blot 4 sits at x = -4 but belongs to the mask from -2 to 0.
      b->AddComponent<Bolt>()->clippingGroup = i % 4 == 0 ? groups[i % 16 / 4] : nullptr;
    }
  }
  std::string dir;
  std::unique_ptr<World> world;
};

void BM_BallPaintPickUp(benchmark::State& state) {
  BallBenchWorld w;
  w.Blots(static_cast<int>(state.range(0)));
  BallController* ball = w.Ball({0.1f, 0.1f});
  w.world->Tick(0.02);
  ball->RestartBall();
  w.world->Tick(0.02);
  for (auto _ : state) {
    // Called directly instead of through Tick, so no physics step or other node's update enters
    // the figure.
    ball->Update();
    benchmark::DoNotOptimize(ball->colorBall);
  }
}
BENCHMARK(BM_BallPaintPickUp)->Arg(400)->Arg(2000);

void BM_BallFrameAmongFlippers(benchmark::State& state) {
  BallBenchWorld w;
  w.Blots(400);
  Node* zoneNode = Node::Create("Flippers");
  auto* zone = zoneNode->AddComponent<FlipperZone>();
  for (int side = 0; side < 2; ++side) {
    // Mirrors the right side: the pivots stand at x = -2 and 2, and the blades reach 1.6 inwards,
    // leaving a gap of 0.8 between the tips when level.
    const float dir = side == 0 ? 1.0f : -1.0f;
    Node* n = Node::Create(side == 0 ? "left" : "right");
    n->SetPosition({-2.0f * dir, -7, 0});
    auto* body = n->AddComponent<Rigidbody2D>();
    body->SetGravityScale(0);
    auto* blade = n->AddComponent<PolygonCollider2D>();
    blade->SetPoints({{-0.2f * dir, 0.14f}, {1.6f * dir, 0.05f}, {1.6f * dir, -0.05f}, {-0.2f * dir, -0.14f}});
    auto* hinge = n->AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits({-30, 30});
    auto* force = n->AddComponent<Force>();
    force->flipperType = side == 0 ? Force::Sides::left : Force::Sides::right;
    auto* f = n->AddComponent<Flipper>();
    f->sideType = side == 0 ? Flipper::SideFlipper::Left : Flipper::SideFlipper::Right;
    f->bladeBody = body;
    f->bladeCollider = blade;
    f->force = force;
    (side == 0 ? zone->leftFlipper : zone->rightFlipper) = f;
  }
  BallController* ball = w.Ball({-1, -5});
  w.world->Tick(0.02);
  ball->RestartBall();
  ball->ActionForce({0.2f, 1}, 0.5f);
  int frame = 0;
  for (auto _ : state) {
    // Flip every half second so the blades keep swinging.
    if (frame % 25 == 0) {
      // Both keys go down at frames 0, 50, 100 and up at 25, 75, 125; in between no call is made
      // and the last state holds.
      zone->PressedKeyLeft(frame % 50 == 0);
      zone->PressedKeyRight(frame % 50 == 0);
    }
    w.world->Tick(0.02);
    ++frame;
  }
}
BENCHMARK(BM_BallFrameAmongFlippers);

}  // namespace
