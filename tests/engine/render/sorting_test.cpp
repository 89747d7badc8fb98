// Drawing order: sortingOrder, creation-order ties, sorting groups, what is skipped.
#include "render_fixture.h"

#include <functional>
#include <vector>

#include "engine/render/SortingGroup.h"
#include "support/ParamName.h"

using namespace rendertest;

namespace {

struct OrderCase {
  const char* name;
  int orderA, orderB, orderC;  // sprites made in the order A (red), B (green), C (blue)
  Rgba top;
};

// Joins the drawing fixture with the parameter, so each row of the table runs as a test of its own
// with a newly built fixture.
class SortOrder : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortOrder, HighestOrderIsOnTopAndTiesKeepCreationOrder) {
  const OrderCase& c = GetParam();
  // The three sprites have the same size and place, so the centre pixel shows whichever was drawn
  // last and one colour is enough to tell the order.
  AddSprite("a", 4, kRed, {0, 0}, c.orderA);
  AddSprite("b", 4, kGreen, {0, 0}, c.orderB);
  AddSprite("c", 4, kBlue, {0, 0}, c.orderC);
  Draw();
  EXPECT_COLOR(At(0, 0), c.top);
}

// The rows cover a clear winner in first and middle place, ties, and negative values. With 3, 3, 0
// the tie is between A and B, and B wins because it was made later; with -1, -5, -2 the value
// nearest to zero is the highest, so A wins.
INSTANTIATE_TEST_SUITE_P(Cases, SortOrder,
                         ::testing::Values(OrderCase{"first_highest", 5, 1, 2, kRed},
                                           OrderCase{"middle_highest", 0, 9, -3, kGreen},
                                           OrderCase{"all_equal_last_made_wins", 1, 1, 1, kBlue},
                                           OrderCase{"tie_on_top_later_wins", 3, 3, 0, kGreen},
                                           OrderCase{"negative_orders", -1, -5, -2, kRed}),
                         test_support::ParamName());

TEST_F(RenderFixture, TieKeepsCreationOrderEvenWhenEnabledInReverse) {
  auto* first = AddSprite("first", 4, kRed, {0, 0}, 0);
  auto* second = AddSprite("second", 4, kGreen, {0, 0}, 0);
  second->SetEnabled(false);
  first->SetEnabled(false);
  first->SetEnabled(true);
  second->SetEnabled(true);
  Draw();
  EXPECT_COLOR(At(0, 0), kGreen);
  // The list runs from the bottom sprite to the top one, so the earlier of two equals stands at
  // index 0. The size is asserted first because the next line indexes into it.
  ASSERT_EQ(service->lastDrawOrder().size(), 2u);
  EXPECT_EQ(service->lastDrawOrder()[0], first);
}

TEST_F(RenderFixture, ChangingAnOrderTakesEffectNextFrame) {
  auto* red = AddSprite("red", 4, kRed, {0, 0}, 0);
  AddSprite("green", 4, kGreen, {0, 0}, 1);
  Draw();
  EXPECT_COLOR(At(0, 0), kGreen);
  // A plain write to the field with no call to announce it: the next Draw has to read the value
  // afresh and move red from below green (0 against 1) to above it (2 against 1).
  red->sortingOrder = 2;
  Draw();
  EXPECT_COLOR(At(0, 0), kRed);
}

TEST_F(RenderFixture, SortingGroupDrawsItsSubtreeAtTheGroupsOrder) {
  engine::Node* group = engine::Node::Create("group");
  group->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
  // Inside the group: low own orders, still above the outside sprite of order 3.
  AddSprite("inner_low", 4, kRed, {0, 0}, -10, group);
  AddSprite("inner_high", 2, kGreen, {0, 0}, -9, group);
  // The sprites are concentric squares with half sizes 1, 2 and 3 for green, red and blue. A step
  // to x = 1.5 leaves green and meets red, and x = 2.5 leaves red and meets blue, so the three
  // probes reveal the whole stacking.
  AddSprite("outside", 6, kBlue, {0, 0}, 3);
  Draw();
  EXPECT_COLOR(At(0, 0), kGreen);    // the group's own orders sort inside it
  EXPECT_COLOR(At(1.5f, 0), kRed);   // inner_low shows around inner_high
  EXPECT_COLOR(At(2.5f, 0), kBlue);  // outside sprite beyond the group's sprites
}

