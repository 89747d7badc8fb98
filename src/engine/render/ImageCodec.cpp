#include "engine/render/ImageCodec.h"

#include <algorithm>
#include <climits>

// The stb implementations live in the system's libstb: declarations only here.
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/render/PictureCheck.h"

namespace engine {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool Valid(const Image& image) {
  return !image.empty() && image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4;
}
}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out;
  if (!Valid(image)) return out;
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
  out.reserve(static_cast<std::size_t>(image.width) * image.height / 4);
  if (!stbi_write_jpg_to_func(Append, &out, image.width, image.height, 3, rgb.data(), quality)) out.clear();
  return out;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
  PictureHeader header;
  if (!CheckPicture(bytes, &header, error)) return std::nullopt;
  int w = 0, h = 0, comp = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &comp, 4);
  if (data && (w != header.width || h != header.height)) {  // not what the header promised
    stbi_image_free(data);
    if (error) *error = "the picture's size differs from its header";
    return std::nullopt;
  }
  if (!data) {
    if (error) {
      const char* why = stbi_failure_reason();
      *error = why ? why : "not a picture";
    }
    return std::nullopt;
  }
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string name, std::string* error) {
  auto img = DecodeImage(bytes, error);
  if (!img) return nullptr;
  return std::make_shared<Texture>(img->width, img->height, std::move(img->rgba), std::move(name));
}

}  // namespace engine
