/*
 * Checks how group settings combine down the node tree and how the UI system's draw list reflects
 * them. The first test asks for the effective state at a leaf node, the second collects the
 * ordered list of graphics with their alphas. Each test keeps editing one tree and asks again
 * without a tick between, so later expectations rest on the earlier edits and changes must show at
 * once.
 */
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

class CanvasGroupTest : public uitest::UITest {};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirFlags) {
  Canvas* canvas = MakeCanvas("canvas");
  Node* outer = Node::Create("outer", canvas->node());
  Node* inner = Node::Create("inner", outer);
  Node* leaf = Node::Create("leaf", inner);
  auto* go = outer->AddComponent<CanvasGroup>();
  auto* gi = inner->AddComponent<CanvasGroup>();
  go->alpha = 0.5f;
  gi->alpha = 0.4f;
  gi->interactable = false;

  // The leaf has no group itself, so its state comes from its ancestors: 0.5 × 0.4 = 0.2. One
  // false flag on the inner group is enough to switch off interaction.
  CanvasGroup::State s = CanvasGroup::EffectiveAt(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.2f);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);

  go->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::EffectiveAt(leaf).blocksRaycasts);

  // A disabled group adds nothing; a group that ignores its parents starts afresh.
  go->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAt(leaf).alpha, 0.4f);
  go->SetEnabled(true);
  gi->ignoreParentGroups = true;
  // The outer group is enabled again with alpha 0.5 and blocksRaycasts false, yet neither reaches
  // the leaf.
  s = CanvasGroup::EffectiveAt(leaf);
  EXPECT_FLOAT_EQ(s.alpha, 0.4f);
  EXPECT_TRUE(s.blocksRaycasts);
}

TEST_F(CanvasGroupTest, DrawOrderCarriesGroupAlphaAndFollowsCanvasesThenHierarchy) {
  Canvas* top = MakeCanvas("top", 10);
  Canvas* bottom = MakeCanvas("bottom", 1);
  UIImage* a = MakeImage("a", bottom->node(), {0, 0}, {10, 10});
  UIImage* b = MakeImage("b", bottom->node(), {0, 0}, {10, 10});
  UIImage* t = MakeImage("t", top->node(), {0, 0}, {10, 10});
  Node* nestedNode = Node::Create("nested", bottom->node());
  auto* nested = nestedNode->AddComponent<Canvas>();
  nested->sortingOrder = 20;
  UIImage* n = MakeImage("n", nestedNode, {0, 0}, {10, 10});
  UIImage* c = MakeImage("c", bottom->node(), {0, 0}, {10, 10});
  auto* g = a->node()->AddComponent<CanvasGroup>();
  g->alpha = 0.25f;

  auto items = ui().CollectDrawOrder();
  std::vector<Graphic*> order;
  for (auto& i : items) order.push_back(i.graphic);
  // Canvas orders 1, 10 and 20 give the sequence bottom, top, nested, whatever order they were
  // created in. The nested canvas is placed by its own 20 although it hangs under bottom.
  EXPECT_EQ(order, (std::vector<Graphic*>{a, b, c, t, n}));
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  EXPECT_FLOAT_EQ(items[1].alpha, 1.0f);

  // A nested canvas without its own order draws with its parent's part.
  nested->overrideSorting = false;
  items = ui().CollectDrawOrder();
  order.clear();
  for (auto& i : items) order.push_back(i.graphic);
  // Its 20 no longer counts, so n moves ahead of t. It still comes after c, though its canvas node
  // was created before c: the parent's own images go first.
  EXPECT_EQ(order, (std::vector<Graphic*>{a, b, c, n, t}));

  // Switched-off canvases and images draw nothing.
  top->SetEnabled(false);
  b->SetEnabled(false);
  order.clear();
  for (auto& i : ui().CollectDrawOrder()) order.push_back(i.graphic);
  // Switching off top removes t; n stays because its canvas belongs under bottom.
  EXPECT_EQ(order, (std::vector<Graphic*>{a, c, n}));
}

}  // namespace
