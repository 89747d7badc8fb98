// Named scenes built by code: loading at once and in the background, progress, the hand-over
// from the old scene to the new one, and survivors in the persistent scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
// Actors are made inside scene builders that have no access to the fixture, so they reach its
// event list through this pointer. While it is null, Note records nothing.
std::vector<std::string>* g_events = nullptr;

class Actor : public Component {
 public:
  explicit Actor(std::string name = "actor") : id(std::move(name)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Update() override { ++updates; }
  void OnDestroy() override { Note("destroy"); }
  std::string id;
  int updates = 0;

 private:
  void Note(const char* what) {
    if (g_events) g_events->push_back(id + ":" + what);
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events = &events;
    scenes.RegisterScene("Menu", [](World&) { Node::Create("menu")->AddComponent<Actor>("menu"); });
    scenes.RegisterScene("Game", [](World&) -> SceneSteps {
      Node::Create("board")->AddComponent<Actor>("board");
      co_yield 0.25f;
      Node* ball = Node::Create("ball");
      co_yield 0.5f;
      ball->AddComponent<Actor>("ball");
      co_yield 0.75f;
      Node::Create("flipper", ball);
    });
  }
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> RootNames() const {
    std::vector<std::string> out;
    if (Scene* s = world.activeScene())
      for (const auto& r : s->roots()) out.push_back(r->name());
    return out;
  }

  test_support::LogCapture log;
  World world;
  SceneManager& scenes = world.Service<SceneManager>();
  std::vector<std::string> events;
};

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressEachFrameAndCompletesOnce) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  auto op = scenes.LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  int completions = 0;
  // When the event fires the switch has already been made, so a subscriber sees the new scene as
  // the current one.
  op->eventCompleted.Subscribe([&](SceneLoad& done) {
    ++completions;
    EXPECT_EQ(&done, op.get());
    EXPECT_EQ(scenes.currentSceneName(), "Game");
  });
  EXPECT_FLOAT_EQ(op->progress(), 0);
  std::vector<float> seen;
  std::vector<std::string> names;
  for (int frame = 0; frame < 6; ++frame) {
    world.Tick(kFrame);
    seen.push_back(op->progress());
    names.push_back(scenes.currentSceneName());
  }
  // Ticks one to three report the three yielded values. Tick four runs the rest of the coroutine
  // and switches in that same frame, so progress 1 and the name Game appear together.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1, 1}));
  EXPECT_EQ(names, (std::vector<std::string>{"Menu", "Menu", "Menu", "Game", "Game", "Game"}));
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"board", "ball"}));
  ASSERT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(world.activeScene()->name(), "Game");
}

TEST_F(SceneManagerTest, OldSceneIsDestroyedExceptSurvivors) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  Node* keeper = Node::Create("keeper");
  keeper->AddComponent<Actor>("keeper");
  Node* child = Node::Create("child", keeper);
  world.DontDestroyOnLoad(child);  // moves its root along
  // Refs are taken before the switch, since a raw pointer could not tell afterwards whether its
  // node still exists.
  Ref<Node> menu = world.activeScene()->roots().front().get();
  Ref<Node> keep = keeper;
  Ref<Node> keepChild = child;
  ASSERT_TRUE(menu);

  auto op = scenes.LoadSceneAsync("Game");
  while (!op->isDone()) world.Tick(kFrame);

  EXPECT_FALSE(menu) << "a Ref to a node of the old scene reads null";
  ASSERT_TRUE(keep);
  EXPECT_TRUE(keepChild);
  EXPECT_EQ(keep->scene(), &world.persistentScene());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"board", "ball"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "keeper:destroy"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "menu:destroy"), 1);
}

TEST_F(SceneManagerTest, NewSceneWakesOnlyAfterTheOldOneIsGone) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  Actor* menu = world.activeScene()->roots().front()->GetComponent<Actor>();
  events.clear();
  auto op = scenes.LoadSceneAsync("Game");
  world.Tick(kFrame);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_TRUE(events.empty()) << "nothing of the new scene runs while it is being built";
  EXPECT_EQ(menu->updates, 3) << "the old scene keeps running meanwhile";
  world.Tick(kFrame);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(events,
            (std::vector<std::string>{"menu:destroy", "board:awake", "board:enable", "ball:awake", "ball:enable"}));
  Actor* board = world.activeScene()->roots().front()->GetComponent<Actor>();
  world.Tick(kFrame);
  EXPECT_EQ(board->updates, 1);
}

