/*
 * Turns a style's JSON document into a PaletteStyle and connects that conversion to the resource
 * system. A load goes from the model's hook to Load and on to Resources, whose registered loader
 * finds and parses the file and hands it to FromJson. FromJson first locates the field object,
 * then reads it field by field. RegisterPaletteStyleLoader has to run before the first load, since
 * it installs both the loader and the hook.
 */
#include "core/PaletteStyle.h"

#include <nlohmann/json.hpp>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/TypeAssetStore.h"
#include "engine/core/Log.h"
#include "engine/io/FieldReader.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLoader.h"

namespace {

// The palette's field object inside a document, or null.
const nlohmann::json* PaletteFields(const nlohmann::json& doc) {
  if (!doc.is_object()) return nullptr;
  auto t = doc.find("template");
  if (t == doc.end()) return &doc;
  if (!t->is_object()) return nullptr;
  auto comps = t->find("components");
  if (comps == t->end() || !comps->is_array()) return nullptr;
  for (const auto& c : *comps)
    if (c.is_object() && c.value("type", std::string()) == "PaletteStyle") return &c;
  // A document with a "template" does not fall back to its own top-level fields, so a template
  // lacking the component counts as no palette.
  return nullptr;
}

TypeStyle* ResolveStyle(const std::string& ref) {
  if (ref.empty()) return nullptr;
  // A reference with '#' already names its group, as in "types/TypesStyles#STYLE_WOOD"; a bare
  // "STYLE_WOOD" is looked up in kGroup.
  if (ref.find('#') != std::string::npos) return TypeAssetStore::Get().Resolve<TypeStyle>(ref);
  return TypeAssetStore::Get().Resolve<TypeStyle>(TypesStyles::kGroup, ref);
}

}  // namespace

std::shared_ptr<PaletteStyle> PaletteStyle::FromJson(const nlohmann::json& doc, const std::string& file) {
  const nlohmann::json* fields = PaletteFields(doc);
  if (!fields) {
    engine::LogError(file + ": no PaletteStyle fields");
    return nullptr;
  }
  // Has to come before the sprite fields are read below, as those reads load sprites.
  engine::EnsureSpriteLoader();
  engine::FieldReader f(fields, &file, nullptr, nullptr, "PaletteStyle");
  auto p = std::make_shared<PaletteStyle>();
  p->typeStyle = ResolveStyle(f.String("typeStyle"));
  p->nameStyle = f.String("nameStyle");
  p->backSprite = f.Resource<engine::Sprite>("backSprite");
  p->frontSpritePatch = f.Resource<engine::Sprite>("frontSpritePatch");
  p->ballPointView = f.Resource<engine::Sprite>("ballPointView");
  // The member's own initial value is the fallback, so a colour absent from the file stays white.
  p->color1 = f.Color("color1", p->color1);
  p->color2 = f.Color("color2", p->color2);
  p->color3 = f.Color("color3", p->color3);
  p->font = f.String("font");
  p->colorFont = f.Color("colorFont", p->colorFont);
  return p;
}

std::shared_ptr<PaletteStyle> PaletteStyle::Load(const std::string& path) {
  return engine::Resources::Get().Load<PaletteStyle>(path);
}

void RegisterPaletteStyleLoader() {
  engine::Resources::Get().RegisterLoader<PaletteStyle>(
      [](engine::Resources& r, const std::string& path) -> std::shared_ptr<PaletteStyle> {
        auto file = r.FindFile(path, {".json"});
        if (!file) return nullptr;  // the resources report the miss
        auto doc = r.LoadJson(path);
        if (!doc) return nullptr;  // malformed: already reported
        return PaletteStyle::FromJson(*doc, *file);
      });
  Model::paletteLoader = [](const std::string& path) { return PaletteStyle::Load(path); };
}
