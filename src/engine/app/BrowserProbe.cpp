#include "engine/app/BrowserProbe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/app/App.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"

namespace engine {
namespace {
App* g_app = nullptr;
int g_frames = 0;
std::string g_text;  // the last string handed to the page
}  // namespace

bool AnyActiveNamed(const Node& n, const char* part) {
  if (!n.activeInHierarchy()) return false;
  if (n.name().find(part) != std::string::npos) return true;
  for (const auto& c : n.children())
    if (AnyActiveNamed(*c, part)) return true;
  return false;
}

bool AnyActiveNamed(const Scene& s, const char* part) {
  for (const auto& r : s.roots())
    if (AnyActiveNamed(*r, part)) return true;
  return false;
}

void ExposeToPage(App& app) { g_app = &app; }
void CountPageFrame() { ++g_frames; }

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE int blotball_frames() { return engine::g_frames; }

// The active scene's name, "" before the first scene.
EMSCRIPTEN_KEEPALIVE const char* blotball_scene() {
  engine::Scene* s = engine::g_app ? engine::g_app->world().activeScene() : nullptr;
  engine::g_text = s ? s->name() : std::string();
  return engine::g_text.c_str();
}

// 1 when a node whose name contains part is active in any loaded scene.
EMSCRIPTEN_KEEPALIVE int blotball_node_active(const char* part) {
  if (!engine::g_app || !part || !*part) return 0;
  engine::World& w = engine::g_app->world();
  for (const auto& s : w.scenes())
    if (engine::AnyActiveNamed(*s, part)) return 1;
  return engine::AnyActiveNamed(w.persistentScene(), part) ? 1 : 0;
}

// A stored integer, or fallback when the key holds none.
EMSCRIPTEN_KEEPALIVE int blotball_pref_int(const char* key, int fallback) {
  return engine::Preferences::Default().GetInt(key ? key : "", fallback);
}

EMSCRIPTEN_KEEPALIVE const char* blotball_pref_string(const char* key) {
  engine::g_text = engine::Preferences::Default().GetString(key ? key : "");
  return engine::g_text.c_str();
}

}  // extern "C"
#endif
