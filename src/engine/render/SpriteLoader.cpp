#include "engine/render/SpriteLoader.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Sandbox.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/PictureCheck.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Applies a sidecar's settings; problems are reported against the file and skipped.
void ApplySettings(Sprite& s, const std::string& path, const std::string& entry) {
  auto text = files::ReadText(path);
  if (!text) return;
  // With exceptions turned off, malformed JSON comes back as a discarded value instead of a throw.
  // The next test catches that as well as valid JSON of another kind, such as an array.
  nlohmann::json all = nlohmann::json::parse(*text, nullptr, false);
  if (all.is_discarded() || !all.is_object()) {
    LogError("Sprite settings '" + path + "': not a JSON object; using defaults");
    return;
  }
  // Having no entry is normal, so the sprite keeps its defaults without a log line.
  if (!all.contains(entry)) return;
  const nlohmann::json& j = all[entry];
  auto bad = [&](const std::string& what) {
    LogError("Sprite settings '" + path + "', \"" + entry + "\": " + what + "; ignored");
  };
  if (!j.is_object()) {
    bad("not an object");
    return;
  }
  // Each key is checked on its own: a bad pivot is logged and skipped while a good pixelsPerUnit
  // beside it still applies.
  if (j.contains("pivot")) {
    const auto& p = j["pivot"];
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      s.pivot = {p[0].get<float>(), p[1].get<float>()};
    else bad("\"pivot\" must be [x, y]");
  }
  if (j.contains("pixelsPerUnit")) {
    const auto& p = j["pixelsPerUnit"];
    // Sizes are found by dividing by this value, so zero and below are refused.
    if (p.is_number() && p.get<float>() > 0) s.pixelsPerUnit = p.get<float>();
    else bad("\"pixelsPerUnit\" must be a positive number");
  }
  if (j.contains("rect")) {
    const auto& r = j["rect"];
    // Without a texture both limits are 0, which makes the bounds test below refuse any rect.
    const int tw = s.texture ? s.texture->width() : 0, th = s.texture ? s.texture->height() : 0;
    if (r.is_array() && r.size() == 4 && r[0].is_number_integer() && r[1].is_number_integer() &&
        r[2].is_number_integer() && r[3].is_number_integer()) {
      PixelRect pr{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
      // In a 64 x 64 picture [32, 0, 32, 64] passes, as 32 + 32 just reaches the edge; [40, 0, 32,
      // 64] would reach 72, so the sprite keeps its earlier rect.
      if (pr.x >= 0 && pr.y >= 0 && pr.w > 0 && pr.h > 0 && pr.x + pr.w <= tw && pr.y + pr.h <= th) s.rect = pr;
      else bad("\"rect\" lies outside the picture");
    } else {
      bad("\"rect\" must be [x, y, w, h] in whole pixels");
    }
  }
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteFile(const std::string& imagePath, const std::string& settingsPath,
                                       const std::string& entry, const std::string& name) {
  // A picture's pixels live on the GPU only: they are decoded from the file when first
  // drawn (or read), let go once uploaded and decoded again if read later. Tiny ones
  // (icons' details, masks of a few texels) are not worth a second decode.
  constexpr int kLargeTexels = 64 * 64;
  auto fromFile = [imagePath](int w, int h) {
    return [imagePath, w, h] {
      auto again = files::ReadBytes(imagePath);
      auto t = again ? DecodeImage(*again) : std::nullopt;
      if (!t || t->width != w || t->height != h) {
        LogError("Sprite: '" + imagePath + "' could not be read again");
        return std::vector<std::uint8_t>{};
      }
      return std::move(t->rgba);
    };
  };
  auto tex = TakePrefetchedPicture(imagePath, name);
  if (tex && tex->width() * tex->height() >= kLargeTexels) {
    // Decoded ahead already: uploaded at once where there is a renderer, so its pixels
    // go before the next picture's come.
    tex->KeepPixelsOnlyWhileNeeded(fromFile(tex->width(), tex->height()));
    if (!InSandbox())
      if (SDL_Renderer* r = Renderer::OnlyLive()) tex->ForRenderer(r);
  }
  if (!tex) {
    auto bytes = files::ReadBytes(imagePath);
    if (!bytes) return nullptr;  // a read failure other than a missing file is logged by ReadBytes
    std::string why;
    PictureHeader header;
    if (CheckPicture(*bytes, &header, &why) && header.width * header.height >= kLargeTexels) {
      tex = Texture::Deferred(header.width, header.height, name, fromFile(header.width, header.height));
    } else {
      tex = DecodeTexture(*bytes, name, &why);
      if (!tex) {
        LogError("Sprite '" + name + "': '" + imagePath + "' is not a picture (" + why + ")");
        return nullptr;
      }
    }
  }
  auto sprite = Sprite::Whole(std::move(tex));
  sprite->name = name;
  if (!settingsPath.empty()) ApplySettings(*sprite, settingsPath, entry);
  return sprite;
}

std::shared_ptr<Sprite> LoadSpriteResource(Resources& resources, const std::string& path) {
  auto file = resources.FindFile(path, {".png", ".jpg", ".jpeg"});
  if (!file) return nullptr;  // the resources report the miss
  // For "balls/ball" the slash is at index 5, giving folder "balls" and entry "ball"; a path
  // without a slash is its own entry.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string entry = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string settings = files::Join(files::Join(resources.root(), folder), ".sprites.json");
  // An empty path makes LoadSpriteFile skip the settings step.
  if (!files::Exists(settings)) settings.clear();
  return LoadSpriteFile(*file, settings, entry, path);
}

void RegisterSpriteLoader(Resources& resources) {
  resources.RegisterLoader<Sprite>([](Resources& r, const std::string& path) { return LoadSpriteResource(r, path); });
  resources.RegisterLoader<Texture>([](Resources& r, const std::string& path) -> std::shared_ptr<Texture> {
    auto s = LoadSpriteResource(r, path);
    return s ? s->texture : nullptr;
  });
  // A picture only a left scene drew is read from its file again when wanted.
  resources.ReleaseWhenUnused<Sprite>();
  resources.ReleaseWhenUnused<Texture>();
}

void EnsureSpriteLoader() {
  // Threads that arrive during the first call wait for it to finish; later calls do nothing.
  static std::once_flag once;
  std::call_once(once, [] { RegisterSpriteLoader(Resources::Get()); });
}

}  // namespace engine
