// Making a cell's blot: choice and placement from the seeded draws, the size that fits
// the blot to the cell's detection collider, and the clipping of masked cells.
#include <set>

#include "PaintTestSupport.h"
#include "engine/render/SpriteMask.h"
#include "table/cells/Bolt.h"
#include "table/cells/ColorCellGroup.h"
#include "content/ObjectLoader.h"

using paint_test::Near;
using paint_test::PaintTest;

using CellBlots = PaintTest;

// The expected scale is koef * detectionScale / boltWidth: the factor row gives 1.5 * 2 / 4 =
// 0.75, the wide one 1 * 2 / 4 = 0.5. Only the zero width row leaves the division out and expects
// 1 * 2 = 2.
struct SizeCase {
  const char* name;
  float koef;              // koef_scale_bolt
  float detectionScale;    // world x scale of the detection collider node
  engine::Vec3 cellScale;  // the cell's own scale (the holder's parent chain)
  float boltWidth;
  float expected;  // the holder's world scale on every axis
};

TEST_F(CellBlots, HolderWorldScaleFitsTheBlotToTheCollider) {
  const SizeCase cases[] = {
      {"plain", 1.0f, 1.0f, {1, 1, 1}, 1.0f, 1.0f},
      {"wide blot", 1.0f, 2.0f, {1, 1, 1}, 4.0f, 0.5f},
      {"factor", 1.5f, 2.0f, {1, 1, 1}, 4.0f, 0.75f},
      {"non-uniform parents", 1.0f, 3.0f, {0.5f, 0.25f, 2.0f}, 2.0f, 1.5f},
      // An authored zero width would divide by zero: the blot keeps the collider size.
      {"zero width", 1.0f, 2.0f, {1, 1, 1}, 0.0f, 2.0f},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Node* parent = engine::Node::Create("scaled");
    parent->SetLocalScale(c.cellScale);
    auto parts = MakeCell(parent, engine::Color(1, 0, 0, 1));
    // The detection node's world x scale is detectionScale.
    parts.detection->SetLocalScale(engine::Vec3(c.detectionScale / c.cellScale.x, 1, 1));
    parts.cell->koef_scale_bolt = c.koef;
    auto blot = BlotTemplate("BlotW", c.boltWidth);
    parts.cell->CreateBoom(*blot, {0, 0.2f, 0}, {0, 0, 180});

    engine::Node* holder = parts.cell->transBolts.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent(), parts.detection);
    // The holder hangs below scaled parents, so its local scale has to undo theirs axis by axis.
    // In the non-uniform row the collider's world x scale is 3 and the target is 1.5, which leaves
    // 0.5 locally on x and different values on y and z.
    EXPECT_TRUE(Near(holder->lossyScale(), engine::Vec3(c.expected), 1e-4f))
        << holder->lossyScale().x << " " << holder->lossyScale().y << " " << holder->lossyScale().z;
    // tempScale keeps the holder's local scale under the collider node. The mover tests expect
    // this same value again once a painted cell gets its holder back, so it has to be stored when
    // the blot is made.
    EXPECT_TRUE(Near(holder->localScale(), parts.cell->tempScale));
    EXPECT_TRUE(Near(holder->localPosition(), engine::Vec3(0)));
  }
}

