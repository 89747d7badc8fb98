#pragma once
// The gate every picture passes before it is decoded: only PNG and JPEG, told by their
// first bytes, and at most kMaxPictureSide pixels a side as the file's header declares
// it (read here, not by a decoder). Anything else is refused before the decoder sees a
// byte, so a hostile file cannot make the decoder loop, read past its input or allocate
// gigabytes.
#include <cstdint>
#include <span>
#include <string>

namespace engine {

constexpr int kMaxPictureSide = 4096;

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// True with the header when the bytes may be decoded; false with the reason in *error.
bool CheckPicture(std::span<const std::uint8_t> bytes, PictureHeader* header = nullptr, std::string* error = nullptr);

}  // namespace engine
