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
  void OnShutdown(World&) override;
};

}  // namespace engine
