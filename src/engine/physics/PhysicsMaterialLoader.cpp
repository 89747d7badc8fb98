/*
 * Connects the JSON reader of the resource layer with the material parser, so a material can be
 * loaded by path. A document that loads but does not parse is logged here with its path, since the
 * parser's message does not name the file.
 */
#include "engine/physics/PhysicsMaterialLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/physics/PhysicsMaterial2D.h"

namespace engine {

void RegisterPhysicsMaterial2DLoader(Resources& resources) {
  resources.RegisterLoader<PhysicsMaterial2D>(
      [](Resources& r, const std::string& path) -> std::shared_ptr<PhysicsMaterial2D> {
        auto doc = r.LoadJson(path);
        if (!doc) return nullptr;  // the resource layer has already said why
        std::string error;
        auto material = ParsePhysicsMaterial2D(*doc, &error);
        if (!material) {
          LogError("physics material " + path + ": " + error);
          return nullptr;
        }
        return std::make_shared<PhysicsMaterial2D>(*material);
      });
}

}  // namespace engine
