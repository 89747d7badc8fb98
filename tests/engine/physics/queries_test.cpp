// Point queries and ray casts, and the shapes they see: scaled nodes, concave and many-
// cornered outlines replaced at run time, and walls.
#include <cmath>

#include "PhysicsTestWorld.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/PolygonDecomposition.h"
#include "support/ParamName.h"

namespace physics_test {
namespace {

using Queries = PhysicsWorld;

// Keeps the order of the hits, so comparing the result with a list of names checks order as well
// as membership. Each pointer is dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
  std::vector<std::string> out;
  for (Collider2D* c : found) out.push_back(c->node()->name());
  return out;
}

// Hands the same node back, so a shape can be created and put on its layer in one expression.
Node* OnLayer(Node* n, int layer) {
  n->SetLayer(layer);
  return n;
}

TEST_F(Queries, OverlapPointAllFiltersByMaskAndKeepsCreationOrder) {
  // The ball reaches 0.5 from the origin, b spans x from -0.3 to 0.7 and c from -0.7 to 0.3, so
  // the origin lies in all three while d is far off.
  OnLayer(Ball("a", {0, 0}, 0.5f), 3);
  OnLayer(Box("b", {0.2f, 0}, {1, 1}, true), 5);
  Node* c = OnLayer(Box("c", {-0.2f, 0}, {1, 1}), 3);
  Node* d = OnLayer(Box("d", {5, 5}, {1, 1}), 7);

  using V = std::vector<std::string>;
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (V{"a", "b", "c"}));
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, LayerBit(3))), (V{"a", "c"}));
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, LayerBit(5) | LayerBit(7))), (V{"b"}));
  // The last argument set to false drops b, the one box created as a trigger.
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0}, kAllLayers, false)), (V{"a", "c"}));
  // x = 0.65 is past the ball's 0.5 and c's right side at 0.3, but still short of b's at 0.7.
  EXPECT_EQ(Names(physics.OverlapPointAll({0.65f, 0})), (V{"b"}));
  EXPECT_TRUE(physics.OverlapPointAll({3, 3}).empty());

  // Switching one off and on again, or moving another in by code, keeps the order.
  c->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (V{"a", "b"}));
  c->GetComponent<Collider2D>()->SetEnabled(true);
  // Nothing is run between this move and the next query, so the new position has to count without
  // a step. d was created last and therefore comes last.
  d->SetPosition({0, 0, 0});
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (V{"a", "b", "c", "d"}));
  // This switches off the whole node, where the lines above switched off only the collider; either
  // must take the shape out of the queries.
  d->SetActive(false);
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), (V{"a", "b", "c"}));
  EXPECT_EQ(physics.OverlapPoint({0, 0}, LayerBit(5))->node()->name(), "b");
}

// The two points are world positions, one that the scaled and turned unit square must cover and
// one that it must not.
struct ScaleCase {
  Vec3 scale;
  float rotation;  // degrees
  Vec2 inside, outside;
  // GoogleTest finds this by argument-dependent lookup and prints the case with it.
  friend void PrintTo(const ScaleCase& c, std::ostream* out) {
    auto& os = *out;
    os << "scale " << c.scale.x << "," << c.scale.y << " turn " << c.rotation;
  }
};
class ScaledShapes : public PhysicsWorld, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledShapes, FollowTheNodesScaleAndTurn) {
  // The scale and the turn sit on the parent and the box node has none of its own, so the collider
  // passes only if it uses the transform it inherits.
  Node* parent = Node::Create("parent");
  parent->SetLocalScale(GetParam().scale);
  parent->SetEulerAngles({0, 0, GetParam().rotation});
  Node* box = Node::Create("box", parent);
  box->AddComponent<BoxCollider2D>()->SetSize({1, 1});  // a unit square before scaling
  auto* col = box->GetComponent<Collider2D>();
  EXPECT_TRUE(col->OverlapPoint(GetParam().inside));
  EXPECT_FALSE(col->OverlapPoint(GetParam().outside));
}

