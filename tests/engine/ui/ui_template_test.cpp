/*
 * Parses a window template written as JSON, instantiates it and checks that each authored field
 * reached its component. The nodes are found by name under the root, and a layout pass runs before
 * the rects are read. The "bad" node carries values that cannot be used, to show that they leave
 * the defaults in place.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UITestWorld.h"
#include "engine/io/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"

using namespace engine;

namespace {

class UITemplateTest : public uitest::UITest {
 protected:
  // The template names components by type, so the UI types have to be registered before one is
  // instantiated.
  UITemplateTest() { RegisterUIComponents(); }
};

TEST_F(UITemplateTest, AuthoredUIFieldsAreRead) {
  const auto doc = nlohmann::json::parse(R"({"template": {
    "name": "Window", "components": [
      {"type": "Canvas", "sortingOrder": 7},
      {"type": "CanvasScaler", "referenceResolution": [1242, 2208], "matchWidthOrHeight": 0},
      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
    "children": [
      {"name": "panel", "position": [900, 900], "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [0, 135]},
        {"type": "UIImage", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25, "color": "#FF000080"},
        {"type": "GridLayoutGroup", "cellSize": [80, 90], "padding": [1, 2, 3, 4], "constraint": "FixedColumnCount"}]},
      {"name": "label", "components": [
        {"type": "Text", "text": "Уровень 5", "fontSize": 52, "alignment": "MiddleCenter", "fontStyle": "Bold",
         "resizeTextForBestFit": true}]},
      {"name": "bad", "components": [{"type": "UIImage", "imageType": "Round", "sliceBorder": [1, 2]}]}]}})");
  auto t = Template::FromJson(doc, "GUI/test.json");
  ASSERT_TRUE(t);
  Node* root = t->Instantiate();
  ASSERT_TRUE(root);

  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_TRUE(canvas);
  EXPECT_EQ(canvas->sortingOrder, 7);
  // The match value 0 means width only: 1080 screen pixels over 1242 reference units.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1080.0f / 1242.0f);
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);

  Node* panel = root->Find("panel");
  auto* rt = panel->GetComponent<RectTransform>();
  ui().UpdateLayout();
  // The node's own "position" is [900, 900] in the template, which must not show up here.
  EXPECT_EQ(rt->anchoredPosition(), Vec2(0, -20)) << "the authored anchored position wins over the pose";
  // The anchors stretch the panel across the canvas and sizeDelta adds 0, so its width is the
  // canvas's 1242 units, not 1080 pixels.
  EXPECT_NEAR(rt->rect().width, 1242, 1e-2f);
  auto* img = panel->GetComponent<UIImage>();
  EXPECT_EQ(img->type, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(img->fillAmount, 0.25f);
  // The last two digits of the colour are alpha: hex 80 is 128 of 255.
  EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-3f);
  auto* grid = panel->GetComponent<GridLayoutGroup>();
  EXPECT_EQ(grid->cellSize, Vec2(80, 90));
  // Padding is authored as left, right, top, bottom, so the third number is the top.
  EXPECT_EQ(grid->padding.top, 3);
  EXPECT_EQ(grid->constraint, GridConstraint::FixedColumnCount);

  auto* text = root->Find("label")->GetComponent<Text>();
  EXPECT_EQ(text->text, "Уровень 5");
  EXPECT_EQ(text->fontSize, 52);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->fontStyle, FontStyle::Bold);
  EXPECT_TRUE(text->resizeTextForBestFit);

  // Bad values keep their defaults.
  auto* bad = root->Find("bad")->GetComponent<UIImage>();
  // "Round" names no image type, and sliceBorder has two numbers where four are needed. The
  // component is still created, and each of the two fields falls back on its own.
  EXPECT_EQ(bad->type, ImageType::Simple);
  EXPECT_EQ(bad->sliceBorder, Vec4(0));
}

}  // namespace
