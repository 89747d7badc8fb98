/*
 * Opens a web page through a replaceable handler, or through SDL when none is set; empty addresses
 * are ignored.
 */
#include "services/WebPages.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"

namespace web_pages {
namespace {
std::function<void(const std::string&)>& Opener() {
  static std::function<void(const std::string&)> opener;
  return opener;
}
}  // namespace

void Open(const std::string& url) {
  if (url.empty()) return;
  if (Opener()) {
    Opener()(url);
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) engine::LogWarning("could not open " + url + ": " + SDL_GetError());
}

// Passing an empty function brings back the SDL path.
void SetOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

}  // namespace web_pages
