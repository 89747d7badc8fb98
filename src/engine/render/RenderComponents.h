#pragma once
// Makes the drawing components known to object templates ("SpriteRenderer",
// "SpriteMask", "SortingGroup", "LineRenderer", "BallView", "ParticleEmitter") and lets
// Resources load sprites. Call once at start-up; calling again changes nothing.
namespace engine {

void RegisterRenderComponents();

}  // namespace engine
