// Sprites drawn with their node's world transform, pivot, flips and tint.
#include "render_fixture.h"
#include "support/ParamName.h"

using namespace rendertest;

namespace {

// 20 × 10 texels: left half red, right half blue; 10 texels per unit: 2 × 1 units.
std::shared_ptr<engine::Sprite> TwoTone(engine::Vec2 pivot = {0.5f, 0.5f}) {
  // Four bytes per texel, zeroed on creation. Green is never written and stays 0, so the halves
  // come out as pure red and pure blue.
  std::vector<std::uint8_t> px(20 * 10 * 4);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      std::uint8_t* p = &px[(y * 20 + x) * 4];
      p[0] = x < 10 ? 255 : 0;
      p[2] = x < 10 ? 0 : 255;
      p[3] = 255;
    }
  return engine::Sprite::Whole(std::make_shared<engine::Texture>(20, 10, std::move(px)), 10, pivot);
}

// One transform and three world points to sample after drawing. The points are absolute and worked
// out for a node at (1, 1), so they must change if the test places the node elsewhere.
struct TransformCase {
  const char* name;
  float rotation;  // degrees about z
  engine::Vec3 scale;
  bool flipX;
  engine::Vec2 redAt, blueAt, emptyAt;
};

class SpriteTransform : public RenderFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(SpriteTransform, PixelsLandWhereTheTransformPutsThem) {
  const TransformCase& c = GetParam();
  auto* s = world->CreateWith<engine::SpriteRenderer>("s");
  // The default centre pivot keeps the sprite's middle on the node, so a flip or a mirrored scale
  // swaps the colours without moving the outline.
  s->sprite = TwoTone();
  s->flipX = c.flipX;
  s->node()->SetPosition({1, 1, 0});
  s->node()->SetEulerAngles({0, 0, c.rotation});
  s->node()->SetLocalScale(c.scale);
  Draw();
  EXPECT_COLOR(At(c.redAt.x, c.redAt.y), kRed);
  EXPECT_COLOR(At(c.blueAt.x, c.blueAt.y), kBlue);
  EXPECT_COLOR(At(c.emptyAt.x, c.emptyAt.y), kBlack);
}

// For rotated_90 the red half's centre, local (-0.5, 0), turns to (0, -0.5) and lands at world (1,
// 0.5); its empty point (1.8, 1) would be covered if the sprite were upright. For stretched, 2 × 1
// units become 6 × 2, covering x -2..4 and y 0..2, so y = 2.2 lies just above.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTransform,
    ::testing::Values(TransformCase{"plain", 0, {1, 1, 1}, false, {0.5f, 1}, {1.5f, 1}, {1, 1.8f}},
                      TransformCase{"flipped", 0, {1, 1, 1}, true, {1.5f, 1}, {0.5f, 1}, {1, 1.8f}},
                      TransformCase{"rotated_90", 90, {1, 1, 1}, false, {1, 0.5f}, {1, 1.5f}, {1.8f, 1}},
                      TransformCase{"stretched", 0, {3, 2, 1}, false, {-1, 1}, {3, 1}, {1, 2.2f}},
                      TransformCase{"mirrored_by_scale", 0, {-1, 1, 1}, false, {1.5f, 1}, {0.5f, 1}, {1, 1.8f}}),
    test_support::ParamName());

TEST_F(RenderFixture, PivotIsTheNodesPosition) {
  auto* s = world->CreateWith<engine::SpriteRenderer>("s");
  s->sprite = TwoTone({0, 0});  // bottom-left corner at the node
  s->node()->SetPosition({-3, -3, 0});
  Draw();
  // The sprite covers x -3..-1 and y -3..-2, with the colours meeting at x = -2. A centred pivot
  // would shift it to x -4..-2.
  EXPECT_COLOR(At(-2.5f, -2.5f), kRed);
  EXPECT_COLOR(At(-1.5f, -2.5f), kBlue);
  EXPECT_COLOR(At(-3.5f, -2.5f), kBlack);
}

TEST_F(RenderFixture, ParentTransformsCompose) {
  engine::Node* parent = engine::Node::Create("parent");
  parent->SetPosition({2, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  auto* s = AddSprite("child", 1, kGreen, {0, 0}, 0, parent);
  s->node()->SetLocalPosition({1, 1, 0});  // world (4, 2), 2 units wide
  Draw();
  // The doubled sprite covers x 3..5 and y 1..3. Were only the position scaled and not the size,
  // it would end at 4.5 and miss this point.
  EXPECT_COLOR(At(4.8f, 2.8f), kGreen);
  EXPECT_COLOR(At(2, 0), kBlack);
}

TEST_F(RenderFixture, ColourTintsAndAlphaBlends) {
  AddSprite("under", 4, kBlue, {0, 0}, 0);
  auto* top = AddSprite("top", 4, kWhite, {0, 0}, 1);
  // White times this tint is red at half alpha; over blue that leaves about 255 × 0.5 = 128 in
  // both red and blue. Drawn in the other order, the opaque blue would hide it.
  top->color = engine::Color(1, 0, 0, 0.5f);
  Draw();
  const Rgba c = At(0, 0);
  EXPECT_NEAR(c.r, 128, 6);
  EXPECT_NEAR(c.g, 0, 6);
  EXPECT_NEAR(c.b, 128, 6);
}

TEST_F(RenderFixture, AdditiveBlendAddsLight) {
  AddSprite("under", 4, {100, 0, 0, 255}, {0, 0}, 0);
  auto* glow = AddSprite("glow", 4, {100, 100, 0, 255}, {0, 0}, 1);
  glow->blendMode = engine::BlendMode::Additive;
  Draw();
  const Rgba c = At(0, 0);
  // Red sums to 100 + 100 = 200. Plain alpha blending of the opaque glow would leave 100.
  EXPECT_NEAR(c.r, 200, 4);
  EXPECT_NEAR(c.g, 100, 4);
}

TEST_F(RenderFixture, SpriteRegionOfASheet) {
  // A sheet with a red left half and a blue right half; the sprite is the right half.
  auto full = TwoTone();
  auto s = std::make_shared<engine::Sprite>();
  s->texture = full->texture;
  // Ten texels at 10 per unit make the sprite 1 unit wide, so x = 0.7 is empty although the full
  // sheet would reach it.
  s->rect = {10, 0, 10, 10};
  s->pixelsPerUnit = 10;
  auto* r = world->CreateWith<engine::SpriteRenderer>("s");
  r->sprite = s;
  Draw();
  EXPECT_COLOR(At(-0.4f, 0), kBlue);
  EXPECT_COLOR(At(0.4f, 0), kBlue);
  EXPECT_COLOR(At(0.7f, 0), kBlack);
}

TEST_F(RenderFixture, OffscreenSpritesAreCulledAndOnscreenDrawn) {
  AddSprite("far", 1, kRed, {50, 50});
  AddSprite("near", 1, kRed, {0, 0});
  Draw();
  // One quad has 4 vertices; drawing the far sprite as well would give 8.
  EXPECT_EQ(renderer->frameStats().vertices, 4);
}

}  // namespace
