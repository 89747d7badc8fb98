#pragma once
// A simple particle system: particles born at the node (within shapeRadius), flying
// out in a cone of directions, pulled by gravity, growing or shrinking and changing
// colour over their lifetime, drawn as sprites (or plain squares). Playing emits
// burstCount at once, then emissionRate per second for duration seconds (or until
// stopped when looping). Randomness comes from seed, so a replay looks the same.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"

namespace engine {

class ParticleEmitter : public RendererComponent {
 public:
  struct Range {
    float min = 0, max = 0;
  };
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
  };

  bool playOnAwake = false;
  bool looping = false;
  float duration = 1;       // seconds of emission per play (when not looping)
  float emissionRate = 10;  // particles per second while emitting
  int burstCount = 0;       // particles at the start of a play
  Range startSize{0.1f, 0.1f};
  Range startSpeed{1, 1};
  Range lifetime{1, 1};
  Range startRotation{0, 0};
  Range angularVelocity{0, 0};
  float endSizeFactor = 1;  // size at the end of life, relative to the start
  Color startColor = Color::White();
  Color endColor = Color::White().WithAlpha(0);
  Vec2 gravity{0, 0};     // world units / s²
  float drag = 0;         // fraction of speed lost per second
  float direction = 90;   // degrees; 90 is up
  float spread = 360;     // full width of the cone in degrees
  float shapeRadius = 0;  // births within this distance of the node
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  std::uint32_t seed = 1;
  std::shared_ptr<Sprite> sprite;  // null: squares
  BlendMode blendMode = BlendMode::Alpha;

  void Play();  // restarts the emission (and the random sequence)
  void Stop(bool clear = false);
  void Emit(int count);
  void Clear();
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Advances by dt seconds (Update calls it with the frame time).
  void Simulate(float dt);

  // Template fields: the settings above by name (ranges as [min, max]), order, sprite.
  void ReadFields(FieldReader& f) override;
  void Awake() override;
  void Update() override;
  bool IsVisible() const override { return !particles_.empty(); }
  void Draw(DrawContext& ctx) override;
  bool WorldBounds(Vec2& min, Vec2& max) const override;

 private:
  float Random01();
  float Pick(const Range& r) { return r.min + (r.max - r.min) * Random01(); }
  std::vector<Particle> particles_;
  std::uint32_t rng_ = 1;
  bool playing_ = false;
  double elapsed_ = 0;     // since Play
  long long emitted_ = 0;  // particles emitted by rate since Play
};

}  // namespace engine
