#pragma once
// Keeps its node facing the viewer whatever its parent does, so a highlight over the ball
// stays put while the ball's view spins. Runs after every frame's updates, once the view
// has turned.
#include "engine/core/Component.h"

class BallLook : public engine::Component {
 public:
  void LateUpdate() override;
};
