/*
 * Checks the game's texts from the table file to the label on screen. The plain tests call the
 * static steps directly: splitting a table into keys and values, then choosing a language. The
 * asset test runs the shipped tables through the same parser and compares them with the keys that
 * templates and achievements use. The label tests work on the one localizer that Instance returns,
 * which holds the current table and the list of live labels, so a switch of language reaches all
 * of them. The last tests feed in unusable tables and expect a stated cause and dashes for text.
 */
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include <nlohmann/json.hpp>

#include "GuiTestSupport.h"
#include "engine/ui/Text.h"
#include "gui/TLabel.h"
#include "engine/io/ScratchFolder.h"
#include "gui/LanguageTableCheck.h"
#include "gui/TLabelLocalize.h"
#include "support/LogCapture.h"

namespace {

using Table = std::map<std::string, std::string>;

TEST(LocalizationTable, LinesAreReadBetweenTheFirstAndSecondBackslash) {
  struct Case {
    const char* text;
    Table expected;
  };
  // A line without a backslash gives no entry, while a key followed by a bare backslash gives an
  // entry with an empty value. Text after a second backslash is dropped, so "title\Play\old"
  // yields "Play".
  const std::vector<Case> cases = {
      {"title\\Play\\old", {{"title", "Play"}}},
      {"title\\Play", {{"title", "Play"}}},
      {"no backslash here", {}},
      {"", {}},
      {"a\\1\n\nb\\2\n", {{"a", "1"}, {"b", "2"}}},
      {"k\\ spaced value \r", {{"k", " spaced value \r"}}},  // nothing is trimmed
      {"Key\\x\nkey\\y", {{"Key", "x"}, {"key", "y"}}},      // keys are case-sensitive
      {"empty\\", {{"empty", ""}}},
      {"ru\\Привет, мир", {{"ru", "Привет, мир"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TLabelLocalize::ParseTable(c.text), c.expected) << c.text;
}

TEST(LocalizationLanguage, OverrideWinsAndEveryOtherSystemLanguageIsEnglish) {
  struct Case {
    const char* override;
    std::vector<std::string> locales;
    Language expected;
  };
  // The override is tried first and in either case of letters; after it only the first locale
  // counts. So {"en", "ru"} gives English although Russian is also listed.
  const std::vector<Case> cases = {
      {"", {"ru"}, Language::RU},       {"", {"ru", "en"}, Language::RU},
      {"", {"en", "ru"}, Language::EN},  // only the first preferred language counts
      {"", {"uk"}, Language::EN},       {"", {"de"}, Language::EN},
      {"", {}, Language::EN},           {"en", {"ru"}, Language::EN},
      {"ru", {"en"}, Language::RU},     {"RU", {}, Language::RU},
      {"fr", {"ru"}, Language::RU},  // an unknown override falls back to the locale
  };
  for (const Case& c : cases)
    EXPECT_EQ(TLabelLocalize::PickLanguage(c.override, c.locales), c.expected)
        << "override '" << c.override << "', " << c.locales.size() << " locales";
}

TEST(LocalizationLanguage, EnvironmentOverrideIsRead) {
  // The final 1 replaces a value that is already set, so the result does not depend on the
  // caller's environment.
  setenv("BLOTBALL_LANG", "ru", 1);
  EXPECT_EQ(TLabelLocalize::SystemLanguage(), Language::RU);
  setenv("BLOTBALL_LANG", "en", 1);
  EXPECT_EQ(TLabelLocalize::SystemLanguage(), Language::EN);
  unsetenv("BLOTBALL_LANG");
}

// A file that cannot be opened gives an empty string, not an error, so callers notice it only
// through what is then lacking. Binary mode keeps any carriage return visible to the checks below.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every key a GUI template names, every achievement id: both tables must have them.
TEST(LocalizationAssets, BothTablesCoverEveryKeyTheGameShows) {
  const std::string dir = BLOTBALL_ASSETS_DIR;
  const std::string ruText = ReadFile(dir + "/Language/RU.txt");
  const std::string enText = ReadFile(dir + "/Language/EN.txt");
  // The parser trims nothing, so a carriage return would end up inside the shown text.
  ASSERT_EQ(ruText.find('\r'), std::string::npos) << "the tables use newline-only line ends";
  ASSERT_EQ(enText.find('\r'), std::string::npos);
  const Table ru = TLabelLocalize::ParseTable(ruText);
  const Table en = TLabelLocalize::ParseTable(enText);
  ASSERT_FALSE(ru.empty());

  std::set<std::string> ruKeys, enKeys;
  for (const auto& [k, v] : ru) {
    ruKeys.insert(k);
    EXPECT_FALSE(v.empty()) << "RU " << k;
  }
  for (const auto& [k, v] : en) {
    enKeys.insert(k);
    EXPECT_FALSE(v.empty()) << "EN " << k;
  }
  // Catches a key added to one table only, even if no template or achievement names it.
  EXPECT_EQ(ruKeys, enKeys) << "the two tables hold the same keys";

  std::set<std::string> needed;
  const auto achievements = nlohmann::json::parse(ReadFile(dir + "/achievements/achievements.json"));
  for (const auto& a : achievements.at("achievementsData")) needed.insert(a.at("id").get<std::string>());
  // Matches one exact spelling, with a single space after the colon; templates written otherwise
  // would be passed over. Empty keys do not match, as such labels keep their authored text.
  const std::regex keyField("\"keyLocalization\": \"([^\"]+)\"");
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/GUI")) {
    const std::string text = ReadFile(entry.path().string());
    // The iterator points into the text, so the text must be a named variable that outlives the
    // loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyField); it != std::sregex_iterator(); ++it)
      needed.insert((*it)[1]);
  }
  // Guards against a search that found next to nothing, which would let the loop below pass
  // without checking much.
  ASSERT_GT(needed.size(), 20u);
  for (const std::string& k : needed) {
    EXPECT_TRUE(ru.count(k)) << "RU lacks " << k;
    EXPECT_TRUE(en.count(k)) << "EN lacks " << k;
  }
  // Russian text really is Cyrillic where English differs.
  EXPECT_EQ(ru.at("window_shop_title"), "Магазин");
  EXPECT_EQ(en.at("window_shop_title"), "Shop");
}

class LabelTest : public gui_test::GuiTest {
 protected:
  // The key is set after the component is added, so callers run a frame before they read the text.
  // The node owns the returned component, and the pointer is dead once that node is destroyed.
  engine::Text* MakeLabel(const std::string& key, const std::string& authored = "authored") {
    engine::Node* n = engine::Node::Create("label", canvas()->node());
    auto* text = n->AddComponent<engine::Text>();
    text->text = authored;
    n->AddComponent<TLabel>()->keyLocalization = key;
    return text;
  }
};

TEST_F(LabelTest, LabelsShowTheirKeyAndFollowALanguageSwitch) {
  engine::Text* title = MakeLabel("window_shop_title");
  engine::Text* missing = MakeLabel("no_such_key");
  engine::Text* unkeyed = MakeLabel("");
  Frame();
  EXPECT_EQ(TLabelLocalize::Instance()->Language(), Language::EN) << "the test environment asks for English";
  EXPECT_EQ(title->text, "Shop");
  EXPECT_EQ(missing->text, "---");
  EXPECT_EQ(unkeyed->text, "authored") << "an empty key leaves the authored text";

  // A fourth label comes and goes before the switch, which would otherwise write to a destroyed
  // label.
  engine::Text* gone = MakeLabel("score");
  Frame();
  EXPECT_EQ(gone->text, "Score");
  gone->node()->Destroy();
  Frame();

  // No frame runs between the switch and the checks, so the labels must be rewritten within this
  // call.
  TLabelLocalize::Instance()->Language(Language::RU);
  EXPECT_EQ(title->text, "Магазин");
  EXPECT_EQ(missing->text, "---");
  EXPECT_EQ(unkeyed->text, "authored");
  EXPECT_EQ(TLabelLocalize::Instance()->_labels.size(), 3u) << "the destroyed label left the list";

  title->node()->GetComponent<TLabel>()->Set("button_ok");
  EXPECT_EQ(title->text, "ОК");
}

TEST_F(LabelTest, NoneKeepsTheTableAndALocalizerWithoutTablesShowsDashes) {
  TLabelLocalize* l = TLabelLocalize::Instance();
  l->Language(Language::NONE);
  EXPECT_EQ(l->GetTextByKey("button_yes"), "Yes") << "NONE keeps the previous table";
  // With both assets and the loaded data gone, a switch to Russian has nothing to read. Unlike
  // NONE, it does not keep the old table: "Yes" becomes "---".
  l->RU_TextAsset.reset();
  l->EN_TextAsset.reset();
  l->dataTextAsset.clear();
  l->Language(Language::RU);
  EXPECT_EQ(l->GetTextByKey("button_yes"), "---");
}

}  // namespace

namespace {

TEST(LanguageTableCheck, UnusableTablesAreToldWithTheirCause) {
  struct Case {
    std::string text;
    const char* problem;
  };  // "" = usable
  const std::vector<Case> cases = {
      {"title\\Play\nru\\Привет", ""},
      {"# only a comment\n\n", "no key\\value lines"},
      {"", "no key\\value lines"},
      {std::string("a\\ok\nb\\\xFF\xFE"), "not UTF-8 text (byte 7, line 2)"},
      {std::string("k\\\xD0"), "not UTF-8 text (byte 2, line 1)"},          // cut short
      {std::string("k\\\xC0\xAF"), "not UTF-8 text (byte 2, line 1)"},      // overlong
      {std::string("k\\\xED\xA0\x80"), "not UTF-8 text (byte 2, line 1)"},  // surrogate
      {std::string("k\\\xF0\x9F\x98\x80"), ""},                             // emoji
  };
  for (const Case& c : cases) EXPECT_EQ(ProblemOfLanguageTable(c.text), c.problem) << c.text;
}

class BrokenLanguageFile : public LabelTest {};

TEST_F(BrokenLanguageFile, GarbageIsLoggedOnceNamingTheFile) {
  // Replaces the stored English table before Init reads it. The escape \x02 ends only because "g"
  // is not a hexadecimal digit; a word starting with a to f would be drawn into it.
  engine::Resources::Get().Store<std::string>("Language/EN", std::make_shared<std::string>("\x89\x01\x02garbage\xFF"));
  TLabelLocalize* l = TLabelLocalize::Instance();
  // Starts after the localizer is fetched, so the counts cover Init alone.
  test_support::LogCapture log;
  l->Init();
  EXPECT_EQ(log.CountContaining("language file"), 1);
  EXPECT_EQ(log.CountContaining("Language/EN"), 1);
  EXPECT_EQ(log.CountContaining("not UTF-8"), 1);
  EXPECT_EQ(l->GetTextByKey("button_yes"), "---");
}

}  // namespace