TEST_F(RenderFixture, SortingGroupBelowAnOutsideSpriteKeepsItsWholeSubtreeBelow) {
  engine::Node* group = engine::Node::Create("group");
  group->AddComponent<engine::SortingGroup>()->sortingOrder = 0;
  // An order of 1000 counts only against others in the same group. Against the outside sprite the
  // group's 0 is compared with 1, so red stays below.
  AddSprite("inner", 4, kRed, {0, 0}, 1000, group);
  AddSprite("outside", 4, kBlue, {0, 0}, 1);
  Draw();
  EXPECT_COLOR(At(0, 0), kBlue);
}

TEST_F(RenderFixture, NestedGroupsSortInsideTheirParentGroup) {
  engine::Node* outer = engine::Node::Create("outer");
  outer->AddComponent<engine::SortingGroup>()->sortingOrder = 1;
  engine::Node* inner = engine::Node::Create("inner", outer);
  inner->AddComponent<engine::SortingGroup>()->sortingOrder = -1;
  // The 50 is compared only within inner. One level up inner stands as -1 against the 0 of
  // in_outer, and at the top outer stands as 1 against the 0 of outside.
  AddSprite("in_inner", 4, kRed, {0, 0}, 50, inner);
  AddSprite("in_outer", 4, kGreen, {0, 0}, 0, outer);
  AddSprite("outside", 4, kBlue, {0, 0}, 0);
  Draw();
  // outside (0) < outer (1); inside outer: inner group (-1) < in_outer (0).
  EXPECT_COLOR(At(0, 0), kGreen);
  const auto& order = service->lastDrawOrder();
  // Together with green on top, the two names below fix all three places: outside, in_inner,
  // in_outer.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0]->node()->name(), "outside");
  EXPECT_EQ(order[1]->node()->name(), "in_inner");
}

TEST_F(RenderFixture, DisabledGroupLetsItsRenderersSortOnTheirOwn) {
  engine::Node* group = engine::Node::Create("group");
  auto* g = group->AddComponent<engine::SortingGroup>();
  g->sortingOrder = 100;
  AddSprite("inner", 4, kRed, {0, 0}, 0, group);
  AddSprite("outside", 4, kBlue, {0, 0}, 1);
  // Switched off after the sprites exist. While enabled, the 100 would lift red above blue;
  // without it red falls back to its own 0 and loses to the 1 of the outside sprite.
  g->SetEnabled(false);
  Draw();
  EXPECT_COLOR(At(0, 0), kBlue);
}

TEST_F(RenderFixture, HiddenRenderersAreNotDrawn) {
  // The only sprite that should show has the lowest order, so any of the four hidden ones above it
  // would cover the centre in red if it were drawn.
  AddSprite("under", 4, kGreen, {0, 0}, 0);
  auto* disabled = AddSprite("disabled", 4, kRed, {0, 0}, 1);
  disabled->SetEnabled(false);
  auto* inactive = AddSprite("inactive", 4, kRed, {0, 0}, 2);
  inactive->node()->SetActive(false);
  auto* clear = AddSprite("clear", 4, kRed, {0, 0}, 3);
  // Fully transparent. It would not alter the picture either way, so only the size of the draw
  // list at the end shows that it was left out.
  clear->color.a = 0;
  auto* noSprite = AddSprite("none", 4, kRed, {0, 0}, 4);
  // With no sprite set there is nothing to draw, and the renderer must be passed over without its
  // missing picture being used.
  noSprite->sprite.reset();
  Draw();
  EXPECT_COLOR(At(0, 0), kGreen);
  EXPECT_EQ(service->lastDrawOrder().size(), 1u);
}