TEST_F(SceneManagerTest, HeldActivationWaitsUntilAllowed) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  auto op = scenes.LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  // Four ticks are enough to build Game; the other four show that a finished build goes on
  // waiting.
  for (int i = 0; i < 8; ++i) world.Tick(kFrame);
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.currentSceneName(), "Menu");
  op->allowSceneActivation = true;
  world.Tick(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes.currentSceneName(), "Game");
}

// Asks for a scene load from its Update, then carries on using itself.
class Switcher : public Component {
 public:
  void Update() override {
    world().Service<SceneManager>().LoadScene("Game");
    ++afterLoadCall;  // still alive here: the switch waits for the end of the frame
  }
  int afterLoadCall = 0;
};

TEST_F(SceneManagerTest, ImmediateLoadFromInsideAFrameFinishesAtItsEnd) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  EXPECT_EQ(scenes.currentSceneName(), "Menu");
  Ref<Switcher> sw = Node::Create("switch")->AddComponent<Switcher>();
  world.Tick(kFrame);
  EXPECT_FALSE(sw) << "the old scene went at the end of the frame";
  EXPECT_EQ(scenes.currentSceneName(), "Game");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"board", "ball"}));
  EXPECT_FALSE(scenes.isLoading());
}

TEST_F(SceneManagerTest, LaterRequestReplacesAnUnfinishedOne) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  auto first = scenes.LoadSceneAsync("Game");
  world.Tick(kFrame);
  EXPECT_EQ(scenes.LoadSceneAsync("Game"), first) << "asking again for the same scene changes nothing";
  auto second = scenes.LoadSceneAsync("Menu");
  // The replaced load fails at once, without a tick, and is still not done after its successor
  // finishes.
  EXPECT_TRUE(first->failed());
  EXPECT_EQ(world.FindScene("Game"), nullptr) << "the half-built scene is dropped";
  world.Tick(kFrame);
  EXPECT_TRUE(second->isDone());
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"menu"}));
}

TEST_F(SceneManagerTest, ImmediateLoadFinishesABackgroundLoadOfTheSameScene) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  auto op = scenes.LoadSceneAsync("Game");
  op->allowSceneActivation = false;
  int completions = 0;
  op->eventCompleted.Subscribe([&](SceneLoad&) { ++completions; });
  world.Tick(kFrame);
  // One tick has run the first step. The immediate load takes over that same operation, runs the
  // remaining steps without further ticks and switches even though activation was held back.
  ASSERT_TRUE(scenes.LoadScene("Game"));
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"board", "ball"}));
  ASSERT_EQ(world.activeScene()->roots()[1]->childCount(), 1u) << "every step ran once";
}

TEST_F(SceneManagerTest, UnknownOrFailingSceneLeavesTheCurrentOneAlone) {
  ASSERT_TRUE(scenes.LoadScene("Menu"));
  scenes.RegisterScene("Broken", [](World&) -> SceneSteps {
    Node::Create("half");
    co_yield 0.5f;
    throw std::runtime_error("no table");
  });

  auto unknown = scenes.LoadSceneAsync("Nowhere");
  EXPECT_TRUE(unknown->failed());
  EXPECT_FALSE(scenes.LoadScene("Nowhere"));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log.text(0), "unknown scene: Nowhere");

  log.Clear();
  auto broken = scenes.LoadSceneAsync("Broken");
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_TRUE(broken->failed());
  EXPECT_FALSE(broken->isDone());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.level(0), LogLevel::Error);
  EXPECT_NE(log.text(0).find("no table"), std::string::npos);
  EXPECT_EQ(world.FindScene("Broken"), nullptr);
  EXPECT_EQ(scenes.currentSceneName(), "Menu");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"menu"}));
  EXPECT_FALSE(scenes.isLoading());
}

}  // namespace
