#pragma once
// Recipe files: one JSON file per group of pictures (a table style, the balls, the
// interface, the cell pictures). Shared pieces of recipe live in "defs" and are pulled
// in with {"use": "name", …overrides}; a sprite may start from another one ("base")
// and be mirrored ("flip_x").
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Color.h"
#include "Shape.h"

namespace cg {

struct SpriteJob {
  std::string name;
  std::string folder;     // output folder relative to the assets root
  nlohmann::json recipe;  // the sprite with "base" and "use" resolved
  const Palette* palette = nullptr;
  const ShapeContext* ctx = nullptr;
  unsigned seed = 1;
  std::string source;  // the recipe file, for error lines
};

struct RecipeFile {
  std::string path;
  std::string kind;  // "sprites" or "pieces"
  nlohmann::json doc;
  Palette palette;
  ShapeContext ctx;
  std::vector<SpriteJob> jobs;
};

// Loads and resolves one recipe file; throws std::runtime_error naming the file.
void LoadRecipe(const std::string& path, RecipeFile& out);
// Replaces every {"use": …} object by its definition merged with the object's own keys.
nlohmann::json ExpandUses(const nlohmann::json& j, const nlohmann::json& defs, int depth = 0);

}  // namespace cg
