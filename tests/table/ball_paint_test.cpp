// The paint on the ball: the three colour slots of its view, the trail's colour shown on
// it, clearing, and picking paint up from the blots under the ball by point query, where a
// clipped blot counts only when its own mask lies under the ball too.
#include <ostream>
#include <cmath>
#include <optional>

#include "BallFlipperFixture.h"
#include "table/cells/Bolt.h"
#include "table/cells/ClippingGroup.h"
#include "support/ParamName.h"

using namespace ball_flipper_test;

namespace {

constexpr int kBlotLayer = 20;
constexpr int kMaskLayer = 21;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kYellow{1, 1, 0, 1};

class BallPaint : public BallFlipperTable {
 protected:
  BallController* ball = nullptr;

  void SetUp() override {
    BallFlipperTable::SetUp();
    ball = MakeBall({0, 0});
    ball->NeedLayer = LayerBit(kBlotLayer);
    ball->NeedLayerMask = LayerBit(kMaskLayer);
    Steps(1);
    ball->RestartBall();
  }
  BallView& view() { return *ball->meshView; }

  // A blot of paint: a trigger on the blot layer with its sprite and Bolt.
  Node* Blot(const std::string& name, Vec2 at, int order, Color color, ClippingGroup* group = nullptr) {
    Node* n = Node::Create(name);
    n->SetLayer(kBlotLayer);
    n->SetPosition({at.x, at.y, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    auto* s = n->AddComponent<SpriteRenderer>();
    s->sortingOrder = order;
    s->color = color;
    n->AddComponent<Bolt>()->clippingGroup = group;
    return n;
  }
  // A clipping mask: a trigger on the mask layer carrying its group.
  ClippingGroup* Mask(const std::string& name, Vec2 at, int id) {
    Node* n = Node::Create(name);
    n->SetLayer(kMaskLayer);
    n->SetPosition({at.x, at.y, 0});
    auto* box = n->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    box->SetIsTrigger(true);
    auto* g = n->AddComponent<ClippingGroup>();
    g->clippingGroupId = id;
    return g;
  }
};

}  // namespace

TEST_F(BallPaint, EachNewColourFillsTheNextSlotAndAFourthFillsNone) {
  ball->ColorBall(kRed);
  ball->ColorBall(kGreen);
  ball->ColorBall(kRed);  // already carried: no new slot
  ball->ColorBall(kBlue);
  ball->ColorBall(kYellow);
  ASSERT_EQ(ball->listBolts.size(), 4u);
  EXPECT_EQ(ball->colorBall, kYellow);
  EXPECT_TRUE(ball->isPaintBall());
  EXPECT_EQ(view().GetMaterialColor("_Color_1"), kRed);
  EXPECT_EQ(view().GetMaterialColor("_Color_2"), kGreen);
  EXPECT_EQ(view().GetMaterialColor("_Color_3"), kBlue);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_1_power"), 1.0f);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_2_power"), 0.6f);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_3_power"), 0.3f);

  // The trail's fading colour with four colours carried drives the third slot.
  ball->SetColorByLine(kYellow.WithAlpha(0.5f));  // a new colour: the list grows, no slot
  EXPECT_EQ(ball->listBolts.size(), 5u);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_3_power"), 0.5f * 0.3f);
  EXPECT_EQ(view().GetMaterialColor("_Color_3"), kBlue);
}

TEST_F(BallPaint, ColoursWithinATinyDifferenceAreTheSamePaint) {
  ball->ColorBall(kRed);
  ball->ColorBall(Color(1, 0, 0.000001f, 1));
  EXPECT_EQ(ball->listBolts.size(), 1u);
  ball->ColorBall(Color(1, 0, 0.001f, 1));
  EXPECT_EQ(ball->listBolts.size(), 2u);
}

struct LineCase {
  int carried;       // colours on the ball before the trail's colour is shown
  const char* slot;  // the strength that follows the trail's alpha
  float full;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.carried << " carried"; }

class BallPaintLine : public BallPaint, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BallPaintLine, TheTrailsAlphaDrivesTheNewestSlotAndTheOverlay) {
  const Color palette[] = {kRed, kGreen, kBlue};
  const Color last = palette[GetParam().carried - 1].WithAlpha(0.25f);
  for (int i = 0; i + 1 < GetParam().carried; ++i) ball->ColorBall(palette[i]);
  ball->ColorBall(last);
  ball->SetColorByLine(last);
  EXPECT_EQ(static_cast<int>(ball->listBolts.size()), GetParam().carried);
  EXPECT_NEAR(view().GetMaterialFloat(GetParam().slot), 0.25f * GetParam().full, 1e-6f);
  EXPECT_EQ(ball->spriteColor->color, Color(last.r, last.g, last.b, 0.25f * 0.8f));
}

INSTANTIATE_TEST_SUITE_P(Counts, BallPaintLine,
                         ::testing::Values(LineCase{1, "_Color_1_power", 1.0f}, LineCase{2, "_Color_2_power", 0.6f},
                                           LineCase{3, "_Color_3_power", 0.3f}));

