#pragma once
// Pictures in memory and their file forms: RGBA8 images encoded as PNG or JPEG, and
// PNG or JPEG bytes decoded back (the format is told by the content, not the name).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// RGBA8, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Encoded bytes; empty on failure (an empty image, or the encoder refused).
std::vector<std::uint8_t> EncodePng(const Image& image);
// quality 1..100 (clamped); alpha is dropped.
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality = 90);

// Decodes PNG or JPEG into RGBA8, after CheckPicture has passed the bytes (format and
// declared size). Nothing, with the reason in *error when given, for bytes that are not
// such a picture.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// The same into a texture; null on failure.
std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string name = {},
                                       std::string* error = nullptr);
// The same, for a picture the game only draws: the texture keeps a copy of the encoded
// bytes instead of its pixels and decodes them when they are drawn or read, letting
// them go again once the GPU has them.
std::shared_ptr<Texture> DecodeTextureKeepingBytes(std::span<const std::uint8_t> bytes, std::string name = {},
                                                   std::string* error = nullptr);

}  // namespace engine
