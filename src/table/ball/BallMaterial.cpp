/*
 * Turns a JSON description of a ball skin into a BallMaterial and copies such a record onto a
 * BallView. Registration installs a loader in a Resources object, so it has to happen before a
 * BallMaterial is requested from that object. The loader gives up when the document is not a JSON
 * object, but handles its entries one by one, so one bad entry does not cost the rest.
 */
#include "table/ball/BallMaterial.h"

#include <atomic>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/BallView.h"
#include "engine/render/Texture.h"

namespace {

// "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1; false when the value is neither.
bool ReadColor(const nlohmann::json& v, engine::Color& out) {
  if (v.is_string()) return engine::Color::FromHex(v.get<std::string>().c_str(), out);
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    // Starting from ones makes a three-number array opaque: [0.5, 0.5, 0.7] becomes {0.5, 0.5,
    // 0.7, 1}.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

}  // namespace

void BallMaterial::ApplyTo(engine::BallView& view) const {
  view.baseColor = baseColor;
  view.patternColor = patternColor;
  view.pattern = pattern;
  view.superColor = superColor;
  for (auto& slot : view.paint) slot = engine::BallView::PaintSlot{};
}

void UseBallMaterialLoader() {
  static std::atomic<bool> registered{false};
  // exchange returns the previous value, so only the first call registers, even if several threads
  // arrive together.
  if (!registered.exchange(true)) RegisterBallMaterialLoader(engine::Resources::Get());
}

void RegisterBallMaterialLoader(engine::Resources& resources) {
  resources.RegisterLoader<BallMaterial>(
      [](engine::Resources& r, const std::string& path) -> std::shared_ptr<BallMaterial> {
        auto doc = r.LoadJson(path);
        if (!doc) return nullptr;
        if (!doc->is_object()) {
          engine::LogError("ball material " + path + ": expected a JSON object");
          return nullptr;
        }
        auto material = std::make_shared<BallMaterial>();
        for (const char* key : {"baseColor", "patternColor", "superColor"}) {
          auto it = doc->find(key);
          // An absent key is silently accepted, while an unreadable one is logged; both leave the
          // member's default colour in place.
          if (it == doc->end()) continue;
          engine::Color c;
          if (!ReadColor(*it, c)) {
            engine::LogError("ball material " + path + ": " + key + " is not a colour");
            continue;
          }
          // The std::string makes this compare text; two plain char pointers would compare
          // addresses.
          if (std::string(key) == "baseColor") material->baseColor = c;
          else if (std::string(key) == "patternColor") material->patternColor = c;
          else material->superColor = c;
        }
        if (auto it = doc->find("pattern"); it != doc->end()) {
          if (it->is_string()) material->pattern = r.Load<engine::Texture>(it->get<std::string>());
          else engine::LogError("ball material " + path + ": pattern is not a resource path");
        }
        return material;
      });
}
