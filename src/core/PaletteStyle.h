#pragma once
// The look of one table style: its background picture, front patch, the marker of the
// ball's start point, three style colours, the font and its colour. One per style,
// authored at "styles/<style>/style" and loaded for the current style by the model.
// PaletteLevel is the per-level authoring record (read by no game code).
//
// The file is either an object template whose root carries a "PaletteStyle" component,
//   {"template": {"name": "style", "components": [{"type": "PaletteStyle", ...fields}]}}
// or the bare field object. Fields: typeStyle ("STYLE_WOOD" or "types/TypesStyles#STYLE_WOOD"),
// nameStyle, backSprite, frontSpritePatch, ballPointView (sprite resource paths), color1,
// color2, color3, colorFont ("#RRGGBBAA" or [r, g, b, a]), font (font resource path).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/TypeAssets.h"
#include "engine/core/Math.h"

namespace engine {
struct Sprite;
class Texture;
class Template;
}  // namespace engine

class PaletteStyle {
 public:
  TypeStyle* typeStyle = nullptr;
  std::string nameStyle;
  std::shared_ptr<engine::Sprite> backSprite;
  std::shared_ptr<engine::Sprite> frontSpritePatch;
  std::shared_ptr<engine::Sprite> ballPointView;
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();
  engine::Color color3 = engine::Color::White();
  std::string font;
  engine::Color colorFont = engine::Color::White();

  // Reads a palette document; file names it in error lines. Faulty fields log one line
  // each and keep their defaults; a document without palette fields gives null.
  static std::shared_ptr<PaletteStyle> FromJson(const nlohmann::json& doc, const std::string& file);
  // Loads "styles/<style>/style" style paths through the resources (cached); null, with
  // one line, when the file is missing or malformed.
  static std::shared_ptr<PaletteStyle> Load(const std::string& path);
};

struct PaletteLevel {
  int index = 0;
  std::shared_ptr<engine::Template> prefabGroupColorCell;
  std::shared_ptr<engine::Texture> frontSprite;
};

// Registers the palette loader with the resources and hands it to the model
// (Model::paletteLoader). Call before the model first loads a style (before Core
// starts); calling it again does no harm.
void RegisterPaletteStyleLoader();
