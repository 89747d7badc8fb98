// Which parts of the output a frame must draw again, from its draws and the last frame
// shown: moved, new, gone and reordered draws, pictures changed underneath (the part a
// straight quad shows, all of a mesh), and the cases where all of it is drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "support/ParamName.h"

namespace {

using engine::FrameDamage;
using Rect = FrameDamage::Rect;

constexpr int kW = 320, kH = 480;
SDL_Texture* const kPicture = reinterpret_cast<SDL_Texture*>(0x1000);

FrameDamage::Draw D(std::uint64_t hash, Rect bounds, SDL_Texture* texture = nullptr, bool quad = false) {
  FrameDamage::Draw d;
  d.hash = hash;
  d.bounds = bounds;
  d.texture = texture;
  if (quad) d.quad = true, d.u0 = 0, d.v0 = 0, d.u1 = 1, d.v1 = 1;
  return d;
}

// The last frame shown: a background, a sprite, a picture on a quad and a mesh of it.
void FirstFrame(FrameDamage& f) {
  f.Begin(kW, kH, 0xff000000);
  f.Add(D(1, {0, 0, kW, kH}));
  f.Add(D(2, {10, 10, 30, 30}));
  f.Add(D(3, {100, 100, 200, 200}, kPicture, true));
  f.Add(D(4, {0, 300, 100, 400}, kPicture));
}

struct Point {
  int x, y;
};
struct DamageCase {
  std::string name;
  std::function<void(FrameDamage&)> second;  // draws the second frame
  FrameDamage::Result result;
  std::vector<Point> redrawn, kept;  // pixels that must be drawn again, and some that need not
};

bool Inside(const std::vector<Rect>& rects, Point p) {
  for (const Rect& r : rects)
    if (p.x >= r.x0 && p.x < r.x1 && p.y >= r.y0 && p.y < r.y1) return true;
  return false;
}

void Same(FrameDamage& f, std::uint32_t clear);
void Same(FrameDamage& f) { Same(f, 0xff000000); }

class FrameDamageCase : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FrameDamageCase, RedrawsWhatChanged) {
  FrameDamage f;
  FirstFrame(f);
  std::vector<Rect> rects;
  EXPECT_EQ(f.Compute(rects), FrameDamage::Result::All) << "nothing shown yet";
  f.Accept();
  GetParam().second(f);
  EXPECT_EQ(f.Compute(rects), GetParam().result);
  EXPECT_LE(static_cast<int>(rects.size()), FrameDamage::kMaxRects);
  for (Point p : GetParam().redrawn) EXPECT_TRUE(Inside(rects, p)) << p.x << "," << p.y;
  for (Point p : GetParam().kept) EXPECT_FALSE(Inside(rects, p)) << p.x << "," << p.y;
}

void Same(FrameDamage& f, std::uint32_t clear) {
  f.Begin(kW, kH, clear);
  f.Add(D(1, {0, 0, kW, kH}));
  f.Add(D(2, {10, 10, 30, 30}));
  f.Add(D(3, {100, 100, 200, 200}, kPicture, true));
  f.Add(D(4, {0, 300, 100, 400}, kPicture));
}

