// The obstacles on a table: a Level built by code with buttons, lasers and a bridge in its
// lists, played by a ball. The table ends the round on a laser (or lets the super ball
// break the lasers), switches the lasers off or takes five seconds off the timer when a
// button is pressed, and swaps the paint counters as the ball gets on and off a bridge.
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/physics/BoxCollider2D.h"
#include "table/Level.h"
#include "table/objects/Bridge.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/Lazer.h"
#include "table/objects/LazerDetection.h"

namespace objects_test {
namespace {

// Everything stands high on the table, clear of the start point and the flippers.
constexpr float kRow = 5.0f;

class TableObjects : public ObjectsTest {
 protected:
  // The style's own parts of the table stand aside for these tests: an empty stand-in for
  // each, so only the obstacles built here are on the table.
  static constexpr const char* kStandIns[] = {"styles/wood/levels_cells/level1_cells", "styles/wood/Slopes",
                                              "styles/wood/Flippers", "balls/ball"};

  void SetUp() override {
    ObjectsTest::SetUp();
    model().current_style("wood");
    model().current_level("1");
    for (const char* path : kStandIns)
      Resources::Get().Store<Template>(
          path, Template::FromJson(nlohmann::json::parse(R"({"template": {"name": "stand-in"}})"), path));
    tableNode_ = Node::Create("Level");
    level_ = tableNode_->AddComponent<Level>();
    level_->eventGameOver.Subscribe([this](bool won) { gameOvers.push_back(won); });
    level_->eventUpperOrderPaint.Subscribe([this] { ++upperOrders; });
  }

  void TearDown() override {
    for (const char* path : kStandIns) Resources::Get().Store<Template>(path, nullptr);
    ObjectsTest::TearDown();
  }

  Lazer* AddLaser(float x) {
    Node* n = Node::Create("lazer", tableNode_);
    n->SetPosition({x, kRow, 0});
    Node* beam = Node::Create("beam", n);
    beam->SetLocalPosition({0, -1.0f, 0});
    Node* trigger = Node::Create("trigger", beam);
    trigger->SetLocalPosition({0, 1.0f, 0});
    auto* box = trigger->AddComponent<BoxCollider2D>();
    box->SetSize({0.1f, 2.0f});
    box->SetIsTrigger(true);
    auto* lazer = n->AddComponent<Lazer>();
    lazer->startNode = beam;
    lazer->lazer_view_2 = MakeSprite(beam, "pulse", 0.0f);
    lazer->LazerDetection = trigger->AddComponent<LazerDetection>();
    level_->lazersList.emplace_back(lazer);
    return lazer;
  }

  ButtonCircle* AddButton(float x, TypeButtonLevel* kind) {
    Node* n = Node::Create("button", tableNode_);
    n->SetPosition({x, kRow, 0});
    auto* c = n->AddComponent<CircleCollider2D>();
    c->SetRadius(0.3f);
    c->SetIsTrigger(true);
    auto* b = n->AddComponent<ButtonCircle>();
    b->circleCollider2 = c;
    b->spriterendererViewAction = MakeSprite(n, "flash");
    b->TypeButtonLevel = kind;
    level_->buttonCirclesList.emplace_back(b);
    return b;
  }

