#pragma once
// Commits the writes the preference stores collected during a frame, once, at the
// very end of that frame, and again when the world shuts down. A store adds this
// service to the world on its first write inside a frame.
#include <climits>

#include "engine/core/WorldService.h"
#include "engine/io/Preferences.h"

namespace engine {

class PreferencesFrameCommit : public WorldService {
 public:
  explicit PreferencesFrameCommit(World&) {}
  int order() const override { return INT_MAX; }  // after every other end-of-frame hook
  void OnEndOfFrame(World&) override { Preferences::SaveAll(); }
  void OnShutdown(World&) override { Preferences::SaveAll(); }
};

}  // namespace engine
