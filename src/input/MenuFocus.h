#pragma once
// Whether a focus drawn over the menu's buttons (the game controller's, kept by the GUI)
// holds the controller's A button now: while it does, A presses the focused button and
// does not launch the ball. The GUI's focus fills in the question; without one, A launches.
#include <functional>

#include "engine/core/WorldService.h"

namespace engine {
class World;
}

class MenuFocus : public engine::WorldService {
 public:
  explicit MenuFocus(engine::World&) {}
  std::function<bool()> holdsA;
  bool HoldsA() const { return holdsA && holdsA(); }
};
