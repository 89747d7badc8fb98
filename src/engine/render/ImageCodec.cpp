/*
 * Writes RGBA8 images as PNG or JPEG bytes through stb and reads such bytes back into images or
 * textures through SDL_image. Decoding always passes through DecodeImage, which runs CheckPicture
 * before the decoder gets the bytes; both texture functions build on it. Failures come back as
 * empty bytes, an empty optional or a null texture, not as exceptions of this code.
 */
#include "engine/render/ImageCodec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

// The stb implementations live in the system's libstb: declarations only here.
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/render/PictureCheck.h"

namespace engine {

namespace {
// stb may hand over one picture in many pieces, so each goes on the end of the vector that context
// points to.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool Valid(const Image& image) {
  // The cast comes first so that the product is taken in size_t: 50000 by 50000 pixels would
  // already overflow an int.
  return !image.empty() && image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!Valid(image)) return out;
  // Pieces appended before a failure are dropped, so a caller never takes half a file for a
  // picture. The last argument is the row stride: rows are packed without padding.
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    out.clear();
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
  std::vector<std::uint8_t> out;
  if (!Valid(image)) return out;
  quality = std::clamp(quality, 1, 100);
  // JPEG has no alpha: hand stb RGB.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  for (std::size_t i = 0, n = static_cast<std::size_t>(image.width) * image.height; i < n; ++i) {
    rgb[i * 3 + 0] = image.rgba[i * 4 + 0];
    rgb[i * 3 + 1] = image.rgba[i * 4 + 1];
    rgb[i * 3 + 2] = image.rgba[i * 4 + 2];
  }
  // A quarter byte per pixel is only a first guess at the encoded size; the vector grows if it
  // needs more.
  out.reserve(static_cast<std::size_t>(image.width) * image.height / 4);
  if (!stbi_write_jpg_to_func(Append, &out, image.width, image.height, 3, rgb.data(), quality)) out.clear();
  return out;
}

// Decoding goes to SDL_image (libpng and libjpeg underneath), which stand up to hostile
// files; stb is used for writing and for reading headers only.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
  PictureHeader header;
  if (!CheckPicture(bytes, &header, error)) return std::nullopt;
  static std::once_flag once;
  // Decoding may start on several threads at once, and call_once makes the others wait until the
  // decoders are set up.
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
  auto fail = [error](const std::string& why) -> std::optional<Image> {
    if (error) *error = why;
    return std::nullopt;
  };
  // This reads the caller's bytes in place without a copy, so they must stay alive until the load
  // below is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(SDL_GetError());
  // The 1 hands rw to SDL_image, which closes it on failure as well; closing it here too would
  // free it twice.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.format == PictureFormat::Png ? "PNG" : "JPG");
  if (!loaded) {
    const char* why = IMG_GetError();
    return fail(why && *why ? why : "not a picture");
  }
  Image img;
  img.width = loaded->w;
  img.height = loaded->h;
  if (img.width != header.width || img.height != header.height) {  // not what the header promised
    SDL_FreeSurface(loaded);
    return fail("the picture's size differs from its header");
  }
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  img.rgba.resize(row * img.height);
  // Straight into the image's pixels where the format allows (no palette, no colour key),
  // so a large picture is not held three times over while it is decoded.
  const bool direct = !SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded);
  SDL_LockSurface(loaded);
  const bool converted =
      direct && SDL_ConvertPixels(img.width, img.height, loaded->format->format, loaded->pixels, loaded->pitch,
                                  SDL_PIXELFORMAT_ABGR8888, img.rgba.data(), static_cast<int>(row)) == 0;
  SDL_UnlockSurface(loaded);
  if (!converted) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // R, G, B, A bytes
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(SDL_GetError());
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may be larger than the packed row of the
    // image.
    for (int y = 0; y < img.height; ++y)
      std::memcpy(img.rgba.data() + row * y, static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
  }
  SDL_FreeSurface(loaded);
  return img;
}

std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
  auto img = DecodeImage(bytes, error);
  if (!img) return nullptr;
  return std::make_shared<Texture>(img->width, img->height, std::move(img->rgba), std::move(name));
}

std::shared_ptr<Texture> DecodeTextureKeepingBytes(std::span<const std::uint8_t> bytes, std::string name,
                                                   std::string* error) {
  auto img = DecodeImage(bytes, error);  // bytes that are no picture give none
  if (!img) return nullptr;
  // The caller's span may be gone when the texture asks for its pixels, so the bytes are copied.
  // The pointer is shared, so copies of the callback do not copy the bytes again.
  auto kept = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  const int w = img->width, h = img->height;
  // Frees the decoded pixels now; only the size, read just before, is still needed.
  img.reset();
  return Texture::Deferred(w, h, name, [kept, name, w, h] {
    auto again = DecodeImage(*kept);
    // The texture was announced as w by h, so pixels of another size are refused and an empty
    // vector is returned.
    if (!again || again->width != w || again->height != h) {
      LogError("picture '" + name + "' could not be decoded again");
      return std::vector<std::uint8_t>{};
    }
    return std::move(again->rgba);
  });
}

}  // namespace engine
