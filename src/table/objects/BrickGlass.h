#pragma once
// The glass shards of a glass brick: four particle bursts (and a base one) that the brick
// plays when it breaks. Their rate follows the size of the first burst's emitter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleEmitter;
}

class BrickGlass : public engine::Component {
 public:
  static constexpr float kRatePerScale = 2.5f;
  static constexpr float kSizeMin = 0.1f;
  static constexpr float kSizeMax = 0.4f;

  engine::Ref<engine::ParticleEmitter> glass_base;
  engine::Ref<engine::ParticleEmitter> glass1;
  engine::Ref<engine::ParticleEmitter> glass2;
  engine::Ref<engine::ParticleEmitter> glass3;
  engine::Ref<engine::ParticleEmitter> glass4;
  // The renderers of the effects (here the emitters draw themselves: by default the same).
  engine::Ref<engine::ParticleEmitter> glass_base_renderer;
  engine::Ref<engine::ParticleEmitter> glass1_renderer;
  engine::Ref<engine::ParticleEmitter> glass2_renderer;
  engine::Ref<engine::ParticleEmitter> glass3_renderer;
  engine::Ref<engine::ParticleEmitter> glass4_renderer;

  // Plays the four shard effects.
  void StartGlass();
  bool isPlayed() const { return played_; }

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

 private:
  void Prepare();
  bool prepared_ = false;
  bool played_ = false;
};
