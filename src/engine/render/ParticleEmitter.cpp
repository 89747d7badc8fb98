/*
 * Simulates and draws a list of short-lived particles. Update passes the scaled or unscaled frame
 * time to Simulate, which ages, moves and removes the existing particles before it emits new ones,
 * so a newborn first moves in the next step. Play resets the random state, the clock and the rate
 * counter before its burst. Draw and WorldBounds only read the list.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/DrawContext.h"

namespace engine {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}

float ParticleEmitter::Random01() {
  // xorshift32: small, fast and the same everywhere.
  std::uint32_t x = rng_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  rng_ = x;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return (x >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Awake() {
  if (playOnAwake) Play();
}

void ParticleEmitter::Play() {
  // Xorshift can't leave a zero state, so a zero seed is replaced by a fixed non-zero one.
  rng_ = seed ? seed : 0x9e3779b9u;
  playing_ = true;
  elapsed_ = 0;
  emitted_ = 0;
  if (burstCount > 0) Emit(burstCount);
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  if (count <= 0) return;
  const Vec3 origin = node() ? node()->position() : Vec3{0, 0, 0};
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const float angle = (direction + (Random01() - 0.5f) * spread) * kDeg;
    const float speed = Pick(startSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = {origin.x, origin.y};
    if (shapeRadius > 0) {
      // The square root spreads births evenly over the disc; a plain random radius would crowd
      // them at the centre.
      const float a = Random01() * 360 * kDeg, r = shapeRadius * std::sqrt(Random01());
      p.position += Vec2{std::cos(a) * r, std::sin(a) * r};
    }
    // The floor keeps Draw from dividing by a zero lifetime.
    p.lifetime = std::max(1e-3f, Pick(lifetime));
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.angularVelocity = Pick(angularVelocity);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move; the dead are swapped out.
  const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes this slot and i stays put, so the moved one is still aged in this
      // step. List order is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
  if (!playing_) return;
  // Emission by rate counts from the start of the play, so steps of any size add up
  // to the same number of particles.
  elapsed_ += dt;
  double until = elapsed_;
  if (!looping && elapsed_ >= duration) {
    // Time past the end earns nothing: at 10 per second for 1 second, a step from 0.95 to 1.2
    // raises the target from 9 to 10, not 12.
    until = duration;
    playing_ = false;
  }
  const long long target = static_cast<long long>(std::max(0.0, emissionRate * until + 1e-6));
  const long long n = target - emitted_;
  // The counter moves on even when maxParticles cuts Emit short, so births refused by a full list
  // are not made up later.
  emitted_ = target;
  if (n > 0) Emit(static_cast<int>(std::min<long long>(n, maxParticles)));
}

void ParticleEmitter::Update() {
  const Time& t = world().time();
  Simulate(static_cast<float>(useUnscaledTime ? t.unscaledDelta : t.delta));
}

bool ParticleEmitter::WorldBounds(Vec2& min, Vec2& max) const {
  if (particles_.empty()) return false;
  min = max = particles_[0].position;
  float big = 0;
  for (const Particle& p : particles_) {
    min = glm::min(min, p.position);
    max = glm::max(max, p.position);
    // Size runs linearly between its start and end values, so the larger of the two bounds it at
    // every age.
    big = std::max(big, p.size * std::max(1.0f, endSizeFactor));
  }
  min -= Vec2(big, big);
  max += Vec2(big, big);
  return true;
}

void ParticleEmitter::Draw(DrawContext& ctx) {
  Texture* tex = sprite ? sprite->texture.get() : nullptr;
  const PixelRect src = sprite ? sprite->rect : PixelRect{};
  const float aspect = sprite && sprite->rect.h > 0 ? sprite->rect.w / static_cast<float>(sprite->rect.h) : 1.0f;
  ctx.renderer.SetBlendMode(blendMode);
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color c = Lerp(startColor, endColor, t);
    if (c.a <= 0) continue;
    const float size = p.size * Lerp(1.0f, endSizeFactor, t);
    const float hx = 0.5f * size * aspect, hy = 0.5f * size;
    const float cs = std::cos(p.rotation * kDeg), sn = std::sin(p.rotation * kDeg);
    auto corner = [&](float x, float y) {
      return ctx.view.Apply({p.position.x + x * cs - y * sn, p.position.y + x * sn + y * cs});
    };
    // Starts at the upper left with y up, the order in which DrawQuad hands out texture
    // coordinates.
    const QuadCorners q = {corner(-hx, hy), corner(hx, hy), corner(hx, -hy), corner(-hx, -hy)};
    if (tex) ctx.renderer.DrawQuad(tex, src, q, c);
    else ctx.renderer.FillQuad(q, c);
  }
}

}  // namespace engine
