// The obstacles as a template authors them: every component reads its fields by their
// authored names, references land on the right nodes, and a bad button kind is reported.
#include "ObjectsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "table/objects/Bridge.h"
#include "table/objects/BumperCircle.h"
#include "table/objects/ButtonCircle.h"
#include "table/objects/Clock.h"
#include "table/objects/DetectionCollider.h"
#include "table/objects/DetectionZone.h"
#include "table/objects/Lazer.h"
#include "table/objects/LazerAuto.h"
#include "table/objects/LazerDetection.h"
#include "table/objects/Sloper.h"
#include "table/objects/SloperActionPartCollider.h"
#include "table/objects/SloppersZone.h"
#include "table/objects/SteamTimer.h"
#include "table/objects/SteamTimerNumbers.h"
#include "support/LogCapture.h"

namespace objects_test {
namespace {

using ObjectTemplates = ObjectsTest;

// Parts are found by node name under one instantiated root, and most references are checked by the
// name of the node they land on, so renaming a node in objects_parts.json breaks this test even if
// the components still read correctly.
TEST_F(ObjectTemplates, EveryObjectReadsItsAuthoredFields) {
  auto t = Fixture("objects_parts.json");
  ASSERT_TRUE(t);
  Node* root = t->Instantiate(nullptr);
  ASSERT_NE(root, nullptr);
  // The checks see the state after the first frame, not straight after Instantiate.
  Frames(1);

  auto* bumper = root->Find("bumper")->GetComponent<BumperCircle>();
  // An ASSERT ends the test here, because the lines below dereference the pointer and would crash
  // where an EXPECT carried on.
  ASSERT_NE(bumper, nullptr);
  EXPECT_EQ(bumper->spriterendererViewAction->node()->name(), "flash");
  EXPECT_EQ(bumper->spriterendererViewBase->node()->name(), "base");
  EXPECT_EQ(bumper->nodeScale->name(), "scale");
  EXPECT_EQ(bumper->spriterendererWave->node()->name(), "wave");
  // The forces differ, 180 here, 260 on the slope and 300 on the steam timer's collider, so a
  // value that landed on the wrong component would show.
  EXPECT_FLOAT_EQ(bumper->force, 180.0f);
  EXPECT_TRUE(bumper->isViewActionUpper);

  auto* button = root->Find("button")->GetComponent<ButtonCircle>();
  ASSERT_NE(button, nullptr);
  // Kinds are compared by address: the authored name must resolve to the very object held in
  // data(), not to an equal copy.
  EXPECT_EQ(button->TypeButtonLevel, data().typesButtonsLevel.BUTTON_LEVEL_TIME_5_SEC);
  EXPECT_EQ(button->circleCollider2->node(), button->node());
  EXPECT_EQ(button->spriterendererViewAction->node()->name(), "flash");
  auto* button2 = root->Find("button2")->GetComponent<ButtonCircle>();
  EXPECT_EQ(button2->TypeButtonLevel, data().typesButtonsLevel.BUTTON_LEVEL_LAZER);
  EXPECT_EQ(button2->circleCollider2->node(), button2->node());  // found on its own node

  auto* zone = root->Find("slopes")->GetComponent<SloppersZone>();
  ASSERT_NE(zone, nullptr);
  // The slope is reached through the zone's own field rather than by Find, which also proves that
  // the zone's reference was resolved.
  Sloper* slope = zone->leftSlopper.Get();
  ASSERT_NE(slope, nullptr);
  EXPECT_EQ(slope->typeSloper, SloperType::Left);
  EXPECT_FLOAT_EQ(slope->force, 260.0f);
  EXPECT_EQ(slope->nodeSlowMotion->name(), "aim");
  EXPECT_EQ(slope->sloperActionPartNodeScale->name(), "scale");
  EXPECT_EQ(slope->sloperActionPartViewGlow->node()->name(), "glow");
  EXPECT_FALSE(slope->sloperActionPartViewWave);
  ASSERT_TRUE(slope->sloperActionPartCollider);
  EXPECT_EQ(slope->sloperActionPartCollider->boxCollider->node()->name(), "part");
  EXPECT_EQ(slope->sloperCollider->node(), slope->node());

  auto* lazer = root->Find("lazer")->GetComponent<Lazer>();
  ASSERT_NE(lazer, nullptr);
  EXPECT_EQ(lazer->startNode->name(), "beam");
  EXPECT_EQ(lazer->lazer_view_2->node()->name(), "pulse");
  EXPECT_EQ(lazer->start_laser->node()->name(), "start");
  ASSERT_TRUE(lazer->LazerDetection);
  // The link must hold both ways: the detection points back at the same Lazer that refers to it.
  EXPECT_EQ(lazer->LazerDetection->lazer.Get(), lazer);
  auto* automatic = root->Find("lazer")->GetComponent<LazerAuto>();
  ASSERT_NE(automatic, nullptr);
  EXPECT_EQ(automatic->lazer.Get(), lazer);

  auto* bridge = root->Find("bridge")->GetComponent<Bridge>();
  ASSERT_NE(bridge, nullptr);
  // The sizes are asserted first, since indexing an empty list is undefined.
  ASSERT_EQ(bridge->listWallBungs.size(), 1u);
  ASSERT_EQ(bridge->listWallGhosts.size(), 1u);
  EXPECT_EQ(bridge->listWallBungs[0]->node()->name(), "bung");
  EXPECT_TRUE(bridge->isAvaiableReturnMove);
  EXPECT_EQ(bridge->exit2->node()->name(), "x2");
  EXPECT_EQ(bridge->spriteRendererBridge->sortingOrder, orders().ORDER_BRIDGE);  // its own node's sprite

  auto* clock = root->Find("clock")->GetComponent<Clock>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->transformNodeClockArrow->name(), "pivot");
  EXPECT_EQ(clock->clockArrow->node()->name(), "hand");

