/*
 * Sets up a brick's shard emitters once and plays them on request. Start and StartGlass both go
 * through Prepare, so the draw order, rate and sizes are in place before the first burst,
 * whichever is called first. Later calls find prepared_ set and change nothing.
 */
#include "table/objects/BrickGlass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/io/FieldReader.h"
#include "engine/render/ParticleEmitter.h"
#include "table/objects/TableObjectSupport.h"

void BrickGlass::ReadFields(engine::FieldReader& f) {
  glass_base = f.ComponentRef<engine::ParticleEmitter>("glass_base");
  glass1 = f.ComponentRef<engine::ParticleEmitter>("glass1");
  glass2 = f.ComponentRef<engine::ParticleEmitter>("glass2");
  glass3 = f.ComponentRef<engine::ParticleEmitter>("glass3");
  glass4 = f.ComponentRef<engine::ParticleEmitter>("glass4");
  glass_base_renderer = f.ComponentRef<engine::ParticleEmitter>("glass_base_renderer");
  glass1_renderer = f.ComponentRef<engine::ParticleEmitter>("glass1_renderer");
  glass2_renderer = f.ComponentRef<engine::ParticleEmitter>("glass2_renderer");
  glass3_renderer = f.ComponentRef<engine::ParticleEmitter>("glass3_renderer");
  glass4_renderer = f.ComponentRef<engine::ParticleEmitter>("glass4_renderer");
}

void BrickGlass::Start() { Prepare(); }

void BrickGlass::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  const std::pair<engine::Ref<engine::ParticleEmitter>*, engine::Ref<engine::ParticleEmitter>*> pairs[] = {
      {&glass_base_renderer, &glass_base},
      {&glass1_renderer, &glass1},
      {&glass2_renderer, &glass2},
      {&glass3_renderer, &glass3},
      {&glass4_renderer, &glass4}};
  const int order = table_objects::Order(&OrdersLayers::ORDER_BRICK_PARTICELS);
  for (auto [renderer, effect] : pairs) {
    // An unset renderer falls back to its effect, so the draw order below still reaches the
    // emitter.
    if (!*renderer) *renderer = *effect;
    if (engine::ParticleEmitter* r = renderer->Get()) r->sortingOrder = order;
  }
  // The emission shape of the first burst is its node's scale.
  float m = 1.0f;
  if (engine::ParticleEmitter* g = glass1.Get(); g && g->node()) {
    const engine::Vec3 s = g->node()->localScale();
    // The larger side counts, whatever its sign: a scale of (2, -3) gives m = 3 and a rate of 2.5
    // * 3 = 7.5. Without glass1, m stays 1.
    m = std::max(std::abs(s.x), std::abs(s.y));
  }
  // The base emitter is left out here and in StartGlass: it gets the draw order but keeps its own
  // rate and size.
  for (engine::ParticleEmitter* g : {glass1.Get(), glass2.Get(), glass3.Get(), glass4.Get()}) {
    if (!g) continue;
    g->emissionRate = kRatePerScale * m;
    g->startSize = {kSizeMin, kSizeMax};
  }
}

void BrickGlass::StartGlass() {
  Prepare();
  played_ = true;
  for (engine::ParticleEmitter* g : {glass1.Get(), glass2.Get(), glass3.Get(), glass4.Get()})
    if (g) g->Play();
}
