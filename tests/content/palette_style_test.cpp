// The style's look record: read from its authored document in either form, handed to the
// model when the style changes, and forgiving of faulty fields.
#include <nlohmann/json.hpp>

#include "ContentTestSupport.h"
#include "core/PaletteStyle.h"
#include "core/DataGameDefines.h"
#include "engine/render/Sprite.h"

using content_test::ContentTest;
using PaletteStyleTest = ContentTest;

// Checks how a PaletteStyle is read from JSON and how it reaches the model. FromJson takes either
// a bare object of fields or a template whose component carries them; a faulty field is reported
// and keeps its default, while a document of neither shape gives null. The later tests follow the
// palette through the resource store into the model, including the case where the model's static
// paletteLoader was not yet set when the style changed.
TEST_F(PaletteStyleTest, TemplateAndBareFormsReadTheSameFields) {
  const nlohmann::json fields = {{"typeStyle", "STYLE_STEAM"},
                                 {"nameStyle", "steam"},
                                 {"backSprite", "styles/steam/sprites/background"},
                                 {"ballPointView", "styles/steam/sprites/start_point"},
                                 {"color1", "#FF000080"},
                                 {"colorFont", {0.0, 0.5, 1.0, 1.0}}};
  nlohmann::json component = fields;
  component["type"] = "PaletteStyle";
  const nlohmann::json asTemplate = {
      {"template", {{"name", "style"}, {"components", nlohmann::json::array({component})}}}};

  for (const nlohmann::json* doc : {&fields, &asTemplate}) {
    test_support::LogCapture errors;
    auto p = PaletteStyle::FromJson(*doc, "style.json");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(errors.ErrorCount(), 0) << errors.FirstError();
    EXPECT_EQ(p->typeStyle, model().data().styles.STYLE_STEAM);
    EXPECT_EQ(p->nameStyle, "steam");
    ASSERT_NE(p->backSprite, nullptr);
    EXPECT_NE(p->backSprite->texture, nullptr);
    EXPECT_NE(p->ballPointView, nullptr);
    EXPECT_EQ(p->frontSpritePatch, nullptr);
    // The last two digits are the alpha, and hexadecimal 80 is 128.
    EXPECT_EQ(p->color1, engine::Color::FromBytes(255, 0, 0, 128));
    // color2 is in neither document, so it shows the default.
    EXPECT_EQ(p->color2, engine::Color::White());
    // A colour may also be given as four numbers from 0 to 1 instead of text.
    EXPECT_EQ(p->colorFont, engine::Color(0.0f, 0.5f, 1.0f, 1.0f));
  }
}

TEST_F(PaletteStyleTest, FaultyFieldsKeepTheirDefaultsAndAreReported) {
  test_support::LogCapture errors;
  // Three kinds of fault in one document: a number where text belongs, a word that is no colour,
  // and a sprite path with no picture behind it.
  auto p = PaletteStyle::FromJson({{"nameStyle", 5}, {"color2", "pink"}, {"backSprite", "styles/none/nothing"}},
                                  "styles/wood/style.json");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->nameStyle, "");
  EXPECT_EQ(p->color2, engine::Color::White());
  EXPECT_EQ(p->backSprite, nullptr);
  EXPECT_GE(errors.ErrorCount(), 2);
  // The second argument of FromJson is the name used in messages, so an author can tell which file
  // to correct.
  EXPECT_NE(errors.FirstError().find("styles/wood/style.json"), std::string::npos) << errors.FirstError();

  test_support::LogCapture more;
  EXPECT_EQ(PaletteStyle::FromJson(nlohmann::json::array(), "x.json"), nullptr);
  // A template without components has nowhere to hold the fields. Like the array above, it must
  // give null and exactly one error.
  EXPECT_EQ(PaletteStyle::FromJson({{"template", {{"name", "style"}}}}, "y.json"), nullptr);
  EXPECT_EQ(more.ErrorCount(), 2);
}

TEST_F(PaletteStyleTest, ModelLoadsThePaletteOfTheStyleItSwitchesTo) {
  RegisterPaletteStyleLoader();
  auto neon = std::make_shared<PaletteStyle>();
  neon->nameStyle = "neon";
  // Stored under the path of the neon style, so the comparison below can demand this very object
  // and not just equal fields.
  engine::Resources::Get().Store<PaletteStyle>("styles/neon/style", neon);
  model().current_style("wood");
  model().current_style("neon");
  EXPECT_EQ(model().style, neon);
  // The authored palette of the steam style.
  model().current_style("steam");
  ASSERT_NE(model().currentPaletteStyle(), nullptr);
  EXPECT_EQ(model().currentPaletteStyle()->nameStyle, "steam");
  EXPECT_EQ(model().currentPaletteStyle()->typeStyle, model().data().styles.STYLE_STEAM);
  EXPECT_NE(model().currentPaletteStyle()->backSprite, nullptr);
  // A style without a palette file gives none, and nothing breaks.
  EXPECT_EQ(PaletteStyle::Load("styles/nowhere/style"), nullptr);
}

TEST_F(PaletteStyleTest, LoaderStartGivesTheModelThePaletteItMissedAtStartUp) {
  // With the static hook cleared, both style changes find no loader and the model is left without
  // a palette.
  Model::paletteLoader = nullptr;
  model().current_style("wood");
  model().current_style("neon");
  ASSERT_EQ(model().style, nullptr);
  // Getting the loader is the step under test. It must supply the palette of the style already
  // chosen, with no further style change.
  ASSERT_NE(ObjectLoader::Q(), nullptr);
  ASSERT_NE(model().style, nullptr);
  EXPECT_EQ(model().style->nameStyle, "neon");
}
