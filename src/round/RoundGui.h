#pragma once
// What the round controller asks of the game scene's GUI controller: its start-up, the
// windows by type, hiding everything, the heads-up displays (ball count, steam time,
// tutorial hand, one-touch hint) and the dialog in the popup slot. The game scene puts
// its GUI controller behind this; a scene without one leaves the round's GUI empty and
// the round plays on.
#include "engine/core/Math.h"

class WindowGUI;
struct TypeWindow;

class RoundGui {
 public:
  virtual ~RoundGui() = default;

  // False once the GUI controller behind this has been destroyed.
  virtual bool IsAlive() const = 0;
  virtual void Init() = 0;
  virtual void OpenWindow(TypeWindow* typeWindow) = 0;
  virtual void Hide() = 0;
  virtual void SetIndicationCountBall(bool isShow, int count = 3) = 0;
  virtual void SetIndicationSteamTimes(bool isShow) = 0;
  // The hand shows the pull on the table (table units from the start point; straight
  // down by default).
  virtual void SetTutorHand(bool isShow, engine::Vec2 pull = {0, -1.5f}) = 0;
  virtual void OneTap(bool value) = 0;
  // The dialog in the popup slot, or null.
  virtual WindowGUI* second_window() const = 0;
};
