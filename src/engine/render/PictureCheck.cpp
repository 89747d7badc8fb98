/*
 * Reads the width and height straight out of a PNG or JPEG header, without decompressing any
 * pixels. CheckPicture picks the format by the leading bytes, lets PngSize or JpegSize fetch the
 * declared size, then applies the limits. Both readers compare against the byte count before they
 * read, and the caller's header is written only once the checks have passed.
 */
#include "engine/render/PictureCheck.h"

#include <climits>
#include <cstring>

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

// Both formats store numbers high byte first: 0x02 0x80 gives 640. The caller makes sure the bytes
// exist.
std::uint32_t Be16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }

// The size in the header chunk, which must come first.
bool PngSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  // Signature, chunk length and type, and the 13 data bytes: 29 in all, so the reads below, which
  // end at byte 24, stay inside.
  if (b.size() < 8 + 8 + 13) return false;
  const std::uint8_t* chunk = b.data() + 8;
  if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  w = Be32(chunk + 8);
  h = Be32(chunk + 12);
  return true;
}

// Walks the markers up to the first start-of-frame and reads its size. The file's own
// lengths are trusted only as far as they stay inside the bytes.
bool JpegSize(std::span<const std::uint8_t> b, std::uint32_t& w, std::uint32_t& h) {
  std::size_t i = 2;  // after the start-of-image marker
  while (i + 1 < b.size()) {
    if (b[i] != 0xFF) return false;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;    // no length
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;  // image data before a frame
    if (i + 2 > b.size()) return false;
    const std::size_t length = Be16(b.data() + i);
    // The length includes its own two bytes, so less than 2 cannot be right; the second test keeps
    // the whole segment inside the data.
    if (length < 2 || i + length > b.size()) return false;
    // C4, C8 and CC lie in the same range but start no frame (C4 holds Huffman tables).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Length (2), precision (1), height (2), width (2) and component count (1) make 8; the
      // height comes before the width.
      if (length < 8) return false;
      h = Be16(b.data() + i + 3);
      w = Be16(b.data() + i + 5);
      return true;
    }
    i += length;
  }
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
  std::uint32_t w = 0, hgt = 0;
  const bool png = h.format == PictureFormat::Png;
  if (!(png ? PngSize(bytes, w, hgt) : JpegSize(bytes, w, hgt)))
    return Refuse(error, std::string(png ? "PNG" : "JPEG") + " header unreadable");
  // Compared while still unsigned: 0xFFFFFFFF cast to int first would be -1 and pass this test.
  if (w > kMaxPictureSide || hgt > kMaxPictureSide)
    return Refuse(error, "the picture declares " + std::to_string(w) + "x" + std::to_string(hgt) +
                             " pixels, more than " + std::to_string(kMaxPictureSide) + " a side");
  h.width = static_cast<int>(w);
  h.height = static_cast<int>(hgt);
  if (h.width <= 0 || h.height <= 0) return Refuse(error, "the picture declares no pixels");
  if (header) *header = h;
  return true;
}

}  // namespace engine
