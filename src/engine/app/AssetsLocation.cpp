/*
 * LocateAssets gathers the places to look from the environment, SDL and build-time macros, and
 * FindAssets tests the folders that AssetsCandidates lists for them. The first folder holding the
 * marker becomes the root of Resources. When the search fails, the root is left as it was and the
 * caller gets false.
 */
#include "engine/app/AssetsLocation.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#ifndef BLOTBALL_ASSETS_DIR
#define BLOTBALL_ASSETS_DIR "assets"
#endif
// Where an install puts the assets, seen from the folder of the program.
#ifndef BLOTBALL_INSTALL_ASSETS_REL
#define BLOTBALL_INSTALL_ASSETS_REL "../share/blotball"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string Normal(const fs::path& p) {
  // Normalising can leave a slash at the end ("a/b/.." becomes "a/"), so it is cut off to let
  // equal folders compare equal as text. The size check keeps a lone "/" whole.
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

std::vector<std::string> AssetsCandidates(const AssetsSearch& s) {
  std::vector<std::string> out;
  // A folder named by the player is the only place: never silently swap it for another.
  if (!s.envDir.empty()) return {Normal(s.envDir)};
  // A program in /opt/x/bin/ with "../share/blotball" gives /opt/x/share/blotball.
  if (!s.programDir.empty() && !s.installedRel.empty()) out.push_back(Normal(fs::path(s.programDir) / s.installedRel));
  if (!s.buildDir.empty()) {
    const std::string build = Normal(s.buildDir);
    if (out.empty() || out.front() != build) out.push_back(build);
  }
  return out;
}

std::optional<std::string> FindAssets(const AssetsSearch& s) {
  const auto places = AssetsCandidates(s);
  for (const std::string& dir : places) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as a miss instead of throwing.
    if (fs::is_regular_file(fs::path(dir) / s.marker, ec)) return dir;
  }
  std::string line = "blotball: cannot find the game's assets (" + s.marker + "); looked in ";
  for (std::size_t i = 0; i < places.size(); ++i) line += (i ? ", " : "") + places[i];
  if (places.empty()) line += "no place";
  LogError(line);
  return std::nullopt;
}

bool LocateAssets(const std::string& marker) {
  AssetsSearch s;
  if (const char* env = std::getenv("BLOTBALL_ASSETS_DIR"); env && *env) s.envDir = env;
  // SDL hands over ownership of this string, so it is copied before being freed. Null leaves
  // programDir empty, which drops the installed place.
  if (char* base = SDL_GetBasePath()) {
    s.programDir = base;
    SDL_free(base);
  }
  s.installedRel = BLOTBALL_INSTALL_ASSETS_REL;
  s.buildDir = BLOTBALL_ASSETS_DIR;
  s.marker = marker;
  const auto dir = FindAssets(s);
  if (!dir) return false;
  Resources::Get().SetRoot(*dir);
  return true;
}

}  // namespace engine
