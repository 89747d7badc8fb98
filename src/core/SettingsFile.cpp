/*
 * Loads a JSON resource and lets only an object through, so callers need to test for null alone.
 */
#include "core/SettingsFile.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace settings_file {

std::shared_ptr<const nlohmann::json> LoadObject(std::string_view resourcePath, std::string_view what) {
  auto doc = engine::Resources::Get().LoadJson(resourcePath);
  // A null document is passed on without a line from here.
  if (!doc || doc->is_object()) return doc;
  engine::LogError(std::string(resourcePath) + ".json: " + std::string(what) + " must be an object");
  return nullptr;
}

}  // namespace settings_file
