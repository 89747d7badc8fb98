// Template fields of the drawing components, and their registration.
#include <nlohmann/json.hpp>

#include "engine/io/ComponentRegistry.h"
#include "engine/io/FieldReader.h"
#include "engine/render/BallView.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// "order" wins when a template gives both names; with neither, def comes back.
int OrderField(const FieldReader& f, int def) { return f.Int("order", f.Int("sortingOrder", def)); }

// An unknown name is reported and def stays in force. BlendMode::None has no name here, so asking
// for it in a template is an error too.
BlendMode BlendField(const FieldReader& f, BlendMode def) {
  if (!f.Has("blendMode")) return def;
  const std::string s = f.String("blendMode");
  if (s == "Alpha") return BlendMode::Alpha;
  if (s == "Additive") return BlendMode::Additive;
  if (s == "Multiply") return BlendMode::Multiply;
  f.Error("blendMode", "must be \"Alpha\", \"Additive\" or \"Multiply\"");
  return def;
}

// A single value becomes a range with equal ends: 3 gives {3, 3}, and Pick then returns 3 whatever
// the random number. The ends are not put in order; [5, 2] is stored as it stands, and Pick still
// yields values between 2 and 5.
ParticleEmitter::Range RangeField(const FieldReader& f, std::string_view name, ParticleEmitter::Range def) {
  if (!f.Has(name)) return def;
  const std::vector<float> v = f.FloatList(name);
  if (v.size() == 1) return {v[0], v[0]};
  if (v.size() == 2) return {v[0], v[1]};
  // A list of one or two values has been dealt with by now, so the raw JSON type decides whether
  // this is a bare number or an error.
  const nlohmann::json* raw = f.Raw(name);
  if (raw && raw->is_number()) {
    const float x = f.Float(name);
    return {x, x};
  }
  f.Error(name, "must be a number or [min, max]");
  return def;
}

}  // namespace

// Each field is read with its present value as the default, so a template that names only some of
// them leaves the rest alone. The other ReadFields methods below follow the same pattern.
void SpriteRenderer::ReadFields(FieldReader& f) {
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
  color = f.Color("color", color);
  sortingOrder = OrderField(f, sortingOrder);
  flipX = f.Bool("flipX", flipX);
  flipY = f.Bool("flipY", flipY);
  blendMode = BlendField(f, blendMode);
  if (f.Has("maskInteraction")) {
    // An unknown name is reported and the present interaction stays.
    const std::string m = f.String("maskInteraction");
    if (m == "None") maskInteraction = MaskInteraction::None;
    else if (m == "VisibleInsideMask") maskInteraction = MaskInteraction::VisibleInsideMask;
    else if (m == "VisibleOutsideMask") maskInteraction = MaskInteraction::VisibleOutsideMask;
    else f.Error("maskInteraction", "must be \"None\", \"VisibleInsideMask\" or \"VisibleOutsideMask\"");
  }
  maskGroup = f.Int("maskGroup", maskGroup);
}

void SortingGroup::ReadFields(FieldReader& f) { sortingOrder = OrderField(f, sortingOrder); }

void SpriteMask::ReadFields(FieldReader& f) {
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
  // The key under which RenderService files this mask. Its index is marked stale on each
  // BuildDrawOrder, so a new id takes effect with the next world draw.
  groupId = f.Int("groupId", groupId);
  alphaCutoff = f.Float("alphaCutoff", alphaCutoff);
}

void LineRenderer::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  startWidth = f.Float("startWidth", startWidth);
  endWidth = f.Float("endWidth", endWidth);
  startColor = f.Color("startColor", startColor);
  endColor = f.Color("endColor", endColor);
  useWorldSpace = f.Bool("useWorldSpace", useWorldSpace);
  blendMode = BlendField(f, blendMode);
  if (f.Has("points")) SetPositions(f.Vec3List("points"));
  // Widths, colours and space are assigned directly above, so the mark is set here for them too,
  // whether or not points were given.
  MarkDirty();
}

void BallView::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  diameter = f.Float("diameter", diameter);
  resolution = f.Int("resolution", resolution);
  baseColor = f.Color("baseColor", baseColor);
  patternColor = f.Color("patternColor", patternColor);
  tint = f.Color("tint", tint);
  superColor = f.Color("superColor", superColor);
  // Looked up only when named, so a pattern set earlier survives a template without one.
  if (f.Has("pattern")) pattern = f.Resource<Texture>("pattern");
}

// Only stores settings; a running play and its particles go on. Colours, endSizeFactor, gravity
// and drag are read while particles live and so affect those already flying, whereas the start
// ranges and lifetime count only for later births.
void ParticleEmitter::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  playOnAwake = f.Bool("playOnAwake", playOnAwake);
  looping = f.Bool("looping", looping);
  duration = f.Float("duration", duration);
  emissionRate = f.Float("emissionRate", emissionRate);
  burstCount = f.Int("burstCount", burstCount);
  startSize = RangeField(f, "startSize", startSize);
  startSpeed = RangeField(f, "startSpeed", startSpeed);
  lifetime = RangeField(f, "lifetime", lifetime);
  startRotation = RangeField(f, "startRotation", startRotation);
  angularVelocity = RangeField(f, "angularVelocity", angularVelocity);
  endSizeFactor = f.Float("endSizeFactor", endSizeFactor);
  startColor = f.Color("startColor", startColor);
  endColor = f.Color("endColor", endColor);
  gravity = f.Vec2("gravity", gravity);
  drag = f.Float("drag", drag);
  direction = f.Float("direction", direction);
  spread = f.Float("spread", spread);
  shapeRadius = f.Float("shapeRadius", shapeRadius);
  maxParticles = f.Int("maxParticles", maxParticles);
  // The field is read as a signed int, hence the casts both ways: -1 becomes 4294967295. A seed of
  // 0 makes Play use its built-in one.
  seed = static_cast<std::uint32_t>(f.Int("seed", static_cast<int>(seed)));
  blendMode = BlendField(f, blendMode);
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
}

// Ends with the same EnsureSpriteLoader call as the RenderService constructor and
// Renderer::Create, so none of the three relies on another having run first.
void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<SpriteMask>("SpriteMask");
  ComponentRegistry::Register<SortingGroup>("SortingGroup");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<BallView>("BallView");
  ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
  EnsureSpriteLoader();
}

}  // namespace engine