// Frame after frame the order starts from the last one: every kind of change between
// two frames must still give the order a fresh sort gives.
TEST_F(RenderFixture, OrderCarriedOverBetweenFramesFollowsEveryChange) {
  using engine::SpriteRenderer;
  engine::Node* group = engine::Node::Create("group");
  group->AddComponent<engine::SortingGroup>()->sortingOrder = 9;
  SpriteRenderer* a = AddSprite("a", 1, kRed, {0, 0}, 1);
  SpriteRenderer* b = AddSprite("b", 1, kRed, {0, 0}, 3);
  SpriteRenderer* c = AddSprite("c", 1, kRed, {0, 0}, 5);
  // Filled in by later steps. The lambdas capture by reference and run only when their step comes,
  // so they see the pointers as they are by then.
  SpriteRenderer* d = nullptr;
  SpriteRenderer* e = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<std::vector<const engine::RendererComponent*>()> expected;
  };
  // The steps build on each other and cannot be reordered. Starting from a 1, b 3, c 5, adding d
  // at 2 gives a d b c; raising a to 4 gives d b a c; lowering c to 4 ties it with a, which was
  // made earlier and stays below.
  const std::vector<Step> steps = {
      {"unchanged", [] {},
       [&] {
         return std::vector<const engine::RendererComponent*>{a, b, c};
       }},
      {"a new one in the middle",
       [&] {
         d = AddSprite("d", 1, kRed, {0, 0}, 2);
       },
       [&] {
         return std::vector<const engine::RendererComponent*>{a, d, b, c};
       }},
      {"an order changed", [&] { a->sortingOrder = 4; },
       [&] {
         return std::vector<const engine::RendererComponent*>{d, b, a, c};
       }},
      {"a tie with a later one", [&] { c->sortingOrder = 4; },
       [&] {
         return std::vector<const engine::RendererComponent*>{d, b, a, c};
       }},
      {"one hidden", [&] { b->color.a = 0; },
       [&] {
         return std::vector<const engine::RendererComponent*>{d, a, c};
       }},
      {"shown again with a new one",
       [&] {
         // Two changes in one step: b returns to its old place by order 3, and e enters at the
         // bottom with order 0.
         b->color.a = 1, e = AddSprite("e", 1, kRed, {0, 0}, 0);
       },
       [&] {
         return std::vector<const engine::RendererComponent*>{e, d, b, a, c};
       }},
      {"moved into a group", [&] { e->node()->SetParent(group); },
       [&] {
         // Its own 0 no longer counts once it is under the group, whose 9 puts it above the
         // others.
         return std::vector<const engine::RendererComponent*>{d, b, a, c, e};
       }},
      {"one destroyed", [&] { a->node()->Destroy(), world->FlushDestroys(); },
       [&] {
         // The pending destroy is carried out before the next frame is drawn. From here a points
         // to a dead component, so the expected list of this last step leaves it out.
         return std::vector<const engine::RendererComponent*>{d, b, c, e};
       }},
  };
  for (const Step& step : steps) {
    step.change();
    // Only the order is compared here, not pixels, which is why the sprites can all be red and lie
    // on the same spot.
    service->DrawFrame();
    const auto& order = service->lastDrawOrder();
    EXPECT_EQ(std::vector<const engine::RendererComponent*>(order.begin(), order.end()), step.expected()) << step.what;
  }
}

TEST_F(RenderFixture, DestroyedRendererLeavesTheDrawList) {
  auto* s = AddSprite("gone", 4, kRed, {0, 0}, 0);
  s->node()->Destroy();
  Draw();
  EXPECT_COLOR(At(0, 0), kBlack);
  // The black pixel alone would also pass if the sprite were merely skipped; a count of 0 shows
  // that the service no longer holds it.
  EXPECT_EQ(service->rendererCount(), 0u);
}

}  // namespace
