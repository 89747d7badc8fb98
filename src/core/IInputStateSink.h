#pragma once
// What the model needs of the game scene's input controller: setting its state when
// the current screen changes. The input controller (a component) implements it.
#include "core/TypeStateInput.h"

class IInputStateSink {
 public:
  virtual ~IInputStateSink() = default;
  virtual void SetInputState(TypeStateInput state) = 0;
};