// CreateBoom is called directly here, without a group, so position and turn are the ones passed in
// and not drawn ones. Alpha 0 keeps the new blot unseen while its red, green and blue already
// match the cell.
TEST_F(CellBlots, TheBlotReplacesThePlaceholderInvisiblyInTheCellColour) {
  auto parts = MakeCell(nullptr, engine::Color(0.1f, 0.6f, 0.3f, 1));
  engine::Node* placeholderNode = parts.placeholder->node();
  // The Ref turns false once its node is destroyed, where the raw pointer would dangle.
  // Destruction waits for the end of the frame, so a frame has to run before the check.
  engine::Ref<engine::Node> placeholderRef(placeholderNode);
  auto blot = BlotTemplate("BlotA", 1.0f);
  parts.cell->CreateBoom(*blot, {0, 0.25f, 0}, {0, 0, 180});

  engine::SpriteRenderer* sprite = parts.cell->spriteRendererBoom.Get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite, parts.placeholder);
  EXPECT_EQ(sprite->color, engine::Color(0.1f, 0.6f, 0.3f, 0.0f));
  EXPECT_EQ(parts.cell->nodeDetection.Get(), parts.detection);
  engine::Node* blotNode = sprite->node();
  EXPECT_EQ(blotNode->parent(), parts.cell->transBolts.Get());
  EXPECT_TRUE(Near(blotNode->localPosition(), {0, 0.25f, 0}));
  // A half turn may read back as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(blotNode->localEulerAngles().z), 180.0f, 1e-3f);
  Frames(1);
  EXPECT_FALSE(placeholderRef) << "the placeholder goes at the end of the frame";
}

TEST_F(CellBlots, InitDrawsChoicePositionAndTurnFromTheSeed) {
  bolts = {BlotTemplate("BlotA", 1.0f), BlotTemplate("BlotB", 1.0f), BlotTemplate("BlotC", 1.0f)};
  // Builds 24 cells from a seed and returns one string per cell with the blot's name, its y offset
  // and whether it is turned, such as BlotB/0.120000/1. Comparing two lists therefore compares all
  // three draws at once.
  auto build = [&](std::uint32_t seed) {
    // Seeding has to come before Init, which makes the draws. Otherwise the second build would
    // carry on where the first left the generator.
    cell_random::Seed(seed);
    engine::Node* root = engine::Node::Create("cells");
    auto* group = root->AddComponent<ColorCellGroup>();
    std::vector<ColorCell*> cells;
    for (int i = 0; i < 24; ++i) cells.push_back(MakeCell(root, engine::Color(1, 1, 0, 1)).cell);
    group->Init(cells);
    std::vector<std::string> out;
    for (ColorCell* c : cells) {
      engine::Node* b = c->spriteRendererBoom->node();
      const float r = b->localPosition().y;
      const float z = b->localEulerAngles().z;
      EXPECT_GE(r, 0.0f);
      EXPECT_LE(r, 0.3f);
      EXPECT_TRUE(std::abs(z) < 1e-3f || std::abs(std::abs(z) - 180.0f) < 1e-3f) << z;
      out.push_back(b->name() + "/" + std::to_string(r) + "/" + std::to_string(std::abs(z) > 90));
    }
    return out;
  };
  const auto first = build(11);
  EXPECT_EQ(first, build(11));
  std::set<std::string> chosen;
  // The text before the first slash is the blot's name, so the set holds distinct blots only. With
  // a fixed seed the result is repeatable.
  for (const auto& s : first) chosen.insert(s.substr(0, s.find('/')));
  EXPECT_EQ(chosen.size(), 3u) << "24 cells use every one of three blots";
}

TEST_F(CellBlots, AStyleWithoutBlotsStillPaints) {
  // With no templates to choose from, painting must still mark the cell as taken and the group
  // must still report completion exactly once, or a picture in such a style would never count as
  // finished.
  bolts.clear();
  engine::Node* root = engine::Node::Create("cells");
  auto* group = root->AddComponent<ColorCellGroup>();
  auto parts = MakeCell(root, engine::Color(1, 0, 0, 1));
  group->Init({parts.cell});
  int complete = 0;
  group->eventCompleteBurstsColorCells.Subscribe([&] { ++complete; });
  group->BurstsColorCell(parts.cell);
  Frames(10);
  EXPECT_TRUE(parts.cell->isTake);
  EXPECT_EQ(complete, 1);
}

using ClippingGroups = PaintTest;

