// Life cycle of nodes and components, deferred destruction and weak references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

// Logs the hooks a component receives and checks their order against ticks of a chosen length,
// then goes on to destruction, scenes, lookup and poses. The fixture points this global at its own
// list, and every Probe writes its id and the hook's name there while it is set; the per-frame
// hooks are counted instead, to keep the log short. Nodes are created without naming a world, so
// the fixture's world and scene have to exist first.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : id_(std::move(id)) {}
  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  int updates = 0, fixedUpdates = 0, lateUpdates = 0;

 private:
  void Note(const char* what) {
    if (g_log) g_log->push_back(id_ + ":" + what);
  }
  std::string id_;
};

class NodeLifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    world.CreateScene("Test");
  }
  // The world is destroyed after TearDown, so hooks called at that point find no log and write
  // nothing.
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
  World world;
};

TEST_F(NodeLifecycle, CallsHooksInOrderAroundTheFrame) {
  Node* n = Node::Create("n");
  Probe* p = n->AddComponent<Probe>();
  // Both hooks run inside AddComponent, while Start waits for the first tick.
  EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable"}));
  world.Tick(0.02);
  EXPECT_EQ(log.back(), "p:start");
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(p->fixedUpdates, 1);
  EXPECT_EQ(p->lateUpdates, 1);
  world.Tick(0.05);  // two and a half physics steps: two run, the half waits
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(p->fixedUpdates, 3);
  // The half step of 0.01 left over from the last tick and this 0.01 make one full step of 0.02.
  world.Tick(0.01);
  EXPECT_EQ(p->fixedUpdates, 4);
}

// Notes its number on every Update; has no other per-frame hook.
class Counter : public Component {
 public:
  explicit Counter(int id) : id_(id) {}
  void Update() override { calls->push_back(id_); }
  // Has to be set before the first tick, as Update uses it without a check.
  std::vector<int>* calls = nullptr;

 private:
  int id_;
};
class Idle : public Component {};

// Components without per-frame hooks leave the frame's passes; the ones with them keep
// being called, in creation order, through disabling, destroying and new arrivals.
TEST_F(NodeLifecycle, FrameHooksReachTheirComponentsInCreationOrder) {
  std::vector<int> calls;
  std::vector<Node*> idle;
  std::vector<Counter*> counters;
  for (int i = 0; i < 40; ++i) {
    Node* n = Node::Create("n" + std::to_string(i));
    // Gives ten counters, numbered 0 to 36 in steps of 4, among thirty idle components.
    if (i % 4 == 0) {
      counters.push_back(n->AddComponent<Counter>(i));
      counters.back()->calls = &calls;
    } else {
      n->AddComponent<Idle>();
      idle.push_back(n);
    }
  }
  Probe* probe = Node::Create("probe")->AddComponent<Probe>();
  const std::size_t live = world.liveComponentCount();
  const std::vector<int> all = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36};
  for (int frame = 0; frame < 3; ++frame) {
    calls.clear();
    world.Tick(0.02);
    EXPECT_EQ(calls, all) << "frame " << frame;
  }
  for (Node* n : idle) n->Destroy();  // most of the world goes: the passes close up
  // The third counter carries the number 8, which is the one missing from the list below.
  counters[2]->SetEnabled(false);
  calls.clear();
  world.Tick(0.02);
  EXPECT_EQ(calls, (std::vector<int>{0, 4, 12, 16, 20, 24, 28, 32, 36}));
  counters[2]->SetEnabled(true);
  counters[0]->node()->Destroy();
  Counter* late = Node::Create("late")->AddComponent<Counter>(99);
  late->calls = &calls;
  // This tick takes in the changes and its calls are thrown away; the order is checked on the next
  // one.
  world.Tick(0.02);
  calls.clear();
  world.Tick(0.02);
  // A counter that was switched off and on again returns to its old place, not to the end, and the
  // new one comes last.
  EXPECT_EQ(calls, (std::vector<int>{4, 8, 12, 16, 20, 24, 28, 32, 36, 99}));
  // Three ticks in the loop and three after it, each of 0.02 and so worth one physics step.
  EXPECT_EQ(probe->updates, 6);
  EXPECT_EQ(probe->fixedUpdates, 6);
  EXPECT_EQ(probe->lateUpdates, 6);
  // The idle ones and counter 0 are gone and the late one has come; the counter that was disabled
  // for a while counted all along.
  EXPECT_EQ(world.liveComponentCount(), live - idle.size() - 1 + 1);
}

