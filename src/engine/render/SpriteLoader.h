#pragma once
// Sprites from the assets folder. A sprite resource "balls/ball" is the picture
// balls/ball.png, made into a sprite of the whole picture (pivot at the centre, 100
// pixels per unit) unless the folder's settings file balls/.sprites.json says
// otherwise for it:
//   { "ball": { "pivot": [0.5, 0.5], "pixelsPerUnit": 100, "rect": [x, y, w, h] } }
// (rect in pixels, y from the top; any key may be left out). The settings file is
// hidden from folder listings and never clashes with a resource of the same name. A
// malformed entry logs one error naming the file and the sprite keeps the defaults.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

class Resources;

// Registers the Sprite and Texture loaders with the resources. Done for the shared
// Resources::Get() on the first RenderService or Renderer; call it for other instances.
void RegisterSpriteLoader(Resources& resources);
// Registers them with Resources::Get() once per run.
void EnsureSpriteLoader();
// Loads a resource path (without extension); null with one log line when missing.
std::shared_ptr<Sprite> LoadSpriteResource(Resources& resources, const std::string& path);
// Loads a PNG (or JPEG) file by full path; settingsPath (may be empty) is a folder
// settings file and entry the key of this sprite in it.
std::shared_ptr<Sprite> LoadSpriteFile(const std::string& imagePath, const std::string& settingsPath,
                                       const std::string& entry, const std::string& name);

}  // namespace engine