// Colours compare with their alpha: a trail fading out brings its colour in again.
TEST_F(BallPaint, AFadingTrailColourCountsAsAnotherColour) {
  ball->ColorBall(kRed);
  ball->SetColorByLine(kRed.WithAlpha(0.5f));
  ASSERT_EQ(ball->listBolts.size(), 2u);
  EXPECT_EQ(view().GetMaterialColor("_Color_2"), kRed.WithAlpha(0.5f));
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_2_power"), 0.5f * 0.6f);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_1_power"), 1.0f);
}

TEST_F(BallPaint, StoppingPaintClearsTheColoursAndTheOverlay) {
  ball->ColorBall(kRed);
  ball->ColorBall(kGreen);
  ball->SetColorByLine(kGreen);
  ball->isPaintBall(false);
  EXPECT_FALSE(ball->isPaintBall());
  EXPECT_TRUE(ball->listBolts.empty());
  for (const char* p : {"_Color_1_power", "_Color_2_power", "_Color_3_power"})
    EXPECT_EQ(view().GetMaterialFloat(p), 0.0f) << p;
  EXPECT_EQ(ball->spriteColor->color, Color(1, 1, 1, 0));
  // The next colour starts from the first slot again.
  ball->ColorBall(kBlue);
  EXPECT_EQ(view().GetMaterialColor("_Color_1"), kBlue);
  EXPECT_FLOAT_EQ(view().GetMaterialFloat("_Color_1_power"), 1.0f);
}

// ---- picking paint up ----

struct PickCase {
  const char* name;
  std::vector<Color> blots;  // in creation order, all under the ball
  std::vector<int> orders;
  std::vector<int> clippedTo;       // -1: unclipped, else the index of its mask group
  std::vector<bool> maskUnderBall;  // per mask group
  std::optional<int> picked;        // index of the blot whose colour the ball takes
};

class BallPaintPickUp : public BallPaint, public ::testing::WithParamInterface<PickCase> {};

TEST_P(BallPaintPickUp, TakesTheTopmostVisibleBlot) {
  const PickCase& c = GetParam();
  std::vector<ClippingGroup*> groups;
  for (std::size_t g = 0; g < c.maskUnderBall.size(); ++g)
    groups.push_back(
        Mask("mask" + std::to_string(g), c.maskUnderBall[g] ? Vec2(0.2f, 0) : Vec2(5, 5), static_cast<int>(g) + 1));
  for (std::size_t i = 0; i < c.blots.size(); ++i)
    Blot("blot" + std::to_string(i), {0.1f * static_cast<float>(i), 0}, c.orders[i], c.blots[i],
         c.clippedTo[i] < 0 ? nullptr : groups[c.clippedTo[i]]);
  std::vector<Color> reports;
  ball->eventBallInAreaBolt.Subscribe([&](bool on, Color col) {
    EXPECT_TRUE(on);
    reports.push_back(col);
  });
  Steps(2);
  if (!c.picked) {
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(ball->colorBall, Color::White());
    EXPECT_FALSE(ball->isAreaBolt);
    EXPECT_FALSE(ball->isPaintBall());
    return;
  }
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.size(), 2u);  // every frame while over the paint
  EXPECT_EQ(reports.back(), c.blots[*c.picked]);
  EXPECT_EQ(ball->colorBall, c.blots[*c.picked]);
  EXPECT_TRUE(ball->isAreaBolt);
  EXPECT_TRUE(ball->isPaintBall());
}

INSTANTIATE_TEST_SUITE_P(
    Blots, BallPaintPickUp,
    ::testing::Values(
        PickCase{"higher_order_wins", {kRed, kGreen}, {5, 7}, {-1, -1}, {}, 1},
        PickCase{"lower_order_later_loses", {kRed, kGreen}, {7, 5}, {-1, -1}, {}, 0},
        PickCase{"tie_keeps_the_first", {kRed, kGreen}, {5, 5}, {-1, -1}, {}, 0},
        PickCase{"clipped_top_without_its_mask_is_ignored", {kRed, kGreen}, {5, 9}, {-1, 0}, {false}, 0},
        PickCase{"clipped_top_with_its_mask_wins", {kRed, kGreen}, {5, 9}, {-1, 0}, {true}, 1},
        PickCase{"another_groups_mask_does_not_count", {kRed, kGreen}, {5, 9}, {-1, 0}, {false, true}, 0},
        PickCase{"hidden_first_blot_lets_a_lower_one_win", {kGreen, kRed}, {9, 2}, {0, -1}, {false}, 1},
        PickCase{"only_a_hidden_blot", {kGreen}, {9}, {0}, {false}, std::nullopt},
        PickCase{"alpha_exactly_0_3_does_not_recolour", {Color(1, 0, 0, 0.3f)}, {5}, {-1}, {}, std::nullopt},
        PickCase{
            "a_faint_top_blot_hides_a_strong_one", {kRed, Color(0, 1, 0, 0.2f)}, {5, 7}, {-1, -1}, {}, std::nullopt},
        PickCase{"alpha_just_above_counts", {Color(1, 0, 0, 0.31f)}, {5}, {-1}, {}, 0}),
    test_support::ParamName());

TEST_F(BallPaint, PaintAwayFromTheBallIsNotPickedUp) {
  Blot("far", {3, 3}, 5, kRed);
  Steps(2);
  EXPECT_EQ(ball->colorBall, Color::White());
  EXPECT_FALSE(ball->isAreaBolt);
}
