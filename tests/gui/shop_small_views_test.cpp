// The daily box lays a day item into each of its places; a star item fades and scales
// its star in and out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GuiTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "gui/shop/GUIBoxStarItem.h"
#include "gui/shop/GUIDailyBox.h"
#include "gui/shop/GUIDailyItem.h"

namespace {

using gui_test::GuiTest;

// A daily box with seven places, built from a template made here.
engine::Node* DailyBoxWithPlaces(engine::Node* parent, int places) {
  nlohmann::json children = nlohmann::json::array();
  nlohmann::json refs = nlohmann::json::array();
  // Places 120 wide at steps of 130 leave gaps of 10; with seven of them x runs from 0 * 130 - 390
  // = -390 to 6 * 130 - 390 = 390, so the row is centred. Another count would sit off centre.
  for (int i = 0; i < places; ++i) {
    const std::string name = "day" + std::to_string(i);
    children.push_back(
        {{"name", name},
         {"components",
          {{{"type", "RectTransform"}, {"anchoredPosition", {i * 130 - 390, 0}}, {"sizeDelta", {120, 160}}}}}});
    // The box finds its places by these names, so each entry must match the name of a child pushed
    // above, in day order.
    refs.push_back(name);
  }
  nlohmann::json doc = {
      {"template",
       {{"name", "box"},
        {"components",
         {{{"type", "RectTransform"}, {"sizeDelta", {940, 200}}},
          {{"type", "GUIDailyBox"}, {"listNodeDailyItem", refs}, {"dailyItemPrefab", "GUI/GUI_DailyItem"}}}},
        {"children", children}}}};
  auto t = engine::Template::FromJson(doc, "test daily box");
  // A template that fails to parse gives a null box, which the caller's ASSERT_TRUE turns into a
  // plain test failure.
  return t ? t->Instantiate(parent) : nullptr;
}

TEST_F(GuiTest, DailyBoxTitlesItsDaysAndFillsEachPlace) {
  engine::Node* box = DailyBoxWithPlaces(canvas()->node(), 7);
  ASSERT_TRUE(box);
  Frame();
  GUIDailyBox* daily = box->GetComponent<GUIDailyBox>();
  ASSERT_EQ(daily->listNodeDailyItem.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    engine::Node* place = daily->listNodeDailyItem[i]->node();
    // Exactly one child shows that the box added an item to the place and did not add it twice.
    ASSERT_EQ(place->children().size(), 1u) << "day " << i + 1;
    GUIDailyItem* item = place->children()[0]->GetComponent<GUIDailyItem>();
    ASSERT_TRUE(item && item->title && item->value);
    EXPECT_EQ(item->title->text, "Day " + std::to_string(i + 1));
    EXPECT_EQ(item->value->text, "100");
    EXPECT_EQ(item->TypeDailyItem(), TypeGUIDailyItem::None);
    EXPECT_EQ(item->thisRectTrasform->rect().size(), daily->listNodeDailyItem[i]->rect().size()) << "fills its place";
  }
}

TEST_F(GuiTest, StarItemFadesAndScalesItsStar) {
  engine::Node* n = engine::Node::Create("star", canvas()->node());
  engine::EnsureRect(n);
  engine::Node* s = engine::Node::Create("on", n);
  engine::EnsureRect(s);
  auto* img = s->AddComponent<engine::UIImage>();
  auto* star = n->AddComponent<GUIBoxStarItem>();
  star->starOn = img;
  // Starting from a clear, shrunken star gives both the fade and the scaling a distance to cover.
  img->color.a = 0;
  s->SetLocalScale(engine::Vec3(0.3f));
  star->IsStarOn(true);
  Run(0.1);
  // Strictly between the two ends after 0.1 s, so a star that jumped straight to its final look
  // would fail here; 0.3 s in total must be enough to finish.
  EXPECT_GT(img->color.a, 0.0f);
  EXPECT_LT(img->color.a, 1.0f);
  Run(0.2);
  EXPECT_TRUE(star->IsStarOn());
  EXPECT_FLOAT_EQ(img->color.a, 1.0f);
  EXPECT_NEAR(s->localScale().x, 1.0f, 1e-4f);
  star->IsStarOn(false);
  star->IsStarOn(false);  // a second call replaces the running one
  Run(0.3);
  EXPECT_FALSE(star->IsStarOn());
  EXPECT_FLOAT_EQ(img->color.a, 0.0f);
}

}  // namespace