  auto* steam = root->Find("steam")->GetComponent<SteamTimer>();
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->nodeTolkushka->name(), "pusher");
  ASSERT_TRUE(steam->detectionCollider);
  EXPECT_FLOAT_EQ(steam->detectionCollider->force, 300.0f);
  ASSERT_TRUE(steam->timerNumbers_0 && steam->timerNumbers_1);
  EXPECT_EQ(steam->timerNumbers_0->listNumbers.size(), 3u);
  EXPECT_EQ(steam->timerNumbers_1->listNumbers.size(), 1u);
  // The second argument drives timerNumbers_0 and the first timerNumbers_1. With lists of 3 and 1
  // sprites, (0, 2) picks the last sprite of one and the only sprite of the other, so both stay in
  // range.
  model().eventTimeSecondUpdate.Invoke(0, 2);
  EXPECT_EQ(steam->timerNumbers_0->active->node()->name(), "2");
}

// A bad kind must not cost the whole object: the component is still created with a null kind, and
// a single error names both the template and the rejected value.
TEST_F(ObjectTemplates, UnknownButtonKindIsReportedAndLeftEmpty) {
  nlohmann::json doc = nlohmann::json::parse(R"({"template": {"name": "b", "components": [
      {"type": "ButtonCircle", "TypeButtonLevel": "BUTTON_LEVEL_NOPE"}]}})");
  // The name given here stands in for a file path and is what the error has to quote.
  auto t = Template::FromJson(doc, "bad_button.json");
  ASSERT_TRUE(t);
  std::vector<std::string> lines;
  // Capturing begins after FromJson, so the error counts only if Instantiate raises it.
  test_support::LogCapture linesLog(engine::LogLevel::Error);
  Node* n = t->Instantiate(nullptr);
  lines = linesLog.Texts();
  auto* button = n->GetComponent<ButtonCircle>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->TypeButtonLevel, nullptr);
  // Exactly one line is expected, so a repeated report fails too, and lines[0] is sure to exist
  // below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("bad_button.json"), std::string::npos);
  EXPECT_NE(lines[0].find("BUTTON_LEVEL_NOPE"), std::string::npos);
}

}  // namespace
}  // namespace objects_test
