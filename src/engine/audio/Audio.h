#pragma once
// The world's audio service: opening it opens the sound output (see AudioDevice) and
// lets clips load by resource path. When the world shuts down its sounds stop.
#include "engine/core/WorldService.h"

namespace engine {

class Audio : public WorldService {
 public:
  explicit Audio(World& world);
  // False when no output could be opened; sources then stay silent.
  bool isOpen() const;
  // Holds every playing sound where it is (the window went to the background) or lets
  // them go on from there.
  void SetHeld(bool held);
  bool held() const { return held_; }
  void OnShutdown(World&) override;

 private:
  bool held_ = false;
};

}  // namespace engine