// Half a side is 0.5 before scaling. Scale 3 gives a half width of 1.5, which holds 1.4, while the
// height stays 0.5 and leaves out 0.6. A scale of -2 mirrors the box but must still give a half
// width of 1. With the quarter turn the doubled side lies along y, so (0, 0.9) is inside and (0.9,
// 0) is not.
INSTANTIATE_TEST_SUITE_P(Cases, ScaledShapes,
                         ::testing::Values(ScaleCase{{3, 1, 1}, 0, {1.4f, 0}, {0, 0.6f}},
                                           ScaleCase{{1, 0.2f, 1}, 0, {0.4f, 0.05f}, {0, 0.15f}},
                                           ScaleCase{{-2, 1, 1}, 0, {-0.9f, 0.4f}, {1.1f, 0}},
                                           ScaleCase{{2, 1, 1}, 90, {0, 0.9f}, {0.9f, 0}}));

TEST_F(Queries, CircleGrowsWithTheLargerScale) {
  Node* n = Ball("ball", {0, 0}, 0.5f);
  // A circle cannot become an ellipse: the radius takes the larger factor, 0.5 * 2 = 1, in y as
  // well, although y itself is not scaled. So 0.9 is inside and 1.1 outside.
  n->SetLocalScale({2, 1, 1});
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0.9f})), (std::vector<std::string>{"ball"}));
  EXPECT_TRUE(physics.OverlapPointAll({0, 1.1f}).empty());
}

TEST_F(Queries, ConcaveOutlineLeavesItsNotchEmpty) {
  // A "U": arms at x in [0,1] and [2,3], joined below y = 1, open between the arms above.
  Node* n = Node::Create("u");
  auto* poly = n->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
  EXPECT_TRUE(poly->OverlapPoint({2.5f, 2.5f}));
  EXPECT_TRUE(poly->OverlapPoint({1.5f, 0.5f}));
  // This point lies between the arms, where a convex hull around the same corners would wrongly
  // cover it.
  EXPECT_FALSE(poly->OverlapPoint({1.5f, 2.0f}));

  // Replaced at run time by a 24-cornered circle of radius 1 around (5, 5), clockwise.
  std::vector<Vec2> ring;
  for (int i = 0; i < 24; ++i) {
    // The minus sign makes the corners run clockwise, against the winding of the U above, so both
    // directions are accepted by the same component.
    const float a = -static_cast<float>(i) / 24 * 6.2831853f;
    ring.push_back({5 + std::cos(a), 5 + std::sin(a)});
  }
  poly->SetPoints(ring);
  // A point in the old left arm must miss now, which shows that the earlier shapes are removed and
  // not added to.
  EXPECT_FALSE(poly->OverlapPoint({0.5f, 2.5f}));
  EXPECT_TRUE(poly->OverlapPoint({5, 5}));
  // Corners lie exactly at (6, 5) and (5, 4), so points 0.95 from the centre towards them are
  // inside.
  EXPECT_TRUE(poly->OverlapPoint({5.95f, 5}));
  EXPECT_TRUE(poly->OverlapPoint({5, 4.05f}));
  EXPECT_FALSE(poly->OverlapPoint({6.05f, 5}));
  // The stored outline keeps its 24 corners, however it is split up for the physics shapes.
  EXPECT_EQ(poly->points().size(), 24u);
}

