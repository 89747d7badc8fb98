/*
 * Drives the event system with injected pointers and checks which element hears about each press,
 * release, click and drag. Recorders on the images append a line per notification to the fixture's
 * log through g_log. Down, Move and Up each inject one event and process it at once, so the log is
 * complete when they return. Pointer positions are screen pixels with y down, while image
 * positions are canvas units from the centre with y up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerHandler.h"

using namespace engine;

namespace {

// Points at the running fixture's log. Recorder::Log dereferences it without a check, so
// notifications may arrive only while a fixture is alive.
std::vector<std::string>* g_log = nullptr;

// Writes "name:Kind:pointer" for every notification it gets.
class Recorder : public Component, public PointerHandler {
 public:
  // The mask is what pointerEvents reports, and it decides which kinds this handler takes. A kind
  // left out goes on to a parent, as the button in the bubbling test shows with drags.
  explicit Recorder(std::string name, unsigned mask = kAllPointerEvents) : name_(std::move(name)), mask_(mask) {}
  unsigned pointerEvents() const override { return mask_; }
  void OnPointerDown(PointerEvent& e) override { Log("Down", e); }
  void OnPointerUp(PointerEvent& e) override { Log("Up", e); }
  void OnPointerClick(PointerEvent& e) override { Log("Click", e); }
  void OnBeginDrag(PointerEvent& e) override { Log("BeginDrag", e); }
  void OnDrag(PointerEvent& e) override { Log("Drag", e); }
  void OnEndDrag(PointerEvent& e) override { Log("EndDrag", e); }

 private:
  void Log(const char* kind, PointerEvent& e) {
    g_log->push_back(name_ + ":" + kind + ":" + std::to_string(e.pointerId));
  }
  std::string name_;
  unsigned mask_;
};

class PointerRoutingTest : public uitest::UITest {
 protected:
  PointerRoutingTest() {
    g_log = &log;
    canvas = MakeCanvas("canvas");
    // Screen pixels: left image around x 270, right image around x 810, both at y 960.
    left = MakeImage("left", canvas->node(), {-270, 0}, {400, 400});
    // Canvas x counts from the middle of 1080 pixels: 540 + 270 = 810. The images span 70..470 and
    // 610..1010, so they never overlap.
    right = MakeImage("right", canvas->node(), {270, 0}, {400, 400});
    left->node()->AddComponent<Recorder>("left");
    right->node()->AddComponent<Recorder>("right");
  }
  // Runs before the log member is destroyed, so the global never points at a dead vector.
  ~PointerRoutingTest() override { g_log = nullptr; }

  void Down(int id, Vec2 p) {
    Input::Of(world).InjectPointerDown(id, p);
    EventSystem::Of(world).Process();
  }
  void Move(int id, Vec2 p) {
    Input::Of(world).InjectPointerMove(id, p);
    EventSystem::Of(world).Process();
  }
  void Up(int id, Vec2 p) {
    Input::Of(world).InjectPointerUp(id, p);
    EventSystem::Of(world).Process();
  }

  std::vector<std::string> log;
  Canvas* canvas;
  UIImage* left;
  UIImage* right;
};

// kNowhere lies in the gap between the images and above both, as they cover y 760..1160.
const Vec2 kLeft{270, 960}, kRight{810, 960}, kNowhere{540, 100};

TEST_F(PointerRoutingTest, TheTopmostBlockingElementTakesThePointer) {
  UIImage* cover = MakeImage("cover", canvas->node(), {-270, 0}, {200, 200});  // later sibling: drawn on top
  cover->node()->AddComponent<Recorder>("cover");
  Down(0, kLeft);
  Up(0, kLeft);
  // The left image also contains this point, yet its recorder hears nothing: one element takes the
  // whole press.
  EXPECT_EQ(log, (std::vector<std::string>{"cover:Down:0", "cover:Up:0", "cover:Click:0"}));
}

TEST_F(PointerRoutingTest, NonBlockingGroupsAndNonTargetsLetThePointerThrough) {
  UIImage* cover = MakeImage("cover", canvas->node(), {-270, 0}, {200, 200});
  cover->node()->AddComponent<Recorder>("cover");

  struct Case {
    const char* name;
    bool groupBlocks;
    bool raycastTarget;
    const char* expected;
  };
  const Case cases[] = {
      {"blocking", true, true, "cover:Down:0"},
      {"group lets through", false, true, "left:Down:0"},
      {"graphic not a target", true, false, "left:Down:0"},
  };
  // The group sits on a parent of the cover, so nesting is exercised too.
  Node* holder = Node::Create("holder", canvas->node());
  holder->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  auto* group = holder->AddComponent<CanvasGroup>();
  // The cover must still lie over kLeft under its new parent, or even the blocking case would
  // report the left image.
  cover->node()->SetParent(holder, true);
  for (const Case& c : cases) {
    log.clear();
    // Both switches are written on every pass, so no case inherits a setting from the one before.
    group->blocksRaycasts = c.groupBlocks;
    cover->raycastTarget = c.raycastTarget;
    Down(0, kLeft);
    Up(0, kLeft);
    // Stops here if nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(log.empty()) << c.name;
    EXPECT_EQ(log.front(), c.expected) << c.name;
  }
}

TEST_F(PointerRoutingTest, HigherCanvasOrderIsOnTopWhateverTheCreationOrder) {
  Canvas* low = MakeCanvas("low", -5);
  UIImage* lowImage = MakeImage("low", low->node(), {-270, 0}, {200, 200});
  lowImage->node()->AddComponent<Recorder>("low");
  Canvas* high = MakeCanvas("high", 5);
  UIImage* highImage = MakeImage("high", high->node(), {-270, 0}, {200, 200});
  highImage->node()->AddComponent<Recorder>("high");
  high->sortingOrder = 5;
  // Three images on three canvases cover this point, and the one with the highest sortingOrder
  // takes it.
  Down(0, kLeft);
  EXPECT_EQ(log, (std::vector<std::string>{"high:Down:0"}));

  log.clear();
  // Ends the first press before the order changes, so the next Down is a fresh press of pointer 0.
  Up(0, kLeft);
  high->sortingOrder = -10;  // now below both others: the first canvas's cover wins
  Down(0, kLeft);
  // The Up above also wrote to the log, so only the last entry tells who took the new press.
  EXPECT_EQ(log.back(), "left:Down:0");
}

TEST_F(PointerRoutingTest, TwoPointersStayDistinct) {
  Down(1, kLeft);
  Down(2, kRight);
  Up(2, kRight);
  Up(1, kLeft);
  // The pointers are released in reverse order, and each Up and Click still goes to the element
  // its own pointer pressed.
  EXPECT_EQ(log, (std::vector<std::string>{"left:Down:1", "right:Down:2", "right:Up:2", "right:Click:2", "left:Up:1",
                                           "left:Click:1"}));
}

TEST_F(PointerRoutingTest, ClickOnlyWhenReleasedOverTheElementThatWasPressed) {
  Down(0, kLeft);
  // A move of 540 pixels is past the drag threshold, and this single move yields both BeginDrag
  // and Drag.
  Move(0, kRight);
  Up(0, kRight);
  // Up and end-drag go to the pressed element; no click anywhere.
  EXPECT_EQ(
      log, (std::vector<std::string>{"left:Down:0", "left:BeginDrag:0", "left:Drag:0", "left:Up:0", "left:EndDrag:0"}));

  log.clear();
  Down(0, kLeft);
  Move(0, kLeft + Vec2(3, 0));  // below the drag threshold
  Up(0, kLeft + Vec2(3, 0));
  // A release 3 pixels away from the press still counts as a click, and no drag notification is
  // sent.
  EXPECT_EQ(log, (std::vector<std::string>{"left:Down:0", "left:Up:0", "left:Click:0"}));
}

TEST_F(PointerRoutingTest, NotificationsBubbleToTheNearestHandlingParent) {
  // A child graphic with no handler of its own, and a button-like child that takes no drags.
  UIImage* icon = MakeImage("icon", left->node(), {0, 0}, {100, 100});
  (void)icon;
  // The icon lies on top of the left image here but has no handler, so the press climbs to its
  // parent.
  Down(0, kLeft);
  Up(0, kLeft);
  EXPECT_EQ(log, (std::vector<std::string>{"left:Down:0", "left:Up:0", "left:Click:0"}));

  log.clear();
  UIImage* button = MakeImage("button", left->node(), {0, 0}, {100, 100});
  // Leaves out the three drag kinds, so the button takes the press while a drag has to look
  // further up.
  const unsigned pressOnly = PointerEventBit(PointerEventType::Down) | PointerEventBit(PointerEventType::Up) |
                             PointerEventBit(PointerEventType::Click);
  button->node()->AddComponent<Recorder>("button", pressOnly);
  Down(0, kLeft);
  // 50 pixels is past the drag threshold, which turns the press into a drag of the parent.
  Move(0, kLeft + Vec2(0, 50));
  Up(0, kLeft + Vec2(0, 50));
  // The drag belongs to the parent: the button is released when it starts, and no click follows.
  EXPECT_EQ(log, (std::vector<std::string>{"button:Down:0", "left:BeginDrag:0", "button:Up:0", "left:Drag:0",
                                           "left:EndDrag:0"}));
}

TEST_F(PointerRoutingTest, PointersOverNothingAreReportedAsFree) {
  std::vector<std::string> free;
  auto& es = EventSystem::Of(world);
  es.eventPointerDownOverNothing.Subscribe(
      [&](PointerEvent& e) { free.push_back("down:" + std::to_string(e.pointerId)); });
  es.eventFreePointerMove.Subscribe([&](PointerEvent& e) { free.push_back("move:" + std::to_string(e.pointerId)); });
  es.eventFreePointerUp.Subscribe([&](PointerEvent& e) { free.push_back("up:" + std::to_string(e.pointerId)); });
  // A pointer pressed over nothing stays free until it is released, so its move and its up go to
  // the free events even though they happen over the left image.
  Down(3, kNowhere);
  Move(3, kLeft);  // sliding onto an element does not hand the pointer to it
  Up(3, kLeft);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(free, (std::vector<std::string>{"down:3", "move:3", "up:3"}));
  // This asks about a position, not about a pointer, so it is unaffected by pointer 3 having been
  // free.
  EXPECT_FALSE(es.IsPointerOverUI(kNowhere));
  EXPECT_TRUE(es.IsPointerOverUI(kLeft));
}

TEST_F(PointerRoutingTest, EventTriggerCallsItsEntriesAndMayMarkTheEventUsed) {
  UIImage* area = MakeImage("area", canvas->node(), {0, 0}, {1080, 1920});
  area->color = Color::Clear();  // invisible, still catches the pointer
  auto* trigger = area->node()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->AddListener(PointerEventType::Down, [&](PointerEvent& e) {
    e.Use();
    // The cast makes to_string print "540" instead of a number with decimals.
    seen.push_back("down x=" + std::to_string(static_cast<int>(e.position.x)));
  });
  trigger->AddListener(PointerEventType::Up, [&](PointerEvent&) { seen.push_back("up"); });
  Down(1, {540, 10});
  Up(1, {540, 10});
  // Using the Down event does not hold back the Up that follows.
  EXPECT_EQ(seen, (std::vector<std::string>{"down x=540", "up"}));
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerRoutingTest, TickingTheWorldDeliversQueuedPointers) {
  // Both events are queued before anything is processed, unlike with the helpers. One tick must
  // deliver them in order, and a press and release within the same frame still make a click.
  Input::Of(world).InjectPointerDown(0, kRight);
  Input::Of(world).InjectPointerUp(0, kRight);
  world.Tick(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"right:Down:0", "right:Up:0", "right:Click:0"}));
}

TEST_F(PointerRoutingTest, InactiveOrDestroyedElementsTakeNothing) {
  right->node()->SetActive(false);
  Down(0, kRight);
  Up(0, kRight);
  EXPECT_TRUE(log.empty());

  // An element destroyed while pressed: the up goes nowhere and nothing fails.
  Down(0, kLeft);
  left->node()->Destroy();
  // Runs a whole frame between the destruction and the release, while pointer 0 is still held down
  // on an element that is gone.
  world.Tick(1.0 / 60);
  Up(0, kLeft);
  // The first half logged nothing, so this single Down is from the press before the destruction.
  EXPECT_EQ(log, (std::vector<std::string>{"left:Down:0"}));
}

}  // namespace
