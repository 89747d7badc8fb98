/*
 * Checks the vertices, indices and texture coordinates an image produces for filled, sliced and
 * aspect-preserving drawing. The fixture holds one 200 × 100 image centred on its canvas; each
 * test sets properties on it, builds a mesh and compares bounds, area or single vertices with
 * hand-worked values. Properties stay set between builds within a test, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "UITestWorld.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

class ImageMeshTest : public uitest::UITest {
 protected:
  ImageMeshTest() {
    canvas = MakeCanvas("canvas");
    image = MakeImage("image", canvas->node(), {0, 0}, {200, 100});  // rect -100..100 × -50..50
  }
  // Starts from an empty mesh on each call, so geometry from earlier settings can't slip into the
  // bounds or the area.
  UIMesh Mesh() {
    UIMesh m;
    image->PopulateMesh(m);
    return m;
  }
  // Covers every vertex, whether or not an index uses it. An empty mesh returns the starting value
  // 1e9, so a missing mesh fails the bounds checks.
  static Vec2 Min(const UIMesh& m) {
    Vec2 v(1e9f);
    for (auto& x : m.vertices) v = glm::min(v, x.position);
    return v;
  }
  static Vec2 Max(const UIMesh& m) {
    Vec2 v(-1e9f);
    for (auto& x : m.vertices) v = glm::max(v, x.position);
    return v;
  }
  Canvas* canvas;
  UIImage* image;
};

TEST_F(ImageMeshTest, LinearFillsCutFromTheirOrigin) {
  image->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vec2 min, max;
  };
  // A horizontal 0.3 keeps 200 × 0.3 = 60 units: -100..-40 from origin 0, 40..100 from origin 1. A
  // vertical 0.25 from origin 1 keeps the top 25 units, 25..50.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, {-100, -50}, {-40, 50}},
      {FillMethod::Horizontal, 1, 0.3f, {40, -50}, {100, 50}},
      {FillMethod::Vertical, 0, 0.5f, {-100, -50}, {100, 0}},
      {FillMethod::Vertical, 1, 0.25f, {-100, 25}, {100, 50}},
      {FillMethod::Horizontal, 0, 1.7f, {-100, -50}, {100, 50}},  // clamped to full
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    const UIMesh m = Mesh();
    EXPECT_NEAR(Min(m).x, c.min.x, 1e-3f);
    EXPECT_NEAR(Min(m).y, c.min.y, 1e-3f);
    EXPECT_NEAR(Max(m).x, c.max.x, 1e-3f);
    EXPECT_NEAR(Max(m).y, c.max.y, 1e-3f);
  }
  image->fillAmount = 0;
  // Amounts of zero or below must give no triangles; leftover vertices would not fail this.
  EXPECT_TRUE(Mesh().indices.empty());
  image->fillAmount = -3;
  EXPECT_TRUE(Mesh().indices.empty());
}

TEST_F(ImageMeshTest, RadialFillSweepsAroundTheCentre) {
  image->type = ImageType::Filled;
  image->fillMethod = FillMethod::Radial360;
  const float full = 200 * 100;
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    float area;
    Vec2 min, max;  // bounds of the filled part
  };
  // At three quarters the bounds already equal the whole rect, so only the area, 15000 against
  // 20000, tells that case from a full one.
  const Case cases[] = {
      // From the bottom, clockwise on screen: the left half first.
      {0, true, 0.5f, full / 2, {-100, -50}, {0, 50}},        {0, true, 0.25f, full / 4, {-100, -50}, {0, 0}},
      {0, false, 0.25f, full / 4, {0, -50}, {100, 0}},        {2, true, 0.5f, full / 2, {0, -50}, {100, 50}},
      {1, true, 0.75f, full * 3 / 4, {-100, -50}, {100, 50}}, {0, true, 1.0f, full, {-100, -50}, {100, 50}},
  };
  for (const Case& c : cases) {
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UIMesh m = Mesh();
    EXPECT_NEAR(m.Area(), c.area, 1.0f) << c.origin << " " << c.amount;
    const Vec2 mn = Min(m), mx = Max(m);
    EXPECT_NEAR(mn.x, c.min.x, 1e-3f);
    EXPECT_NEAR(mn.y, c.min.y, 1e-3f);
    EXPECT_NEAR(mx.x, c.max.x, 1e-3f);
    EXPECT_NEAR(mx.y, c.max.y, 1e-3f);
  }
  // Between quadrants the swept area grows with the amount.
  float last = 0;
  // Runs with the last case's settings, origin 0 and clockwise. Steps of 0.05 also stop inside the
  // quadrants, where the cut edge runs at a slant.
  for (float f = 0.05f; f < 1.0f; f += 0.05f) {
    image->fillAmount = f;
    const float a = Mesh().Area();
    EXPECT_GT(a, last);
    last = a;
  }
}

TEST_F(ImageMeshTest, SlicedKeepsTheBordersAndTheSpriteRegion) {
  auto tex = std::make_shared<Texture>(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255));
  image->sprite = std::make_shared<Sprite>();
  image->sprite->texture = tex;
  image->sprite->rect = {32, 0, 32, 32};  // right half of the texture
  image->type = ImageType::Sliced;
  image->sliceBorder = {8, 8, 8, 8};
  const UIMesh m = Mesh();
  // Three by three cells, each two triangles of 6 indices, make 54. A failure stops the test
  // before the vertices are indexed below.
  ASSERT_EQ(m.indices.size(), 9u * 6u);
  // The first quad is the lower-left corner, 8 units (100 pixels per unit) on a side.
  EXPECT_EQ(m.vertices[0].position, Vec2(-100, -50));
  EXPECT_EQ(m.vertices[2].position, Vec2(-92, -42));
  // The region starts at texel 32 of 64, hence u = 0.5; 8 texels further in, u is 0.625. The lower
  // edge has v = 1 because v grows downwards through the picture.
  EXPECT_FLOAT_EQ(m.vertices[0].uv.x, 0.5f);
  EXPECT_FLOAT_EQ(m.vertices[0].uv.y, 1.0f);
  EXPECT_FLOAT_EQ(m.vertices[2].uv.x, 0.5f + 8.0f / 64);

  // Preserved aspect: a square sprite in a 200 × 100 rect becomes 100 × 100, centred.
  image->type = ImageType::Simple;
  image->preserveAspect = true;
  const UIMesh s = Mesh();
  EXPECT_EQ(Min(s), Vec2(-50, -50));
  EXPECT_EQ(Max(s), Vec2(50, 50));
  image->SetNativeSize();
  // The native size comes from the sprite's 32 × 32 region, not from the 64 × 32 texture.
  EXPECT_EQ(image->rectTransform()->sizeDelta(), Vec2(32, 32));
}

}  // namespace