TEST_F(Queries, DegenerateOutlinesMakeNoShapeAndNoTrouble) {
  Node* n = Node::Create("bad");
  auto* poly = n->AddComponent<PolygonCollider2D>();
  // In turn: no points, too few, all on one line, all the same, a triangle too small to use, and
  // one with a corner that is not a number.
  for (const auto& outline : std::vector<std::vector<Vec2>>{{},
                                                            {{0, 0}, {1, 1}},
                                                            {{0, 0}, {1, 0}, {2, 0}},
                                                            {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                                            {{0, 0}, {1e-5f, 0}, {0, 1e-5f}},
                                                            {{0, 0}, {NAN, 1}, {1, 1}}}) {
    poly->SetPoints(outline);
    EXPECT_TRUE(physics.OverlapPointAll({0.2f, 0.1f}).empty());
    EXPECT_EQ(poly->shapeCount(), 0);
  }
  // The world must still be able to run while it holds a collider without shapes.
  Run(2);
}

TEST_F(Queries, RaycastFindsTheNearestAllowedCollider) {
  Box("near", {2, 0}, {0.5f, 2});
  OnLayer(Box("masked", {1, 0}, {0.5f, 2}), 4);
  Box("sensor", {0.5f, 0}, {0.2f, 2}, true);
  Box("far", {4, 0}, {0.5f, 2});
  // The masked box and the sensor are both closer than "near". The first is passed over by the
  // mask, the second because triggers are left out unless asked for.
  RaycastHit2D hit = physics.Raycast({0, 0}, {1, 0}, 10, ~LayerBit(4));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->node()->name(), "near");
  // The front face is half the box width before its centre: 2 - 0.25 = 1.75.
  EXPECT_NEAR(hit.point.x, 1.75f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_NEAR(hit.distance, 1.75f, 1e-4);
  // With all layers and triggers allowed, the sensor's face at 0.4 comes before the masked box's
  // at 0.75.
  EXPECT_EQ(physics.Raycast({0, 0}, {1, 0}, 10, kAllLayers, true).collider->node()->name(), "sensor");
  // A ray of length 1.5 ends before the face at 1.75.
  EXPECT_FALSE(physics.Raycast({0, 0}, {1, 0}, 1.5f, ~LayerBit(4)));
  // A zero direction gives no hit.
  EXPECT_FALSE(physics.Raycast({0, 0}, {0, 0}, 10));
}

struct WallCase {
  const char* name;
  bool twoSided;
  bool clockwise;
  bool ballStaysIn;
  friend void PrintTo(const WallCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.name;
  }
};
class Walls : public PhysicsWorld, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, ClosedWallHoldsTheBallPerItsSidesAndWinding) {
  physics.SetGravity({0, -10});
  Node* wall = Node::Create("wall");
  auto* edge = wall->AddComponent<EdgeCollider2D>();
  std::vector<Vec2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // counter-clockwise
  if (GetParam().clockwise) std::reverse(square.begin(), square.end());
  edge->SetPoints(square);
  // Joins the last corner to the first; without it the square would lack one side.
  edge->SetLoop(true);
  edge->SetTwoSided(GetParam().twoSided);
  Node* ball = Ball("ball", {0, 0}, 0.2f);
  Run(60);
  // A ball that is held rests with its centre near -0.8, its radius of 0.2 above the floor at -1.
  // One that passes through drops below -1.
  EXPECT_EQ(Pos(ball).y > -1.0f, GetParam().ballStaysIn) << Pos(ball).y;
  EXPECT_EQ(edge->OverlapPoint({0, 0}), false);  // walls have no inside
}

// A one-sided wall holds what is inside it when its points run clockwise and lets it out when they
// run the other way.
INSTANTIATE_TEST_SUITE_P(Kinds, Walls,
                         ::testing::Values(WallCase{"TwoSided", true, false, true},
                                           WallCase{"OneSidedClockwise", false, true, true},
                                           WallCase{"OneSidedCounterClockwise", false, false, false}),
                         test_support::ParamName());

TEST_F(Queries, OpenTwoSidedWallStopsFromBothSides) {
  Node* wall = Node::Create("wall");
  // Two-sidedness is not set here, so the test also relies on it being the default.
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{-2, 0}, {0, 0.01f}, {2, 0}});
  Node* above = Ball("above", {0, 1});
  Body(above)->SetVelocity({0, -5});
  Node* below = Ball("below", {0.5f, -1});
  Body(below)->SetVelocity({0, 5});
  Run(30);
  // A ball that got through would have changed the sign of its y, so each check asks for the side
  // it started on.
  EXPECT_GT(Pos(above).y, 0.2f);
  EXPECT_LT(Pos(below).y, -0.2f);
}

