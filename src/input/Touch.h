#pragma once
// The touch area: a transparent rectangle over the whole screen, split into a left and
// a right half. It keeps the ids of the pointers holding each half and, after every
// notification it processes, reports the hold state of both halves (right first) as
// levels, not edges. A finger dragged across the middle hands its hold to the other
// half without being lifted. Keys and controller buttons feed the same handlers as
// virtual pointers (see DesktopInput).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "input/PointerPad.h"
#include "input/SideScreen.h"
#include "input/TouchState.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class Touch : public PointerPad {
 public:
  engine::Event<SideScreen, TouchState> eventTouch;
  engine::Ref<engine::CanvasGroup> canvasGroup;  // set in the scene
  std::vector<int> pointsLeft;
  std::vector<int> pointsRight;

  bool IsEnabled() const { return _isEnabled; }
  // Gates the area's interaction and hit testing, forgets every pointer and reports
  // both halves released.
  void IsEnabled(bool value);

  void Reset();
  void CheckListAll();
  void CheckListRight();
  void CheckListLeft();
  // Right when x is at least half the screen width in pixels.
  SideScreen CheckSideScreen(engine::Vec3 vec) const;
  void DeleteIDTouch(int ID);
  void EventTouch(SideScreen sideScreen, TouchState touchState);

  // The four pointer handlers of the area (the event trigger and the engine's
  // "over nothing" pointers call them; so do the desktop keys).
  void OnTouchDown(engine::PointerEvent& e);
  void OnTouchDrag(engine::PointerEvent& e);
  void OnTouchEndDrag(engine::PointerEvent& e);
  void OnTouchUp(engine::PointerEvent& e);

  void OnDestroy() override;
  void ReadFields(engine::FieldReader& f) override;

 private:
  void SetupListeners() override;
  void Report() { CheckListAll(); }

  bool _isEnabled = false;
  SideScreen side_ = SideScreen::None;  // shared by the four handlers
  engine::SubscriptionId freeDown_ = 0, freeMove_ = 0, freeUp_ = 0;
};
