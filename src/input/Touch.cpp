/*
 * Tracks which pointers hold each half of the screen and publishes TouchIn or TouchOut per half
 * through eventTouch. A half is held while its id list is not empty, so lifting one of two fingers
 * does not let it go. A down adds an id, a drag across the middle moves it to the other list, and
 * an end of drag or an up removes it. These handlers are reached from the node's trigger, from the
 * event system for pointers that hit no UI, and by direct calls from DesktopInput.
 */
#include "input/Touch.h"

#include <algorithm>

#include "core/Library.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/FieldReader.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"

namespace {

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Takes out the first match only; an id listed twice stays listed once.
void RemoveOne(std::vector<int>& list, int id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it != list.end()) list.erase(it);
}

}  // namespace

void Touch::IsEnabled(bool value) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->interactable = value;
    g->blocksRaycasts = value;
  }
  // The lists are emptied before reporting, so listeners get TouchOut for both halves on enabling
  // as well as on disabling. A finger already down at that moment is in neither list and counts
  // only after a new down.
  Reset();
  _isEnabled = value;
}

void Touch::Reset() {
  pointsLeft.clear();
  pointsRight.clear();
  CheckListRight();
  CheckListLeft();
}

void Touch::CheckListAll() {
  CheckListRight();
  CheckListLeft();
}

void Touch::CheckListRight() {
  EventTouch(SideScreen::Right, pointsRight.empty() ? TouchState::TouchOut : TouchState::TouchIn);
}

void Touch::CheckListLeft() {
  EventTouch(SideScreen::Left, pointsLeft.empty() ? TouchState::TouchOut : TouchState::TouchIn);
}

SideScreen Touch::CheckSideScreen(engine::Vec3 vec) const {
  const float width = static_cast<float>(engine::Screen::Of(world()).width());
  // The exact middle belongs to the right: at width 1000, x 499 is Left and x 500 is Right.
  return vec.x >= 0.5f * width ? SideScreen::Right : SideScreen::Left;
}

// An id in neither list is ignored, so an up may follow an end of drag that already removed the
// pointer.
void Touch::DeleteIDTouch(int ID) {
  if (Holds(pointsLeft, ID)) {
    RemoveOne(pointsLeft, ID);
    return;
  }
  if (Holds(pointsRight, ID)) RemoveOne(pointsRight, ID);
}

void Touch::EventTouch(SideScreen sideScreen, TouchState touchState) { eventTouch.Invoke(sideScreen, touchState); }

void Touch::SetupListeners() {
  using engine::PointerEventType;
  engine::EventTrigger* trigger = eventTrigger.Get();
  if (trigger) {
    trigger->AddListener(PointerEventType::Down, [this](engine::PointerEvent& e) { OnTouchDown(e); });
    trigger->AddListener(PointerEventType::Drag, [this](engine::PointerEvent& e) { OnTouchDrag(e); });
    trigger->AddListener(PointerEventType::EndDrag, [this](engine::PointerEvent& e) { OnTouchEndDrag(e); });
    trigger->AddListener(PointerEventType::Up, [this](engine::PointerEvent& e) { OnTouchUp(e); });
  }
  // Pointers that land on no UI at all hold the halves as well (an area without a
  // canvas, or one whose picture is hidden); while the area is disabled they are dropped.
  engine::EventSystem& events = engine::EventSystem::Of(world());
  freeDown_ = events.eventPointerDownOverNothing.Subscribe([this](engine::PointerEvent& e) { OnTouchDown(e); });
  freeMove_ = events.eventFreePointerMove.Subscribe([this](engine::PointerEvent& e) { OnTouchDrag(e); });
  freeUp_ = events.eventFreePointerUp.Subscribe([this](engine::PointerEvent& e) {
    OnTouchEndDrag(e);
    OnTouchUp(e);
  });
}

void Touch::OnTouchDown(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  side_ = CheckSideScreen(engine::Vec3(e.position, 0));
  if (side_ == SideScreen::Left) {
    if (!Holds(pointsLeft, e.pointerId)) pointsLeft.push_back(e.pointerId);
  } else if (side_ == SideScreen::Right) {
    // Only the left list is consulted: a repeated down of one id on the right adds it again.
    if (!Holds(pointsLeft, e.pointerId)) pointsRight.push_back(e.pointerId);
  }
  Report();
}

void Touch::OnTouchDrag(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  side_ = CheckSideScreen(engine::Vec3(e.position, 0));
  // A finger sliding from x 480 to 520 on a screen 1000 wide lets go of the left half and holds
  // the right without being lifted. An id in neither list is not added by a drag.
  if (Holds(pointsLeft, e.pointerId) && side_ == SideScreen::Right) {
    RemoveOne(pointsLeft, e.pointerId);
    pointsRight.push_back(e.pointerId);
  } else if (Holds(pointsRight, e.pointerId) && side_ == SideScreen::Left) {
    RemoveOne(pointsRight, e.pointerId);
    pointsLeft.push_back(e.pointerId);
  }
  Report();
}

void Touch::OnTouchEndDrag(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  DeleteIDTouch(e.pointerId);
  Report();
}

void Touch::OnTouchUp(engine::PointerEvent& e) {
  e.Use();
  if (!_isEnabled) return;
  DeleteIDTouch(e.pointerId);
  Report();
}

void Touch::OnDestroy() {
  // The free-pointer handlers capture this, so they must be removed before the component goes
  // away. Zero means not subscribed; if SetupListeners never ran, the event system is not even
  // looked up.
  if (freeDown_ || freeMove_ || freeUp_) {
    engine::EventSystem& events = engine::EventSystem::Of(world());
    events.eventPointerDownOverNothing.Unsubscribe(freeDown_);
    events.eventFreePointerMove.Unsubscribe(freeMove_);
    events.eventFreePointerUp.Unsubscribe(freeUp_);
    freeDown_ = freeMove_ = freeUp_ = 0;
  }
}

void Touch::ReadFields(engine::FieldReader& f) { canvasGroup = f.ComponentRef<engine::CanvasGroup>("canvasGroup"); }