// ---- the outline splitter on its own ----

float Area(const std::vector<std::vector<Vec2>>& pieces) {
  float a = 0;
  // The areas are signed, so a piece wound the wrong way lowers the sum, and overlapping pieces
  // raise it.
  for (const auto& p : pieces) a += 0.5f * SignedDoubleArea(p);
  return a;
}

// Takes the cross product of each pair of neighbouring edges, wrapping round at the end, and fails
// on a right turn. A clockwise outline therefore fails too; the small tolerance lets straight
// corners pass despite rounding.
bool Convex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-5f) return false;
  }
  return true;
}

struct OutlineCase {
  const char* name;
  std::vector<Vec2> outline;
  float area;
  friend void PrintTo(const OutlineCase& c, std::ostream* out) {
    auto& os = *out;
    os << c.name;
  }
};
class Decomposition : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(Decomposition, GivesSmallConvexPiecesCoveringTheOutline) {
  // Both windings must give the same area, and counter-clockwise pieces each time.
  for (bool reversed : {false, true}) {
    std::vector<Vec2> outline = GetParam().outline;
    if (reversed) std::reverse(outline.begin(), outline.end());
    const auto pieces = DecomposeIntoConvex(outline, 8);
    // An empty result would skip the loop below and leave the pieces unchecked.
    ASSERT_FALSE(pieces.empty());
    for (const auto& p : pieces) {
      EXPECT_GE(p.size(), 3u);
      EXPECT_LE(p.size(), 8u);
      EXPECT_TRUE(Convex(p));
      EXPECT_GT(SignedDoubleArea(p), 0);
    }
    // The tolerance is relative: an area of 3 may be off by 0.003.
    EXPECT_NEAR(Area(pieces), GetParam().area, 1e-3f * GetParam().area);
  }
}

std::vector<Vec2> Star(int points) {
  std::vector<Vec2> s;
  for (int i = 0; i < 2 * points; ++i) {
    const float a = static_cast<float>(i) / (2 * points) * 6.2831853f;
    // Radii of 1 and 0.5 take turns, so every second corner is a notch; Star(7) has 14 corners, 7
    // of them concave.
    const float r = i % 2 ? 0.5f : 1.0f;
    s.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return s;
}

// Adds up the triangles between the centre and each side, each with sides 1 and 0.5 around the
// angle between neighbouring corners. For 7 points that is 14 * 0.25 * sin(0.449), about 1.52.
float StarArea(int points) { return 2 * points * 0.5f * 1.0f * 0.5f * std::sin(6.2831853f / (2 * points)); }

// A regular polygon of the given corners on the unit circle.
std::vector<Vec2> Polygon(int corners) {
  std::vector<Vec2> r;
  for (int i = 0; i < corners; ++i) {
    const float a = static_cast<float>(i) / corners * 6.2831853f;
    r.push_back({std::cos(a), std::sin(a)});
  }
  return r;
}

// The twenty-cornered outline is convex already but has to be split to keep to 8 corners. The
// repeated and straight corners must not change the area of 1, and the L is a 2 by 2 square less
// one unit, so 3.
INSTANTIATE_TEST_SUITE_P(Outlines, Decomposition,
                         ::testing::Values(OutlineCase{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
                                           OutlineCase{"SquareWithRepeatsAndStraightCorners",
                                                       {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
                                                       1},
                                           OutlineCase{"TwentyCorners", Polygon(20), 20 * 0.5f * std::sin(0.31415927f)},
                                           OutlineCase{"LShape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
                                           OutlineCase{"Star", Star(7), StarArea(7)}),
                         test_support::ParamName());

}  // namespace
}  // namespace physics_test
