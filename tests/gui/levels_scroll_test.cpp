// The carousel: where ShowElements and SetStartIndexElement put the elements and which
// items they show, the recycling at both ends under long drags, and the snap at rest.
#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "GuiTestSupport.h"
#include "engine/io/ComponentRegistry.h"
#include "engine/io/Template.h"
#include "engine/ui/RectTransform.h"
#include "gui/levels/HorizontalScroll.h"
#include "gui/levels/IScrollElement.h"

namespace {

// An element that remembers the item it shows.
class ScrollTestElement : public engine::Component, public IScrollElement {
 public:
  int shown = -1;
  int views = 0;
  void SetElement(int _index, HorizontalScroll*) override { shown = _index; }
  void UpdateView() override { ++views; }
};

class ScrollTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    engine::ComponentRegistry::Register<ScrollTestElement>("ScrollTestElement");
    element_ = engine::Template::FromJson(nlohmann::json::parse(R"({"template": {"name": "element", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "ScrollTestElement"}]}})"),
                                          "scroll_element.json");
    engine::Node* n = engine::Node::Create("carousel", canvas()->node());
    n->AddComponent<engine::RectTransform>();
    scroll_ = n->AddComponent<HorizontalScroll>();
    scroll_->elementPrefab = element_;
    scroll_->ChangeCenterElement.Subscribe([this](int i) { centres_.push_back(i); });
  }
  std::vector<float> Xs() const {
    std::vector<float> out;
    for (auto* r : scroll_->CreatedElements()) out.push_back(r->anchoredPosition().x);
    return out;
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (auto* r : scroll_->CreatedElements()) out.push_back(r->node()->GetComponent<ScrollTestElement>()->shown);
    return out;
  }
  // Slots in units of spaceDistance, for comparing with Xs().
  static std::vector<float> Slots(std::initializer_list<int> k) {
    std::vector<float> out;
    for (int v : k) out.push_back(450.0f * v);
    return out;
  }

  HorizontalScroll* scroll_ = nullptr;
  std::vector<int> centres_;

 private:
  std::shared_ptr<engine::Template> element_;
};

TEST_F(ScrollTest, ShowAndStartIndexPlaceTheRow) {
  struct Case {
    int count;
    int start;
    std::vector<float> xs;
    std::vector<int> shown;
    int centre;
  };
  const Case cases[] = {
      {10, 0, Slots({0, 1, 2, 3, 4}), {0, 1, 2, 3, 4}, 0},
      {10, 1, Slots({-1, 0, 1, 2, 3}), {0, 1, 2, 3, 4}, 1},
      {10, 5, Slots({-2, -1, 0, 1, 2}), {3, 4, 5, 6, 7}, 5},
      {10, 8, Slots({-4, -3, -2, -1, 0}), {4, 5, 6, 7, 8}, 8},
      {10, 9, Slots({-5, -4, -3, -2, -1}), {4, 5, 6, 7, 8}, 9},  // the last item comes in next frame
      {3, 0, Slots({0, 1, 2}), {0, 1, 2}, 0},
      // Few items: the row never shows an item outside 0..count − 1.
      {3, 2, Slots({-2, -1, 0}), {0, 1, 2}, 2},
      {4, 2, Slots({-2, -1, 0, 1}), {0, 1, 2, 3}, 2},
      {10, 40, Slots({-5, -4, -3, -2, -1}), {4, 5, 6, 7, 8}, 9},  // past the end: the last item
  };
  for (const Case& c : cases) {
    scroll_->ShowElements(c.count, c.start);
    EXPECT_EQ(Xs(), c.xs) << c.count << " items from " << c.start;
    EXPECT_EQ(Shown(), c.shown) << c.count << " items from " << c.start;
    EXPECT_EQ(scroll_->indexesElements, c.shown);
    EXPECT_EQ(scroll_->IndexCenterElement(), c.centre);
    EXPECT_EQ(centres_.back(), c.centre);
  }
  Frame();
  EXPECT_EQ(scroll_->CreatedElements().size(), 5u) << "a new showing replaces the old elements";
  EXPECT_EQ(canvas()->node()->Find("carousel")->children().size(), 5u);
}

TEST_F(ScrollTest, SettingTheCentreAlwaysTellsIt) {
  scroll_->ShowElements(10);
  centres_.clear();
  scroll_->IndexCenterElement(3);
  scroll_->IndexCenterElement(3);
  EXPECT_EQ(centres_, (std::vector<int>{3, 3}));
}

