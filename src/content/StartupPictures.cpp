/*
 * Reads a JSON list of resource paths, finds the picture file behind each and hands them all to
 * the prefetcher in one call.
 */
#include "content/StartupPictures.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/PicturePrefetch.h"

void PrefetchStartupPictures() {
  constexpr const char* kList = "startupPictures.json";
  engine::Resources& res = engine::Resources::Get();
  const std::string file = engine::files::Join(res.root(), kList);
  if (!engine::files::Exists(file)) return;  // nothing to do ahead: each picture loads when asked for
  const auto text = engine::files::ReadText(file);
  // Unreadable text becomes a null value and malformed text a discarded one; neither is an object,
  // so the check below catches both without an exception.
  const auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!j.is_object() || !j.contains("pictures") || !j["pictures"].is_array()) {
    engine::LogError(std::string(kList) + ": expected an object with a \"pictures\" list of resource paths");
    return;
  }
  std::vector<std::string> files;
  for (const auto& p : j["pictures"]) {
    if (!p.is_string()) continue;
    // A path with no matching file is passed over without a message, and the rest still load.
    if (auto found = res.FindFile(p.get<std::string>(), {".png", ".jpg", ".jpeg"})) files.push_back(*found);
  }
  engine::PrefetchPictures(files);
}
