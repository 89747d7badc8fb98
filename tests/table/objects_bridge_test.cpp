// Bridges: the four zones' reports turned into getting on and off, the walls swapping
// roles, and the far-end score; then a ball crossing a small bridge in the physics world
// both ways.
#include <string>
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/objects/Bridge.h"
#include "table/objects/DetectionZone.h"

namespace objects_test {
namespace {

class Bridges : public ObjectsTest {
 protected:
  struct Parts {
    Bridge* bridge;
    DetectionZone* zones[4];  // enter1, enter2, exit1, exit2
    BoxCollider2D* bung;
    BoxCollider2D* ghost;
    SpriteRenderer* sprite;
    std::vector<bool> events;
  };

  static DetectionZone* Zone(Node* parent, const std::string& name, float x) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition({x, 0, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetIsTrigger(true);
    return n->AddComponent<DetectionZone>();
  }

  // A straight bridge along x: zones at -2.5, -1.5 (entrance) and 1.5, 2.5 (far end), a
  // bung wall across the way at x = 0 and a ghost rail along it at y = 0.3.
  void MakeBridge(Parts& p, bool returnMove) {
    Node* n = Node::Create("bridge");
    p.sprite = n->AddComponent<SpriteRenderer>();
    p.zones[0] = Zone(n, "enter1", -2.5f);
    p.zones[1] = Zone(n, "enter2", -1.5f);
    p.zones[2] = Zone(n, "exit1", 1.5f);
    p.zones[3] = Zone(n, "exit2", 2.5f);
    Node* bung = Node::Create("bung", n);
    p.bung = bung->AddComponent<BoxCollider2D>();
    p.bung->SetSize({0.1f, 2.0f});
    Node* ghost = Node::Create("ghost", n);
    ghost->SetLocalPosition({0, 0.3f, 0});
    p.ghost = ghost->AddComponent<BoxCollider2D>();
    p.ghost->SetSize({6.0f, 0.05f});
    p.bridge = n->AddComponent<Bridge>();
    p.bridge->listWallBungs = {p.bung};
    p.bridge->listWallGhosts = {p.ghost};
    p.bridge->enter1 = p.zones[0];
    p.bridge->enter2 = p.zones[1];
    p.bridge->exit1 = p.zones[2];
    p.bridge->exit2 = p.zones[3];
    p.bridge->isAvaiableReturnMove = returnMove;
    p.bridge->eventBallInAreaBridge.Subscribe([&p](bool on) { p.events.push_back(on); });
    Frames(1);
  }
};

TEST_F(Bridges, ZoneReportsDecideWhenTheBallIsOnTheBridge) {
  // Steps: zone index and whether the ball entered (+) or left (-).
  struct Step {
    int zone;
    bool in;
  };
  struct Case {
    const char* name;
    bool returnMove;
    std::vector<Step> steps;
    std::vector<bool> events;
    bool onBridge;
    int score;
  };
  const int far = points().GAME_POINT_BRIDGE_COMPLETE;
  const Case cases[] = {
      {"onto the ramp past the entrance", false, {{0, true}, {1, true}, {0, false}}, {true}, true, 0},
      {"rolled back out of the entrance", false, {{0, true}, {0, false}}, {true, false}, false, 0},
      {"rolled onto the ramp and back out",
       false,
       {{0, true}, {1, true}, {0, false}, {0, true}, {1, false}, {0, false}},
       {true, false},
       false,
       0},
      {"crossed to the far end",
       false,
       {{0, true}, {1, true}, {0, false}, {1, false}, {2, true}, {3, true}, {2, false}, {3, false}},
       {true, false},
       false,
       far},
      {"far end without return moves", false, {{3, true}}, {}, false, 0},
      {"far end without return moves, left outward", false, {{3, true}, {3, false}}, {false}, false, far},
      {"back across with return moves",
       true,
       {{3, true}, {2, true}, {3, false}, {2, false}, {1, true}, {0, true}, {1, false}, {0, false}},
       {true, false},
       false,
       0},
      {"got on twice", true, {{0, true}, {3, true}}, {true, true}, true, 0},
      {"a repeated report changes nothing",
       false,
       {{0, true}, {0, true}, {0, false}, {0, false}},
       {true, false},
       false,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts p;
    MakeBridge(p, c.returnMove);
    const int before = Score();
    for (const Step& s : c.steps) p.zones[s.zone]->eventDetection.Invoke(s.in);
    EXPECT_EQ(p.events, c.events);
    EXPECT_EQ(p.bridge->isInBridge, c.onBridge);
    EXPECT_EQ(Score() - before, c.score);
    // The walls stand as the ball's place asks.
    EXPECT_EQ(p.bung->isTrigger(), c.onBridge);
    EXPECT_EQ(p.ghost->isTrigger(), !c.onBridge);
    p.bridge->node()->Destroy();
    Frames(1);
  }
}

TEST_F(Bridges, StartSetsTheOrderAndTheWallsOfABallOffTheBridge) {
  Parts p;
  MakeBridge(p, false);
  EXPECT_EQ(p.sprite->sortingOrder, orders().ORDER_BRIDGE);
  EXPECT_FALSE(p.bung->isTrigger());
  EXPECT_TRUE(p.ghost->isTrigger());
}

TEST_F(Bridges, BallCrossesTheBridgeAndScoresAtTheFarEnd) {
  Parts p;
  MakeBridge(p, false);
  BallController* ball = MakeBall({-4.0f, 0.0f}, {3.0f, 0.0f});
  Seconds(1.0);
  // On the ramp: the bung across the way lets it through, the rail holds it.
  EXPECT_EQ(p.events, std::vector<bool>{true});
  EXPECT_TRUE(p.bung->isTrigger());
  EXPECT_FALSE(p.ghost->isTrigger());
  Seconds(2.0);
  EXPECT_GT(ball->node()->position().x, 3.2f);
  EXPECT_EQ(p.events, (std::vector<bool>{true, false}));
  EXPECT_EQ(Score(), points().GAME_POINT_BRIDGE_COMPLETE);
  EXPECT_FALSE(p.bung->isTrigger());
}

TEST_F(Bridges, BallFromTheFarEndIsStoppedUnlessReturnMovesAreAllowed) {
  struct Case {
    bool returnMove;
    bool crosses;
    std::vector<bool> events;
  };
  const Case cases[] = {{false, false, {}}, {true, true, {true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "return moves " << c.returnMove);
    Parts p;
    MakeBridge(p, c.returnMove);
    BallController* ball = MakeBall({4.0f, 0.0f}, {-3.0f, 0.0f});
    Seconds(3.0);
    EXPECT_EQ(ball->node()->position().x < -3.2f, c.crosses);
    if (!c.crosses) {
      EXPECT_GT(ball->node()->position().x, 0.0f);  // held by the bung
    }
    EXPECT_EQ(p.events, c.events);
    EXPECT_EQ(Score(), 0);  // getting off at the entrance does not score
    p.bridge->node()->Destroy();
    ball->node()->Destroy();
    Frames(1);
  }
}

TEST_F(Bridges, ZoneCountsABallWithSeveralCollidersOnce) {
  Node* n = Node::Create("zone");
  auto* box = n->AddComponent<BoxCollider2D>();
  box->SetSize({1.0f, 1.0f});
  box->SetIsTrigger(true);
  auto* zone = n->AddComponent<DetectionZone>();
  std::vector<bool> reports;
  zone->eventDetection.Subscribe([&](bool v) { reports.push_back(v); });
  BallController* ball = MakeBall({-2.0f, 0.0f}, {3.0f, 0.0f});
  // A second solid circle on the ball, and its larger sensor, which is not the ball.
  Node* extra = Node::Create("extra", ball->node());
  extra->SetLocalPosition({0.1f, 0, 0});
  extra->AddComponent<CircleCollider2D>()->SetRadius(0.1f);
  Node* sensor = Node::Create("sensor", ball->node());
  auto* s = sensor->AddComponent<CircleCollider2D>();
  s->SetRadius(0.6f);
  s->SetIsTrigger(true);
  Seconds(0.3);
  EXPECT_TRUE(reports.empty());  // only the sensor overlaps yet
  Seconds(0.3);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_TRUE(zone->isBallInside());
  Seconds(1.0);
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  // Something that is not a ball never counts.
  MakeStone({-2.0f, 0.0f}, {3.0f, 0.0f});
  Seconds(1.5);
  EXPECT_EQ(reports.size(), 2u);
}

}  // namespace
}  // namespace objects_test
