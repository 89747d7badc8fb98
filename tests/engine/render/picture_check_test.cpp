// Pictures are checked before they are decoded: only PNG and JPEG, at most 4096 pixels
// a side as declared, whatever the bytes claim to be.
#include "engine/render/PictureCheck.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"

#include "engine/render/ImageCodec.h"
#include "support/HostilePictures.h"

namespace engine {
namespace {

using test_support::Bytes;

Image Solid(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  // Width is widened before multiplying, so the byte count is computed in size_t rather than int.
  // Alpha is 200 as well.
  img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
  return img;
}

// Both entry points must refuse: CheckPicture with a reason, and DecodeImage by itself, for
// callers that skip the check. The header argument may be null when only the verdict matters.
TEST(PictureCheck, HostileFilesAreRefusedBeforeDecoding) {
  for (const auto& hostile : test_support::HostilePictures()) {
    std::string why;
    EXPECT_FALSE(CheckPicture(hostile.bytes, nullptr, &why)) << hostile.what;
    EXPECT_FALSE(why.empty()) << hostile.what;
    EXPECT_FALSE(DecodeImage(hostile.bytes, &why)) << hostile.what;
  }
}

// The limit is inclusive and applies to each side separately: 4096 by 4096 passes, while 4097 by
// 16 fails despite having far fewer pixels. Zero is refused too, and 0x7FFFFFFF is the largest
// value a signed 32-bit int can hold.
TEST(PictureCheck, TheDeclaredSizeIsCheckedAtTheLimit) {
  struct Case {
    std::uint32_t w, h;
    bool ok;
  };
  for (const Case& c : std::vector<Case>{{4096, 4096, true},
                                         {4097, 16, false},
                                         {16, 4097, false},
                                         {1, 1, true},
                                         {0, 16, false},
                                         {0x7FFFFFFF, 1, false}}) {
    const Bytes png = test_support::PngHeaderOnly(c.w, c.h);
    PictureHeader header;
    std::string why;
    EXPECT_EQ(CheckPicture(png, &header, &why), c.ok) << c.w << "x" << c.h << ": " << why;
    // The header is compared only after acceptance; nothing here relies on its contents after a
    // refusal.
    if (c.ok) {
      EXPECT_EQ(header.width, static_cast<int>(c.w));
      EXPECT_EQ(header.height, static_cast<int>(c.h));
    }
  }
}

// JPEG headers are walked marker by marker up to the frame that gives the size.
TEST(PictureCheck, JpegMarkersAreWalkedWithinTheBytes) {
  // Builds a baseline frame segment for one component. Its length field, 0x000B, counts its own
  // two bytes and the nine after them. Height comes before width, high byte first: 640 by 480
  // gives 01 E0 for the height, then 02 80 for the width.
  auto frame = [](std::uint16_t w, std::uint16_t h) {
    return Bytes{
        0xFF, 0xC0, 0x00, 0x0B, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8), std::uint8_t(w),
        1,    1,    0x11, 0};
  };
  auto cat = [](std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // The app segment's length of 4 covers the length field itself plus the two letters. JPEG allows
  // extra 0xFF bytes before a marker, so the walk must skip them rather than read them as a marker
  // code.
  const Bytes soi{0xFF, 0xD8}, app0{0xFF, 0xE0, 0x00, 0x04, 'J', 'F'}, fill{0xFF, 0xFF};
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
    int w, h;
  };
  // The refused cases pin down where the walk must stop. A declared length of 0xFFF0 is 65520
  // bytes with only three present, and a length of 1 cannot even cover its own two bytes. Where a
  // good 8 by 8 frame follows a bad length or an early scan, it must not rescue the file.
  const std::vector<Case> cases{
      {"frame after an app segment", cat({soi, app0, frame(640, 480)}), true, 640, 480},
      {"fill bytes before the frame", cat({soi, fill, frame(16, 9)}), true, 16, 9},
      {"progressive frame", cat({soi, Bytes{0xFF, 0xC2, 0x00, 0x0B, 8, 0, 9, 0, 16, 1, 1, 0x11, 0}}), true, 16, 9},
      {"frame wider than the limit", cat({soi, frame(4097, 10)}), false, 0, 0},
      {"frame of no rows", cat({soi, frame(10, 0)}), false, 0, 0},
      {"a segment longer than the file", cat({soi, Bytes{0xFF, 0xE1, 0xFF, 0xF0, 1, 2, 3}}), false, 0, 0},
      {"a segment length under two", cat({soi, Bytes{0xFF, 0xE1, 0x00, 0x01}, frame(8, 8)}), false, 0, 0},
      {"scan data before any frame", cat({soi, Bytes{0xFF, 0xDA, 0x00, 0x02}, frame(8, 8)}), false, 0, 0},
      {"a frame cut short", cat({soi, Bytes{0xFF, 0xC0, 0x00, 0x0B, 8, 0}}), false, 0, 0},
      {"garbage after the marker", cat({soi, Bytes{0x12, 0x34}}), false, 0, 0},
  };
  for (const Case& c : cases) {
    PictureHeader header;
    std::string why;
    EXPECT_EQ(CheckPicture(c.bytes, &header, &why), c.ok) << c.what << ": " << why;
    if (c.ok) {
      EXPECT_EQ(header.format, PictureFormat::Jpeg) << c.what;
      EXPECT_EQ(header.width, c.w) << c.what;
      EXPECT_EQ(header.height, c.h) << c.what;
    }
  }
}

// Only bytes are passed in, so the format has to come from the content. Just the size is compared
// after decoding, because JPEG does not keep pixel values exactly.
TEST(PictureCheck, PngAndJpegPassAndDecodeWhateverTheirName) {
  const Image img = Solid(40, 30);
  struct Case {
    const char* what;
    Bytes bytes;
    PictureFormat format;
  };
  for (const Case& c : std::vector<Case>{{"png", EncodePng(img), PictureFormat::Png},
                                         {"jpeg", EncodeJpeg(img, 90), PictureFormat::Jpeg}}) {
    PictureHeader header;
    ASSERT_TRUE(CheckPicture(c.bytes, &header)) << c.what;
    EXPECT_EQ(header.format, c.format) << c.what;
    auto decoded = DecodeImage(c.bytes);
    ASSERT_TRUE(decoded) << c.what;
    EXPECT_EQ(decoded->width, 40);
    EXPECT_EQ(decoded->height, 30);
  }
}

TEST(PictureCheck, OtherFormatsAndBrokenHeadersAreRefused) {
  Bytes bmp = test_support::Text("BM");
  bmp.resize(80, 0);
  Bytes cut = EncodePng(Solid(8, 8));
  // Twenty bytes hold the 8-byte signature, the chunk's length and type at 4 bytes each, and the
  // width; the height is missing.
  cut.resize(20);  // the magic bytes and half a header
  Bytes jpegMagicOnly = {0xFF, 0xD8, 0xFF};
  // Empty input is among the cases and must also be refused with a reason.
  for (const Bytes& b : {bmp, cut, jpegMagicOnly, Bytes{}}) {
    std::string why;
    EXPECT_FALSE(CheckPicture(b, nullptr, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Inputs that once broke a decoder under the fuzzer: each decodes or is refused.
TEST(PictureCheck, FuzzFindingsDecodeOrAreRefused) {
  const std::filesystem::path dir = std::filesystem::path(BLOTBALL_ASSETS_DIR) / "../tests/fixtures/fuzz/picture";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    auto bytes = files::ReadBytes(entry.path().string());
    ASSERT_TRUE(bytes) << entry.path();
    std::string why;
    auto image = DecodeImage(*bytes, &why);
    // Either outcome is accepted, but a decoded picture must own exactly four bytes per pixel of
    // its stated size, and a refusal must say why.
    if (image) EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    else EXPECT_FALSE(why.empty()) << entry.path();
    ++seen;
  }
  // An empty directory would otherwise pass without checking a single file.
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace engine
