// The small pieces around the cells: the effect-point container over several nodes and
// the authoring pool of cell groups.
#include "PaintTestSupport.h"
#include "table/cells/GroupColorCell.h"
#include "table/cells/InterActionConteiner.h"
#include "table/cells/PoolColorCell.h"

using paint_test::PaintTest;

using CellHelpers = PaintTest;

// The container looks through the children of each node it is given, skips null nodes and children
// without an interaction object, and forwards their effect points through its own event.
TEST_F(CellHelpers, AContainerPassesOnTheEffectPointsOfTheChildrenOfItsNodes) {
  engine::Node* a = engine::Node::Create("a");
  engine::Node* b = engine::Node::Create("b");
  ColorCell* first = MakeCell(a, engine::Color(1, 0, 0, 1), 1.0f, {1, 1, 0}).cell;
  ColorCell* second = MakeCell(b, engine::Color(0, 1, 0, 1), 1.0f, {-2, 3, 0}).cell;
  engine::Node::Create("no object here", b);
  // Declared outside the block so that it outlives the container and can show that nothing arrives
  // afterwards.
  std::vector<engine::Vec2> points;
  {
    InterActionConteiner container({a, nullptr, b});
    ASSERT_EQ(container.interActionObject.size(), 2u);
    container.eventEffectPoint.Subscribe([&](engine::Vec2 p) { points.push_back(p); });
    // Painted in reverse of the list order: points must arrive in the order they are raised, each
    // at its cell's position.
    second->BurstsColorCell();
    first->BurstsColorCell();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], engine::Vec2(-2, 3));
    EXPECT_EQ(points[1], engine::Vec2(1, 1));
  }
  // Gone containers are unsubscribed: raising again is safe.
  first->ActionEffectPoint();
  EXPECT_EQ(points.size(), 2u);
}

TEST_F(CellHelpers, ThePoolMakesAndClearsGroups) {
  auto* pool = engine::Node::Create("pool")->AddComponent<PoolColorCell>();
  // Away from the origin, so that a local position of zero proves the group sits on the pool and
  // not at the world's centre.
  pool->node()->SetLocalPosition({5, 5, 0});
  GroupColorCell* g = pool->CreateNewGroup();
  pool->CreateNewGroup();
  EXPECT_EQ(g->node()->name(), "GroupColorCell");
  EXPECT_EQ(g->node()->parent(), pool->node());
  EXPECT_EQ(g->node()->localPosition(), engine::Vec3(0));
  EXPECT_EQ(g->Order(), 3);
  g->Order(9);
  EXPECT_EQ(g->Order(), 3) << "the order is authored only";
  EXPECT_EQ(g->TransformComponent(), g->node());
  EXPECT_EQ(pool->listGroupColorCell.size(), 2u);
  pool->DeleteAllGroup();
  // Checked without running a frame: the groups must leave the pool at once, not at the end of the
  // frame.
  EXPECT_EQ(pool->node()->childCount(), 0u);
  EXPECT_TRUE(pool->listGroupColorCell.empty());
}
