// Line strips: colour and width along the line, caps, point handling.
#include "render_fixture.h"

#include "engine/render/LineRenderer.h"

using namespace rendertest;

namespace {

// Adds a line of even width, coloured a at the first point and b at the last; the tests adjust the
// returned renderer before they draw.
engine::LineRenderer* AddLine(engine::World& w, std::vector<engine::Vec3> pts, float width, engine::Color a,
                              engine::Color b) {
  auto* l = w.CreateWith<engine::LineRenderer>("line");
  l->SetPositions(pts);
  l->SetWidth(width, width);
  l->SetColors(a, b);
  return l;
}

TEST_F(RenderFixture, LineGradientRunsFromStartColourToEndColour) {
  AddLine(*world, {{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}}, 1.0f, engine::Color(1, 0, 0), engine::Color(0, 0, 1));
  Draw();
  // The line is 8 long, so a sample 0.1 from an end is 0.1 / 8 = 1.25% into the gradient: about 3
  // of 255 from the other colour, well within the limits of 240 and 15.
  const Rgba start = At(-3.9f, 0), end = At(3.9f, 0), mid = At(0, 0);
  EXPECT_GT(start.r, 240);
  EXPECT_LT(start.b, 15);
  EXPECT_GT(end.b, 240);
  EXPECT_LT(end.r, 15);
  EXPECT_NEAR(mid.r, 128, 12);
  EXPECT_NEAR(mid.b, 128, 12);
  EXPECT_COLOR(At(0, 0.7f), kBlack);   // half width is 0.5
  EXPECT_COLOR(At(-4.4f, 0), kBlack);  // no caps: nothing past the end
}

// At x = 0 half of the length is behind, so red is near 128. Spacing the colours evenly by point
// would put it about 83% along, with red near 44.
TEST_F(RenderFixture, LineGradientFollowsLengthNotPointCount) {
  // Three points close to the start and one far: the middle of the length is still purple.
  AddLine(*world, {{-4, 0, 0}, {-3.9f, 0, 0}, {-3.8f, 0, 0}, {4, 0, 0}}, 1.0f, engine::Color(1, 0, 0),
          engine::Color(0, 0, 1));
  Draw();
  EXPECT_NEAR(At(0, 0).r, 128, 12);
}

// With half width 1 the cap is centred on (-3, 0) and reaches x = -4. The point (-3.8, 0.9) is
// about 1.2 from that centre, so a square end would cover it and a round one does not.
TEST_F(RenderFixture, CapsRoundTheEndsOut) {
  auto* l = AddLine(*world, {{-3, 0, 0}, {3, 0, 0}}, 2.0f, engine::Color(1, 1, 1), engine::Color(1, 1, 1));
  l->numCapVertices = 4;
  Draw();
  EXPECT_COLOR(At(-3.7f, 0), kWhite);     // inside the round cap
  EXPECT_COLOR(At(-3.8f, 0.9f), kBlack);  // the cap is round, not square
  EXPECT_COLOR(At(3.7f, 0), kWhite);
}

TEST_F(RenderFixture, WidthRunsFromStartWidthToEndWidth) {
  auto* l = AddLine(*world, {{-4, 0, 0}, {4, 0, 0}}, 1.0f, engine::Color(1, 1, 1), engine::Color(1, 1, 1));
  // Replaces the even width. At x = -3.5 the half width is about 1.88, which covers y = 1.5; at x
  // = 3.5 it is about 0.22, which leaves y = 1 black.
  l->SetWidth(4.0f, 0.2f);
  Draw();
  EXPECT_COLOR(At(-3.5f, 1.5f), kWhite);
  EXPECT_COLOR(At(3.5f, 1.0f), kBlack);
  EXPECT_COLOR(At(3.5f, 0), kWhite);
}

TEST_F(RenderFixture, LineFieldsWrittenDirectlyAreSeenWithoutMarkDirty) {
  auto* l = AddLine(*world, {{-4, 0, 0}, {4, 0, 0}}, 1.0f, engine::Color(1, 0, 0), engine::Color(1, 0, 0));
  // Draws once in red first, so that anything kept from this frame would show up as a stale colour
  // in the second.
  Draw();
  l->startColor = l->endColor = engine::Color(0, 1, 0);
  Draw();
  EXPECT_COLOR(At(0, 0), kGreen);
}

TEST_F(RenderFixture, LineInNodeSpaceFollowsItsNode) {
  auto* l = AddLine(*world, {{-1, 0, 0}, {1, 0, 0}}, 1.0f, engine::Color(1, 1, 1), engine::Color(1, 1, 1));
  // The points now count from the node, so the line runs from (-1, 3) to (1, 3) and leaves the
  // origin black.
  l->useWorldSpace = false;
  l->node()->SetPosition({0, 3, 0});
  Draw();
  EXPECT_COLOR(At(0, 3), kWhite);
  EXPECT_COLOR(At(0, 0), kBlack);
}

TEST(LineMesh, DuplicatePointsAndShortLinesAreHandled) {
  engine::World w;
  w.CreateScene("s");
  auto* l = w.CreateWith<engine::LineRenderer>("line");
  EXPECT_FALSE(l->IsVisible());
  l->SetPositions({{0, 0, 0}, {0, 0, 0}});
  EXPECT_TRUE(l->meshIndices().empty());  // two equal points: no direction, nothing drawn
  l->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  // Three distinct points give two vertices each, and the two segments between them six indices
  // each.
  EXPECT_EQ(l->meshVertices().size(), 6u);  // the repeated point is skipped
  EXPECT_EQ(l->meshIndices().size(), 12u);
  l->numCapVertices = 4;
  EXPECT_EQ(l->meshVertices().size(), 6u + 2 * 5u);  // centre + 4 arc vertices per end
  for (int i : l->meshIndices()) ASSERT_LT(i, static_cast<int>(l->meshVertices().size()));
}

// A plain mitre here would be huge: the two segments lie about 0.002 radians apart, so with half
// width 0.5 its tip would land some 500 units away.
TEST(LineMesh, SharpTurnsStayBounded) {
  engine::World w;
  w.CreateScene("s");
  auto* l = w.CreateWith<engine::LineRenderer>("line");
  l->SetWidth(1, 1);
  l->SetPositions({{0, 0, 0}, {5, 0, 0}, {0, 0.01f, 0}});  // nearly a U-turn
  for (const SDL_Vertex& v : l->meshVertices()) {
    EXPECT_LT(std::abs(v.position.x), 7.0f);
    EXPECT_LT(std::abs(v.position.y), 2.0f);
  }
}

TEST(LineMesh, PositionEditing) {
  engine::World w;
  w.CreateScene("s");
  auto* l = w.CreateWith<engine::LineRenderer>("line");
  l->AddPosition({1, 2, 0});
  // Growing the list repeats the last point, so index 2 holds (1, 2, 0).
  l->SetPositionCount(3);
  EXPECT_EQ(l->positionCount(), 3);
  EXPECT_EQ(l->GetPosition(2), engine::Vec3(1, 2, 0));
  l->SetPosition(5, {9, 9, 9});  // out of range: nothing
  // Reading past the end gives a zero vector, which also shows that the write above did not
  // lengthen the list.
  EXPECT_EQ(l->GetPosition(5), engine::Vec3(0, 0, 0));
  l->SetPosition(1, {4, 4, 0});
  EXPECT_EQ(l->GetPosition(1), engine::Vec3(4, 4, 0));
}

}  // namespace