TEST_F(ScrollTest, LongDragsRecycleWithinTheItems) {
  struct Case {
    const char* name;
    float drag;  // per frame
    int expectCentre;
  };
  const Case cases[] = {{"to the far left", -300.0f, 9}, {"to the far right", 300.0f, 0}};
  for (const Case& c : cases) {
    scroll_->ShowElements(10, 5);
    std::set<int> seen;
    for (int f = 0; f < 200; ++f) {
      scroll_->dragInput = c.drag;
      scroll_->Step(0.02f);
      for (int i : scroll_->indexesElements) seen.insert(i);
      // The row stays ordered and one slot apart.
      const std::vector<float> xs = Xs();
      for (std::size_t j = 1; j < xs.size(); ++j) ASSERT_NEAR(xs[j] - xs[j - 1], 450.0f, 1e-2f) << c.name;
      const std::vector<int> shown = Shown();
      EXPECT_EQ(shown, scroll_->indexesElements) << c.name;
      for (std::size_t j = 1; j < shown.size(); ++j) ASSERT_EQ(shown[j], shown[j - 1] + 1) << c.name;
    }
    for (int f = 0; f < 300; ++f) scroll_->Step(0.02f);  // let it come to rest
    EXPECT_GE(*seen.begin(), 0) << c.name;
    EXPECT_LE(*seen.rbegin(), 9) << c.name;
    EXPECT_EQ(scroll_->IndexCenterElement(), c.expectCentre) << c.name;
    EXPECT_EQ(scroll_->dragInput, 0.0f);
  }
}

TEST_F(ScrollTest, AtRestTheRowSnapsTowardTheNearestSlots) {
  struct Case {
    float shift;     // the row stands this far from the slots -2..2
    float expected;  // movement of every element in one 0.02 s frame
  };
  const Case cases[] = {
      {-100.0f, 10.0f},  // 100 left: a tenth of the way back
      {100.0f, -10.0f},
      {0.0f, 0.0f},
      {-300.0f, -15.0f},  // past the half: on to the next slot to the left
  };
  for (const Case& c : cases) {
    scroll_->ShowElements(10, 2);
    ASSERT_EQ(Xs(), Slots({-2, -1, 0, 1, 2}));
    for (auto* r : scroll_->CreatedElements()) r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{c.shift, 0});
    const std::vector<float> before = Xs();
    scroll_->Step(0.02f);
    const std::vector<float> after = Xs();
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t j = 0; j < after.size(); ++j)
      EXPECT_NEAR(after[j] - before[j], c.expected, 1e-3f) << "shift " << c.shift << ", element " << j;
  }
}

TEST_F(ScrollTest, SmallDragStopsAndBigOneDiesDown) {
  scroll_->ShowElements(10, 2);
  scroll_->dragInput = 0.5f;  // below minInput
  scroll_->Step(0.02f);
  EXPECT_EQ(scroll_->dragInput, 0.0f);
  scroll_->dragInput = 100.0f;
  scroll_->Step(0.02f);
  EXPECT_FLOAT_EQ(scroll_->dragInput, 80.0f);
}

TEST_F(ScrollTest, NearerTheCentreIsBigger) {
  scroll_->ShowElements(10, 2);
  for (auto* r : scroll_->CreatedElements()) r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{50, 0});
  scroll_->Step(0.02f);
  // Scaling reads the positions before the frame's move: 50 from the centre is half way.
  EXPECT_NEAR(scroll_->CreatedElements()[2]->node()->localScale().x, 1.1f, 1e-4f);
  EXPECT_NEAR(scroll_->CreatedElements()[0]->node()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ScrollTest, EnablingRedrawsEveryElement) {
  scroll_->ShowElements(10);
  scroll_->node()->SetActive(false);
  scroll_->node()->SetActive(true);
  for (auto* r : scroll_->CreatedElements()) EXPECT_GE(r->node()->GetComponent<ScrollTestElement>()->views, 1);
}

TEST_F(ScrollTest, NoTemplateShowsNothing) {
  scroll_->elementPrefab = nullptr;
  scroll_->ShowElements(4);
  EXPECT_TRUE(scroll_->CreatedElements().empty());
  scroll_->Step(0.02f);
  scroll_->SetStartIndexElement(2);
}

}  // namespace
