#pragma once
// Picture files made to hurt a decoder, built in memory for the tests: each stands for
// a file someone could leave in the data folder under a progress picture's name.
#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

struct HostilePicture {
  const char* what;
  Bytes bytes;
};

inline void Put32(Bytes& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

inline void PngChunk(Bytes& out, const char* type, const Bytes& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A complete, valid PNG of width x height black pixels (1-bit grey, stored deflate
// blocks), so only its declared size can tell it apart from a good picture.
inline Bytes BlankPng(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});  // bit depth 1, grey, deflate, no filter, no interlace
  PngChunk(out, "IHDR", ihdr);
  const std::size_t row = 1 + (width + 7) / 8;
  const std::size_t raw = row * height;  // all zero: filter byte 0 and black pixels
  Bytes z = {0x78, 0x01};
  std::uint32_t a = 1, b = 0;  // Adler-32 of zeros: a stays 1
  for (std::size_t left = raw; left > 0;) {
    const std::size_t n = left > 65535 ? 65535 : left;
    left -= n;
    z.push_back(left == 0 ? 1 : 0);
    z.push_back(static_cast<std::uint8_t>(n));
    z.push_back(static_cast<std::uint8_t>(n >> 8));
    z.push_back(static_cast<std::uint8_t>(~n));
    z.push_back(static_cast<std::uint8_t>(~n >> 8));
    z.insert(z.end(), n, 0);
    b = static_cast<std::uint32_t>((b + static_cast<std::uint64_t>(a) * n) % 65521);
  }
  Put32(z, (b << 16) | a);
  PngChunk(out, "IDAT", z);
  PngChunk(out, "IEND", {});
  return out;
}

// Only the signature and the header chunk of a PNG: what a size check reads.
inline Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  PngChunk(out, "IHDR", ihdr);
  return out;
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A Radiance HDR picture whose first run-length count is zero: a decoder that trusts it
// never leaves the scanline. 122 bytes, as found in a data folder.
inline Bytes HdrZeroRun() {
  Bytes b = Text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8 +X 8\n");
  b.insert(b.end(), {0x02, 0x02, 0x00, 0x08});
  b.resize(122, 0);
  return b;
}

// A 16-bit binary PPM whose pixel data stops short of what the header declares.
inline Bytes Ppm16Short() {
  Bytes b = Text("P6\n64 64\n65535\n");
  b.resize(b.size() + 40, 0x7F);
  return b;
}

// A GIF whose screen and image declare 20560 x 20560 pixels.
inline Bytes GifHuge() {
  Bytes b = Text("GIF89a");
  b.insert(b.end(), {0x50, 0x50, 0x50, 0x50, 0x80, 0, 0});  // screen, global colour table of 2
  b.insert(b.end(), {0, 0, 0, 255, 255, 255});
  b.insert(b.end(), {0x2C, 0, 0, 0, 0, 0x50, 0x50, 0x50, 0x50, 0});  // image descriptor
  b.insert(b.end(), {0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
  return b;
}

inline std::vector<HostilePicture> HostilePictures() {
  return {
      {"HDR header with a zero run", HdrZeroRun()},
      {"16-bit PPM cut short", Ppm16Short()},
      {"GIF declaring 20560x20560", GifHuge()},
      {"valid PNG of 10000x10000", BlankPng(10000, 10000)},
  };
}

}  // namespace test_support
