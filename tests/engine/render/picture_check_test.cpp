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
  img.rgba.assign(static_cast<std::size_t>(w) * h * 4, 200);
  return img;
}

TEST(PictureCheck, HostileFilesAreRefusedBeforeDecoding) {
  for (const auto& hostile : test_support::HostilePictures()) {
    std::string why;
    EXPECT_FALSE(CheckPicture(hostile.bytes, nullptr, &why)) << hostile.what;
    EXPECT_FALSE(why.empty()) << hostile.what;
    EXPECT_FALSE(DecodeImage(hostile.bytes, &why)) << hostile.what;
  }
}

TEST(PictureCheck, TheDeclaredSizeIsCheckedAtTheLimit) {
  struct Case { std::uint32_t w, h; bool ok; };
  for (const Case& c : std::vector<Case>{{4096, 4096, true}, {4097, 16, false}, {16, 4097, false}, {1, 1, true},
                                         {0, 16, false}, {0x7FFFFFFF, 1, false}}) {
    const Bytes png = test_support::PngHeaderOnly(c.w, c.h);
    PictureHeader header;
    std::string why;
    EXPECT_EQ(CheckPicture(png, &header, &why), c.ok) << c.w << "x" << c.h << ": " << why;
    if (c.ok) {
      EXPECT_EQ(header.width, static_cast<int>(c.w));
      EXPECT_EQ(header.height, static_cast<int>(c.h));
    }
  }
}

TEST(PictureCheck, PngAndJpegPassAndDecodeWhateverTheirName) {
  const Image img = Solid(40, 30);
  struct Case { const char* what; Bytes bytes; PictureFormat format; };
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
  cut.resize(20);  // the magic bytes and half a header
  Bytes jpegMagicOnly = {0xFF, 0xD8, 0xFF};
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
    if (image) EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    else EXPECT_FALSE(why.empty()) << entry.path();
    ++seen;
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace engine