  DetectionZone* AddZone(Node* parent, float x) {
    Node* n = Node::Create("zone", parent);
    n->SetLocalPosition({x, 0, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize({1.0f, 1.0f});
    box->SetIsTrigger(true);
    return n->AddComponent<DetectionZone>();
  }

  Bridge* AddBridge() {
    Node* n = Node::Create("bridge", tableNode_);
    n->SetPosition({0, kRow, 0});
    auto* b = n->AddComponent<Bridge>();
    b->enter1 = AddZone(n, -2.5f);
    b->enter2 = AddZone(n, -1.5f);
    b->exit1 = AddZone(n, 1.5f);
    b->exit2 = AddZone(n, 2.5f);
    b->isAvaiableReturnMove = true;
    level_->bridgesList.emplace_back(b);
    return b;
  }

  void InitTable() {
    level_->Init();
    physics().SetGravity({0, 0});  // the table sets its own; these tests roll balls straight
    Frames(1);
  }

  Level* level_ = nullptr;
  Node* tableNode_ = nullptr;
  std::vector<bool> gameOvers;
  int upperOrders = 0;
};

TEST_F(TableObjects, TouchingALaserLosesTheRound) {
  Lazer* lazer = AddLaser(0.0f);
  InitTable();
  MakeBall({-1.0f, kRow}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_EQ(gameOvers, std::vector<bool>{false});
  EXPECT_TRUE(lazer->isEnableLazer);
}

TEST_F(TableObjects, SuperBallBreaksEveryLaserAndSwitchesTheButtonsOff) {
  Lazer* first = AddLaser(0.0f);
  Lazer* second = AddLaser(3.0f);
  ButtonCircle* button = AddButton(-3.0f, data().typesButtonsLevel.BUTTON_LEVEL_TIME_5_SEC);
  InitTable();
  LeftBoostState("use");
  MakeBall({-1.0f, kRow}, {3.0f, 0.0f});
  Seconds(0.6);
  EXPECT_TRUE(gameOvers.empty());
  EXPECT_FALSE(first->isEnableLazer);
  EXPECT_FALSE(second->isEnableLazer);
  EXPECT_FALSE(button->isButtonWork);
  EXPECT_FALSE(button->circleCollider2->enabled());
  Seconds(1.0);
  EXPECT_NEAR(second->startNode->localScale().y, 0.0f, 1e-4f);  // retracted before the ball got there
  EXPECT_TRUE(gameOvers.empty());
}

TEST_F(TableObjects, LaserButtonSwitchesTheLasersOff) {
  Lazer* lazer = AddLaser(2.0f);
  AddButton(0.0f, data().typesButtonsLevel.BUTTON_LEVEL_LAZER);
  InitTable();
  MakeBall({-1.0f, kRow}, {3.0f, 0.0f});
  Seconds(0.5);
  EXPECT_FALSE(lazer->isEnableLazer);
  EXPECT_EQ(Score(), points().GAME_POINT_BUTTON_OFF_LAZER);
  Seconds(1.5);  // the ball rolls through where the beam was
  EXPECT_TRUE(gameOvers.empty());
}

TEST_F(TableObjects, FiveSecondsButtonTakesExactlyFiveSecondsOffTheTimer) {
  data().BUTTON_LEVEL_5SEC_MINUS = -3.0f;  // the button does not go by this
  AddButton(0.0f, data().typesButtonsLevel.BUTTON_LEVEL_TIME_5_SEC);
  InitTable();
  model().Timer = 30.0f;
  MakeBall({-1.0f, kRow}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_FLOAT_EQ(model().Timer, 25.0f);
  EXPECT_EQ(Score(), points().GAME_POINT_BUTTONS_5SEC);
  // Pressed once: a second ball changes nothing.
  MakeBall({-1.0f, kRow}, {3.0f, 0.0f});
  Seconds(1.0);
  EXPECT_FLOAT_EQ(model().Timer, 25.0f);
}

TEST_F(TableObjects, BridgeSwapsThePaintCountersBothWays) {
  Bridge* bridge = AddBridge();
  InitTable();
  model().current_order_color_paint = 10;
  model().current_order_color_paint_save_upper_bridge = 1000;
  std::vector<bool> modelReports;
  model().eventChangeBallOnBridge.Subscribe([&](bool on) { modelReports.push_back(on); });
  upperOrders = 0;

  // Across from the entrance.
  BallController* ball = MakeBall({-4.0f, kRow}, {3.0f, 0.0f});
  Seconds(1.0);
  ASSERT_TRUE(bridge->isInBridge);
  EXPECT_TRUE(model().IsBallOnBridge());
  EXPECT_EQ(model().current_order_color_paint, 1000);  // paint now goes above the bridge
  EXPECT_EQ(model().current_order_color_paint_save_under_bridge, 10);
  EXPECT_EQ(upperOrders, 1);
  model().current_order_color_paint += 5;  // strokes drawn on the bridge
  Seconds(2.0);
  ASSERT_FALSE(bridge->isInBridge);
  EXPECT_FALSE(model().IsBallOnBridge());
  EXPECT_EQ(model().current_order_color_paint, 10);
  EXPECT_EQ(model().current_order_color_paint_save_upper_bridge, 1005);
  EXPECT_EQ(Score(), points().GAME_POINT_BRIDGE_COMPLETE);
  EXPECT_EQ(upperOrders, 2);

  // And back from the far end: on above the last bridge strokes, off without a score.
  ball->thisBody->SetVelocity({-3.0f, 0.0f});
  Seconds(1.0);
  ASSERT_TRUE(bridge->isInBridge);
  EXPECT_EQ(model().current_order_color_paint, 1005);
  Seconds(2.0);
  EXPECT_FALSE(bridge->isInBridge);
  EXPECT_EQ(model().current_order_color_paint, 10);
  EXPECT_EQ(Score(), points().GAME_POINT_BRIDGE_COMPLETE);
  EXPECT_EQ(modelReports, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(gameOvers.empty());
}

}  // namespace
}  // namespace objects_test