INSTANTIATE_TEST_SUITE_P(
    Render, FrameDamageCase,
    ::testing::Values(
        DamageCase{"SameDraws", [](FrameDamage& f) { Same(f); }, FrameDamage::Result::Nothing, {}, {}},
        DamageCase{"SpriteMoved",
                   [](FrameDamage& f) {
                     f.Begin(kW, kH, 0xff000000);
                     f.Add(D(1, {0, 0, kW, kH}));
                     f.Add(D(5, {250, 400, 270, 420}));
                     f.Add(D(3, {100, 100, 200, 200}, kPicture, true));
                     f.Add(D(4, {0, 300, 100, 400}, kPicture));
                   },
                   FrameDamage::Result::Some,
                   {{10, 10}, {29, 29}, {250, 400}, {269, 419}},
                   {{150, 150}, {50, 350}, {300, 50}}},
        DamageCase{"DrawGoneAndNewOne",
                   [](FrameDamage& f) {
                     Same(f);
                     f.ClearDraws();  // a clear: what came before it does not count
                     f.Add(D(1, {0, 0, kW, kH}));
                     f.Add(D(3, {100, 100, 200, 200}, kPicture, true));
                     f.Add(D(4, {0, 300, 100, 400}, kPicture));
                     f.Add(D(6, {300, 0, 320, 20}));
                   },
                   FrameDamage::Result::Some,
                   {{20, 20}, {310, 10}},
                   {{150, 150}}},
        DamageCase{"OverlappingPairSwapped",
                   [](FrameDamage& f) {
                     f.Begin(kW, kH, 0xff000000);
                     f.Add(D(1, {0, 0, kW, kH}));
                     f.Add(D(3, {100, 100, 200, 200}, kPicture, true));
                     f.Add(D(2, {10, 10, 30, 30}));
                     f.Add(D(4, {0, 300, 100, 400}, kPicture));
                   },
                   FrameDamage::Result::Some,
                   {{20, 20}},  // the one whose place in the order changed
                   {{50, 350}}},
        DamageCase{"PartOfAQuadsPictureChanged",
                   [](FrameDamage& f) {
                     f.NoteTextureChanged(kPicture, 0.0f, 0.0f, 0.1f, 0.1f);
                     Same(f);
                   },
                   FrameDamage::Result::Some,
                   {{100, 100}, {108, 108}, {0, 300}, {99, 399}},  // the corner of the quad, all of the mesh
                   {{190, 190}, {20, 20}}},
        DamageCase{"ClearColourChanged", [](FrameDamage& f) { Same(f, 0xff0000ff); }, FrameDamage::Result::All, {}, {}},
        DamageCase{"OtherSize",
                   [](FrameDamage& f) {
                     f.Begin(kW + 1, kH, 0xff000000);
                     f.Add(D(1, {0, 0, kW + 1, kH}));
                   },
                   FrameDamage::Result::All,
                   {},
                   {}},
        DamageCase{"Invalidated",
                   [](FrameDamage& f) {
                     f.Invalidate();
                     Same(f);
                   },
                   FrameDamage::Result::All,
                   {},
                   {}},
        DamageCase{"MostOfTheScreenChanged",
                   [](FrameDamage& f) {
                     Same(f);
                     f.Add(D(7, {0, 0, kW, kH * 2 / 3}));
                   },
                   FrameDamage::Result::All,
                   {},
                   {}},
        DamageCase{"ManyScatteredChanges",
                   [](FrameDamage& f) {
                     Same(f);
                     for (int i = 0; i < 30; ++i)
                       f.Add(D(100 + i, {(i * 37) % 300, (i * 53) % 460, (i * 37) % 300 + 6, (i * 53) % 460 + 6}));
                   },
                   FrameDamage::Result::Some,
                   {{0, 0}, {37, 53}, {74, 106}, {(29 * 37) % 300 + 5, (29 * 53) % 460 + 5}},
                   {}}),
    test_support::ParamName());

TEST(FrameDamage, FrameNotShownKeepsTheLastShownAsReference) {
  FrameDamage f;
  FirstFrame(f);
  std::vector<Rect> rects;
  f.Compute(rects);
  f.Accept();
  // A frame with the sprite moved is held back...
  f.Begin(kW, kH, 0xff000000);
  f.Add(D(1, {0, 0, kW, kH}));
  f.Add(D(5, {250, 400, 270, 420}));
  ASSERT_EQ(f.Compute(rects), FrameDamage::Result::Some);
  f.Discard();
  // ...so the next one, like it, still differs from what is on the output.
  f.Begin(kW, kH, 0xff000000);
  f.Add(D(1, {0, 0, kW, kH}));
  f.Add(D(5, {250, 400, 270, 420}));
  ASSERT_EQ(f.Compute(rects), FrameDamage::Result::Some);
  EXPECT_TRUE(Inside(rects, {15, 15})) << "where the sprite was when last shown";
  EXPECT_TRUE(Inside(rects, {150, 150})) << "the picture is gone too";
}

}  // namespace
