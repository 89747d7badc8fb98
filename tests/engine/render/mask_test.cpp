// Sprites clipped to the union of the masks of their group.
#include "render_fixture.h"

#include "engine/render/SpriteMask.h"

using namespace rendertest;

namespace {

// The fixture's view is 10 world units wide, so each test can read pixels at world points. The
// helpers place square masks and one 8-unit sprite covering -4 to 4 on both axes, so a black
// reading within that range means the mask hid it.
class MaskTest : public RenderFixture {
 protected:
  engine::SpriteMask* AddMask(int group, float units, engine::Vec2 at) {
    auto* m = world->CreateWith<engine::SpriteMask>("mask");
    m->sprite = SolidSprite(units, kWhite);
    m->groupId = group;
    m->node()->SetPosition({at.x, at.y, 0});
    return m;
  }
  engine::SpriteRenderer* AddMasked(int group,
                                    engine::MaskInteraction how = engine::MaskInteraction::VisibleInsideMask) {
    auto* s = AddSprite("masked", 8, kRed, {0, 0}, 1);
    s->maskInteraction = how;
    s->maskGroup = group;
    return s;
  }
};

TEST_F(MaskTest, MaskedSpriteShowsOnlyInsideItsMask) {
  AddMask(7, 2, {-2, 0});
  AddMasked(7);
  Draw();
  EXPECT_COLOR(At(-2, 0), kRed);   // inside the mask
  EXPECT_COLOR(At(2, 0), kBlack);  // inside the sprite, outside the mask
  // A 2-unit mask centred at (-2, 0) covers x -3 to -1 and y -1 to 1, so this point lies above the
  // mask yet still within the sprite.
  EXPECT_COLOR(At(-2, 2.5f), kBlack);
}

TEST_F(MaskTest, UnionOfTheGroupsMasksShowsAndOtherGroupsDoNot) {
  AddMask(3, 2, {-2, 0});
  AddMask(3, 2, {2, 0});
  AddMask(4, 2, {0, 2.5f});  // another group: reveals nothing
  AddMasked(3);
  Draw();
  EXPECT_COLOR(At(-2, 0), kRed);
  EXPECT_COLOR(At(2, 0), kRed);
  // The two masks of group 3 end at x -1 and start again at x 1, leaving this gap in their union.
  EXPECT_COLOR(At(0, 0), kBlack);
  EXPECT_COLOR(At(0, 2.5f), kBlack);
}

TEST_F(MaskTest, NoMaskInTheGroupHidesTheSpriteWholly) {
  AddMasked(9);
  Draw();
  EXPECT_COLOR(At(0, 0), kBlack);
}

TEST_F(MaskTest, VisibleOutsideMaskIsTheInverse) {
  AddMask(1, 2, {-2, 0});
  AddMasked(1, engine::MaskInteraction::VisibleOutsideMask);
  Draw();
  EXPECT_COLOR(At(-2, 0), kBlack);
  EXPECT_COLOR(At(2, 0), kRed);
}

TEST_F(MaskTest, MovingTheMaskMovesTheVisiblePart) {
  auto* m = AddMask(7, 2, {-2, 0});
  AddMasked(7);
  // The first frame is drawn with the mask in its old place, so the second proves that nothing
  // from it is kept.
  Draw();
  m->node()->SetPosition({2, 0, 0});
  Draw();
  EXPECT_COLOR(At(-2, 0), kBlack);
  EXPECT_COLOR(At(2, 0), kRed);
}

TEST_F(MaskTest, ChangingTheMaskGroupIdAtRunTimeIsFollowed) {
  auto* m = AddMask(1, 2, {-2, 0});
  AddMasked(7);
  Draw();
  EXPECT_COLOR(At(-2, 0), kBlack);
  m->groupId = 7;  // ids are remapped after the mask exists
  Draw();
  EXPECT_COLOR(At(-2, 0), kRed);
}

TEST_F(MaskTest, DisabledMaskStopsRevealing) {
  auto* m = AddMask(7, 2, {-2, 0});
  AddMasked(7);
  Draw();
  // With its only mask disabled, group 7 reveals nothing, just like a group without masks.
  m->SetEnabled(false);
  Draw();
  EXPECT_COLOR(At(-2, 0), kBlack);
}

TEST_F(MaskTest, CoverageAtFollowsTheMaskShapeAndTransform) {
  auto* m = AddMask(1, 2, {3, 0});
  // The side of 2 doubles in x only, so around x 3 the mask spans 1 to 5, and y stays -1 to 1. The
  // points 4.8 and 5.2 straddle the right edge. No frame is drawn before the queries.
  m->node()->SetLocalScale({2, 1, 1});  // 4 wide, 2 high
  EXPECT_FLOAT_EQ(m->CoverageAt({3, 0}), 1.0f);
  EXPECT_FLOAT_EQ(m->CoverageAt({4.8f, 0}), 1.0f);
  EXPECT_FLOAT_EQ(m->CoverageAt({5.2f, 0}), 0.0f);
  EXPECT_FLOAT_EQ(m->CoverageAt({3, 1.2f}), 0.0f);
}

}  // namespace
