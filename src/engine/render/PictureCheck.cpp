#include "engine/render/PictureCheck.h"

#include <climits>
#include <cstring>

// Declarations only; the implementation is the system's libstb.
#include <stb_image.h>

namespace engine {
namespace {

constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegMagic[] = {0xFF, 0xD8, 0xFF};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

bool Refuse(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

bool CheckPicture(std::span<const std::uint8_t> bytes, PictureHeader* header, std::string* error) {
  if (bytes.empty()) return Refuse(error, "no data");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Refuse(error, "too large");
  PictureHeader h;
  if (StartsWith(bytes, kPngMagic)) h.format = PictureFormat::Png;
  else if (StartsWith(bytes, kJpegMagic)) h.format = PictureFormat::Jpeg;
  else return Refuse(error, "not a PNG or JPEG picture");
  int comp = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &h.width, &h.height, &comp)) {
    const char* why = stbi_failure_reason();
    return Refuse(error, std::string(h.format == PictureFormat::Png ? "PNG" : "JPEG") + " header unreadable" +
                             (why ? std::string(" (") + why + ")" : std::string()));
  }
  if (h.width <= 0 || h.height <= 0) return Refuse(error, "the picture declares no pixels");
  if (h.width > kMaxPictureSide || h.height > kMaxPictureSide)
    return Refuse(error, "the picture declares " + std::to_string(h.width) + "x" + std::to_string(h.height) +
                             " pixels, more than " + std::to_string(kMaxPictureSide) + " a side");
  if (header) *header = h;
  return true;
}

}  // namespace engine
