// Pictures of the table: capture, encode, decode.
#include "render_fixture.h"

#include "engine/render/Capture.h"
#include "engine/render/ImageCodec.h"

using namespace rendertest;

namespace {

// Row by row, four bytes to a pixel, with no range check, so x and y must lie inside the image.
Rgba ImagePixel(const engine::Image& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]};
}

class CaptureTest : public RenderFixture {
 protected:
  // Left half red, right half green, a blue band across the top; grey background.
  void SetUp() override {
    // Has to come first, since it sets up the camera and world that the following lines use.
    RenderFixture::SetUp();
    camera->backgroundColor = engine::Color::FromBytes(128, 128, 128);
    auto* left = AddSprite("left", 1, kRed, {-2.5f, 0});
    // Stretches the one-unit sprite to 5 by 10, so it covers x from -5 to 0; the right one covers
    // the other half.
    left->node()->SetLocalScale({5, 10, 1});
    auto* right = AddSprite("right", 1, kGreen, {2.5f, 0});
    right->node()->SetLocalScale({5, 10, 1});
    // The last argument puts the band in front of the two halves it overlaps.
    auto* top = AddSprite("top", 1, kBlue, {0, 4.5f}, 1);
    top->node()->SetLocalScale({10, 1, 1});
  }
  // Samples at fractions of the size, so it works for any resolution. For a height of 768 the top
  // sample is row 15, well within the band, which is one tenth of the height or about 77 rows.
  void ExpectScene(const engine::Image& img, int tol) {
    const int w = img.width, h = img.height;
    EXPECT_TRUE(Near(ImagePixel(img, w / 4, h / 2), kRed, tol)) << Str(ImagePixel(img, w / 4, h / 2));
    EXPECT_TRUE(Near(ImagePixel(img, 3 * w / 4, h / 2), kGreen, tol)) << Str(ImagePixel(img, 3 * w / 4, h / 2));
    EXPECT_TRUE(Near(ImagePixel(img, w / 2, h / 50), kBlue, tol)) << Str(ImagePixel(img, w / 2, h / 50));
  }
};

TEST_F(CaptureTest, CaptureHasTheRequestedSizeAndLeavesTheFrameAlone) {
  auto img = engine::CaptureCamera(*renderer, *world, *camera, 64, 48);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 64);
  EXPECT_EQ(img->height, 48);
  // 64 × 48 shows more width than the 10 × 10 table: grey at the far left.
  EXPECT_TRUE(Near(ImagePixel(*img, 1, 24), {128, 128, 128, 255}));
  // 48 rows for 10 units make 4.8 pixels per unit, so the table covers columns 8 to 56. Column 20
  // is in its red half, column 1 beside it.
  EXPECT_TRUE(Near(ImagePixel(*img, 20, 24), kRed));
  EXPECT_EQ(renderer->width(), 100);  // back on the frame's own target
  // Capturing in another shape must not leave the camera's own size changed.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
}

TEST_F(CaptureTest, PngRoundTripIsExact) {
  auto img = engine::CaptureCamera(*renderer, *world, *camera, 40, 40);
  ASSERT_TRUE(img);
  const auto png = engine::EncodePng(*img);
  ASSERT_GT(png.size(), 8u);
  // A PNG begins with a fixed signature whose second byte is the letter P.
  EXPECT_EQ(png[1], 'P');
  auto back = engine::DecodeImage(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 40);
  EXPECT_EQ(back->height, 40);
  // PNG is lossless, so every byte has to match.
  EXPECT_EQ(back->rgba, img->rgba);
}

TEST_F(CaptureTest, JpegRoundTripKeepsSizeAndColours) {
  // A 1080 × 1920 screen's progress picture: 432 × 768.
  const int w = engine::WidthForHeight(1080, 1920, 768);
  // 1080 * 768 / 1920 = 432.
  ASSERT_EQ(w, 432);
  auto img = engine::CaptureCamera(*renderer, *world, *camera, w, 768);
  ASSERT_TRUE(img);
  const auto jpg = engine::EncodeJpeg(*img, 90);
  ASSERT_GT(jpg.size(), 2u);
  // FF D8 is the marker that starts every JPEG stream.
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  auto back = engine::DecodeImage(jpg);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 432);
  EXPECT_EQ(back->height, 768);
  // JPEG is lossy, so the colours may be off by up to 24 here.
  ExpectScene(*back, 24);
  EXPECT_EQ(ImagePixel(*back, 10, 10).a, 255);  // JPEG has no alpha
}

TEST(ImageCodec, DecodesByContentNotName) {
  engine::Image img{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
  auto png = engine::EncodePng(img);
  auto tex = engine::DecodeTexture(png, "wood_1_progress.png");
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->width(), 2);
  // Byte 15 is the alpha of the fourth pixel, 3 * 4 + 3. The half-clear value must survive both
  // encoding and decoding.
  EXPECT_EQ(tex->pixels()[15], 128);
}

TEST(ImageCodec, GarbageFailsCleanly) {
  // Besides no data and plain nonsense, two cases start like real files, so recognising the format
  // is not enough to succeed.
  const std::vector<std::vector<std::uint8_t>> cases = {
      {},
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13},  // a PNG cut short
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'},       // a JPEG cut short
  };
  for (const auto& bytes : cases) {
    std::string why;
    EXPECT_FALSE(engine::DecodeImage(bytes, &why)) << bytes.size();
    // A failure must also give a reason.
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(engine::DecodeTexture(bytes), nullptr);
  }
}

TEST(ImageCodec, EmptyOrShortImagesDoNotEncode) {
  EXPECT_TRUE(engine::EncodePng({}).empty());
  EXPECT_TRUE(engine::EncodeJpeg({}).empty());
  // A 4 by 4 image needs 64 bytes and this one has 10, so the encoders must compare the data with
  // the size before reading it.
  engine::Image shortData{4, 4, std::vector<std::uint8_t>(10)};
  EXPECT_TRUE(engine::EncodePng(shortData).empty());
  EXPECT_TRUE(engine::EncodeJpeg(shortData, 90).empty());
}

TEST(ImageCodec, PictureWidthForScreens) {
  EXPECT_EQ(engine::WidthForHeight(1080, 1920, 768), 432);
  // 1440 * 768 / 2960 is about 373.6, and the fraction is dropped, not rounded up.
  EXPECT_EQ(engine::WidthForHeight(1440, 2960, 768), 373);
  EXPECT_EQ(engine::WidthForHeight(1080, 1920, 512), 288);
  // A screen without width gives a width of 0.
  EXPECT_EQ(engine::WidthForHeight(0, 1920, 512), 0);
}

}  // namespace
