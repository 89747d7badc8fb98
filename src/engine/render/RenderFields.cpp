// Template fields of the drawing components, and their registration.
#include <initializer_list>
#include <string_view>
#include <utility>
#include <variant>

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

// Plain fields: each name with the member it fills, which keeps its value when the
// template leaves the field out.
using PlainMember = std::variant<int*, float*, bool*, Color*, Vec2*>;
// The pointer type held in the variant selects the reader call, and the member's present value
// goes in as the default. The last branch takes whatever is left as Vec2, so a type added to
// PlainMember needs its own branch before it.
void ReadPlain(const FieldReader& f, std::initializer_list<std::pair<std::string_view, PlainMember>> fields) {
  for (const auto& field : fields) {
    const std::string_view name = field.first;
    std::visit(
        [&f, name](auto* m) {
          using T = std::remove_pointer_t<decltype(m)>;
          if constexpr (std::is_same_v<T, int>) *m = f.Int(name, *m);
          else if constexpr (std::is_same_v<T, float>) *m = f.Float(name, *m);
          else if constexpr (std::is_same_v<T, bool>) *m = f.Bool(name, *m);
          else if constexpr (std::is_same_v<T, Color>) *m = f.Color(name, *m);
          else *m = f.Vec2(name, *m);
        },
        field.second);
  }
}

// "order" wins over "sortingOrder", which only serves as its default: with order 3 and
// sortingOrder 5 the result is 3, with neither it is def.
int OrderField(const FieldReader& f, int def) { return f.Int("order", f.Int("sortingOrder", def)); }

// Names must match exactly, case included. An unknown one is reported and def stays in force; a
// missing field is no error.
BlendMode BlendField(const FieldReader& f, BlendMode def) {
  if (!f.Has("blendMode")) return def;
  const std::string s = f.String("blendMode");
  if (s == "Alpha") return BlendMode::Alpha;
  if (s == "Additive") return BlendMode::Additive;
  if (s == "Multiply") return BlendMode::Multiply;
  f.Error("blendMode", "must be \"Alpha\", \"Additive\" or \"Multiply\"");
  return def;
}

// A bare number and a one-element list both give a range without spread: 2 and [2] become min 2,
// max 2. Two values are taken as written, not put in order; Pick interpolates from the first to
// the second. Any other shape is reported and def is returned.
ParticleEmitter::Range RangeField(const FieldReader& f, std::string_view name, ParticleEmitter::Range def) {
  if (!f.Has(name)) return def;
  const std::vector<float> v = f.FloatList(name);
  if (v.size() == 1) return {v[0], v[0]};
  if (v.size() == 2) return {v[0], v[1]};
  const nlohmann::json* raw = f.Raw(name);
  if (raw && raw->is_number()) {
    const float x = f.Float(name);
    return {x, x};
  }
  f.Error(name, "must be a number or [min, max]");
  return def;
}

}  // namespace

void SpriteRenderer::ReadFields(FieldReader& f) {
  // Guarded by Has, so a template without the field leaves a sprite set earlier in place.
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
  // The order can change without telling RenderService: BuildDrawOrder checks each time whether
  // last frame's order still holds and sorts again if not.
  sortingOrder = OrderField(f, sortingOrder);
  ReadPlain(f, {{"color", &color}, {"flipX", &flipX}, {"flipY", &flipY}});
  blendMode = BlendField(f, blendMode);
  if (f.Has("maskInteraction")) {
    const std::string m = f.String("maskInteraction");
    if (m == "None") maskInteraction = MaskInteraction::None;
    else if (m == "VisibleInsideMask") maskInteraction = MaskInteraction::VisibleInsideMask;
    else if (m == "VisibleOutsideMask") maskInteraction = MaskInteraction::VisibleOutsideMask;
    else f.Error("maskInteraction", "must be \"None\", \"VisibleInsideMask\" or \"VisibleOutsideMask\"");
  }
  maskGroup = f.Int("maskGroup", maskGroup);
}

// This order is compared before the orders of the renderers below the group's node, so it moves
// them as one block.
void SortingGroup::ReadFields(FieldReader& f) { sortingOrder = OrderField(f, sortingOrder); }

void SpriteMask::ReadFields(FieldReader& f) {
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
  // A new groupId needs no notice either, since BuildDrawOrder marks the mask lists for rebuilding
  // each time it runs.
  ReadPlain(f, {{"groupId", &groupId}, {"alphaCutoff", &alphaCutoff}});
}

void LineRenderer::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  ReadPlain(f, {{"startWidth", &startWidth},
                {"endWidth", &endWidth},
                {"startColor", &startColor},
                {"endColor", &endColor},
                {"useWorldSpace", &useWorldSpace}});
  blendMode = BlendField(f, blendMode);
  // A list in the template replaces the points as a whole; without the field the present ones
  // stay.
  if (f.Has("points")) SetPositions(f.Vec3List("points"));
  // ReadPlain writes widths and colours straight through pointers, past SetWidth and SetColors, so
  // the strip has to be marked for rebuilding here.
  MarkDirty();
}

void BallView::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  ReadPlain(f, {{"diameter", &diameter},
                {"resolution", &resolution},
                {"baseColor", &baseColor},
                {"patternColor", &patternColor},
                {"tint", &tint},
                {"superColor", &superColor}});
  if (f.Has("pattern")) pattern = f.Resource<Texture>("pattern");
}

// Fills settings only: particles already alive, the playing state and the running random sequence
// are left alone.
void ParticleEmitter::ReadFields(FieldReader& f) {
  sortingOrder = OrderField(f, sortingOrder);
  ReadPlain(f, {{"playOnAwake", &playOnAwake},
                {"looping", &looping},
                {"duration", &duration},
                {"emissionRate", &emissionRate},
                {"burstCount", &burstCount},
                {"endSizeFactor", &endSizeFactor},
                {"startColor", &startColor},
                {"endColor", &endColor},
                {"gravity", &gravity},
                {"drag", &drag},
                {"direction", &direction},
                {"spread", &spread},
                {"shapeRadius", &shapeRadius},
                {"maxParticles", &maxParticles}});
  startSize = RangeField(f, "startSize", startSize);
  startSpeed = RangeField(f, "startSpeed", startSpeed);
  lifetime = RangeField(f, "lifetime", lifetime);
  startRotation = RangeField(f, "startRotation", startRotation);
  angularVelocity = RangeField(f, "angularVelocity", angularVelocity);
  // The seed travels through int in both directions: -1 in a template becomes 4294967295, and a
  // present seed above 2147483647 comes back unchanged when the field is left out.
  seed = static_cast<std::uint32_t>(f.Int("seed", static_cast<int>(seed)));
  blendMode = BlendField(f, blendMode);
  if (f.Has("sprite")) sprite = f.Resource<Sprite>("sprite");
}

// The strings are the names templates use for these components, so renaming one here breaks the
// templates that mention it.
void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<SpriteMask>("SpriteMask");
  ComponentRegistry::Register<SortingGroup>("SortingGroup");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<BallView>("BallView");
  ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
  // The RenderService constructor makes the same call, so sprite loading does not depend on which
  // of the two runs first.
  EnsureSpriteLoader();
}

}  // namespace engine