TEST_F(NodeLifecycle, InactiveNodeDelaysAwakeUntilActivated) {
  Node* parent = Node::Create("parent");
  parent->SetActive(false);
  Node* child = Node::Create("child", parent);
  Probe* p = child->AddComponent<Probe>();
  world.Tick(0.02);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(p->updates, 0);
  parent->SetActive(true);
  // Activating the parent runs the hooks at once, without waiting for a tick.
  EXPECT_EQ(log, (std::vector<std::string>{"p:awake", "p:enable"}));
  world.Tick(0.02);
  EXPECT_EQ(p->updates, 1);
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "p:disable");
  // The child's own switch stays on; it is inactive because of its parent.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(NodeLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Node* n = Node::Create("n");
  Node* child = Node::Create("child", n);
  Probe* p = child->AddComponent<Probe>("c");
  // These turn false when their target is destroyed, where a plain pointer would be left dangling.
  Ref<Node> refNode(n);
  Ref<Probe> refProbe(p);

  class Killer : public Component {
   public:
    Node* victim = nullptr;
    bool sawAlive = false;
    void Update() override {
      if (!victim) return;
      victim->Destroy();
      // Reading the victim after its Destroy is allowed here just because the removal waits for
      // the end of the frame.
      sawAlive = victim->childCount() == 1;  // still there during the frame
      victim = nullptr;
    }
  };
  Killer* k = Node::Create("killer")->AddComponent<Killer>();
  k->victim = n;
  world.Tick(0.02);
  EXPECT_TRUE(k->sawAlive);
  EXPECT_FALSE(refNode);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(log.back(), "c:destroy");
  EXPECT_EQ(world.FindFirst<Probe>(), nullptr);
}

TEST_F(NodeLifecycle, DestroyedComponentLeavesItsNode) {
  Node* n = Node::Create("n");
  Probe* a = n->AddComponent<Probe>("a");
  Probe* b = n->AddComponent<Probe>("b");
  Ref<Probe> ra(a);
  a->Destroy();  // outside a frame: at once
  EXPECT_FALSE(ra);
  EXPECT_EQ(n->GetComponent<Probe>(), b);
}

TEST_F(NodeLifecycle, FindFirstSkipsInactiveAndSearchesPersistentSceneLast) {
  Node* hidden = Node::Create("hidden");
  hidden->AddComponent<Probe>("hidden");
  hidden->SetActive(false);
  Node* kept = Node::Create("kept");
  Probe* keptProbe = kept->AddComponent<Probe>("kept");
  world.DontDestroyOnLoad(kept);
  // The hidden probe is older but inactive, so the search goes on to the persistent scene.
  EXPECT_EQ(world.FindFirst<Probe>(), keptProbe);
  Probe* local = world.CreateWith<Probe>("local");
  EXPECT_EQ(world.FindFirst<Probe>(), local);
  // With true, inactive nodes are searched as well.
  EXPECT_NE(world.FindFirst<Probe>(true), nullptr);
}

TEST_F(NodeLifecycle, UnloadingASceneKeepsThePersistentOnes) {
  Node* kept = Node::Create("kept");
  kept->AddComponent<Probe>("kept");
  // Moves the node out of the active scene, so the unload below does not take it along.
  world.DontDestroyOnLoad(kept);
  Ref<Node> gone(Node::Create("gone"));
  world.UnloadScene(*world.activeScene());
  EXPECT_FALSE(gone);
  EXPECT_EQ(kept->scene(), &world.persistentScene());
  EXPECT_TRUE(kept->IsAlive());
}

TEST_F(NodeLifecycle, WorldPoseFollowsParents) {
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  Node* child = Node::Create("child", parent);
  child->SetLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and
  // then moved by the parent to (10, 2, 0).
  const Vec3 p = child->position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  parent->SetLocalPosition({0, 0, 0});  // cached world matrix must notice
  EXPECT_NEAR(child->position().x, 0, 1e-5);

  // Without a parent the local values have to take over what the parent supplied: y 2, scale 2 and
  // the turn of 90 degrees.
  child->SetParent(nullptr, true);  // keeps the world pose
  EXPECT_NEAR(child->position().y, 2, 1e-5);
  EXPECT_NEAR(child->lossyScale().x, 2, 1e-5);
  EXPECT_NEAR(child->eulerAngles().z, 90, 1e-3);
}

TEST_F(NodeLifecycle, ReparentingFollowsTheNewParentsActivity) {
  Node* off = Node::Create("off");
  off->SetActive(false);
  Node* on = Node::Create("on");
  Node* child = Node::Create("child", on);
  Node* grandchild = Node::Create("grandchild", child);
  Probe* p = grandchild->AddComponent<Probe>("g");
  // The change has to reach the grandchild, which was not moved itself.
  child->SetParent(off);
  EXPECT_FALSE(grandchild->activeInHierarchy());
  EXPECT_EQ(log.back(), "g:disable");
  child->SetParent(on);
  EXPECT_TRUE(grandchild->activeInHierarchy());
  EXPECT_EQ(log.back(), "g:enable");
  off->SetActive(true);
  // A node made under a parent that has become active starts out active.
  Node* late = Node::Create("late", off);
  EXPECT_TRUE(late->activeInHierarchy());
  (void)p;
}

TEST_F(NodeLifecycle, FindsChildrenByPath) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* b = Node::Create("b", a);
  EXPECT_EQ(root->Find("a"), a);
  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("a/c"), nullptr);
  // An empty path finds nothing; it does not stand for the node itself.
  EXPECT_EQ(root->Find(""), nullptr);
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
  const Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 120, 0}, {10, 20, 30}, {350, 10, 200}};
  for (const Vec3& e : cases) {
    const Quat q = QuatFromEuler(e);
    const Quat back = QuatFromEuler(EulerFromQuat(q));
    // Rotations are compared, not angles, because different angles can describe the same turn,
    // such as 350 and -10. A quaternion and its negative are the same rotation too, hence the
    // absolute value.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4) << e.x << "," << e.y << "," << e.z;
  }
}

}  // namespace