TEST_F(ClippingGroups, MaskIdsAreRemappedOnce) {
  // Ids 1, 2 and 3 become 7, 8 and 6, while 5, 0 and 7 stay as authored.
  const std::pair<int, int> cases[] = {{1, 7}, {2, 8}, {3, 6}, {5, 5}, {0, 0}, {7, 7}};
  for (auto [authored, used] : cases) {
    SCOPED_TRACE(authored);
    ClippingGroup* g = MakeClippingGroup(nullptr, authored);
    g->SetMask();
    EXPECT_EQ(g->ClippingGroupId(), used);
    EXPECT_TRUE(g->isSetMask);
    g->SetMask();
    EXPECT_EQ(g->ClippingGroupId(), used) << "a second SetMask does nothing";
    auto* mask = g->node()->GetComponent<engine::SpriteMask>();
    ASSERT_NE(mask, nullptr);
    // The mask carries the remapped id, the same number a clipped blot carries in maskGroup. If
    // either kept the authored id, the two would no longer match.
    EXPECT_EQ(mask->groupId, used);
    EXPECT_FALSE(g->node()->GetComponent<engine::SpriteRenderer>()->enabled()) << "a stencil is not drawn";
  }
}

TEST_F(ClippingGroups, AMaskedCellsBlotIsClippedToItsGroup) {
  ClippingGroup* group = MakeClippingGroup(nullptr, 1);
  auto a = MakeCell(nullptr, engine::Color(1, 0, 0, 1));
  auto b = MakeCell(nullptr, engine::Color(0, 0, 1, 1));
  a.cell->clippingGroup = group;
  b.cell->clippingGroup = group;
  auto blot = BlotTemplate("BlotA", 1.0f);
  a.cell->CreateBoom(*blot, {}, {});
  b.cell->CreateBoom(*blot, {}, {});

  EXPECT_EQ(group->ClippingGroupId(), 7) << "shared by two cells, remapped once";
  // Both looks come from the loader's shared material copies of the remapped id.
  ObjectLoader* loader = ObjectLoader::Q();
  ASSERT_EQ(loader->materialsBolts.count(7), 1u);
  ASSERT_EQ(loader->materialsStencil.count(7), 1u);
  EXPECT_EQ(loader->materialsBolts[7]->GetInt(Material::kClippingGroup), 7);
  // Nothing is filed under the authored id 1, so the remap has to happen before the materials are
  // looked up.
  EXPECT_EQ(loader->materialsBolts.count(1), 0u);
  EXPECT_EQ(group->node()->GetComponent<engine::SpriteRenderer>()->sortingOrder, data().ordersLayers.ORDER_BOLTS_MASKS);
  for (auto* cell : {a.cell, b.cell}) {
    engine::SpriteRenderer* sprite = cell->spriteRendererBoom.Get();
    EXPECT_EQ(sprite->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(sprite->maskGroup, 7);
    // The blot's own ClippingGroup just carries the id. Its isSetMask stays false, unlike that of
    // the shared group, which was made a stencil.
    auto* own = sprite->node()->GetComponent<ClippingGroup>();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->ClippingGroupId(), 7);
    EXPECT_FALSE(own->isSetMask);
    auto* info = sprite->node()->GetComponent<Bolt>();
    ASSERT_NE(info, nullptr);
    // Bolt points at the shared group, not at the blot's own one. Picking up paint depends on this
    // link, since a clipped blot counts only while that group's mask lies under the ball.
    EXPECT_EQ(info->clippingGroup.Get(), group);
  }
}

TEST_F(ClippingGroups, AnUnmaskedBlotIsDrawnEverywhere) {
  auto a = MakeCell(nullptr, engine::Color(1, 0, 0, 1));
  auto blot = BlotTemplate("BlotA", 1.0f);
  a.cell->CreateBoom(*blot, {}, {});
  engine::SpriteRenderer* sprite = a.cell->spriteRendererBoom.Get();
  EXPECT_EQ(sprite->maskInteraction, engine::MaskInteraction::None);
  // Bolt is still present with an empty group, which is how picking up paint tells an unclipped
  // blot.
  EXPECT_EQ(sprite->node()->GetComponent<ClippingGroup>(), nullptr);
  EXPECT_FALSE(sprite->node()->GetComponent<Bolt>()->clippingGroup);
}
