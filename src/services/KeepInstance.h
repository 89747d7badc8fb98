#pragma once
// The rule the advertising and analytics wrappers keep their static Instance by: with
// keepAcrossScenes, an object that starts while a live one exists is a duplicate and is
// not taken (false); otherwise it becomes the instance, and a root node is kept across
// scene loads.
#include "engine/core/Node.h"
#include "engine/core/World.h"

template <typename T>
bool TakeInstance(T* self, T*& instance, bool keepAcrossScenes) {
  if (keepAcrossScenes) {
    if (instance && instance != self && instance->IsAlive()) return false;
    if (!self->node()->parent()) self->world().DontDestroyOnLoad(self->node());
  }
  instance = self;
  return true;
}
