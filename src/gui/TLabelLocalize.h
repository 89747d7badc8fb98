#pragma once
// The localizer: one object kept across scene loads that holds the key–value table of
// the current language and writes the values into every registered label. The tables
// are the text resources "Language/RU" and "Language/EN": one "key\value" entry per
// line (only the part between the first and the second backslash is the value; lines
// without a backslash are ignored; nothing is trimmed).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gui/Language.h"

class TLabel;

class TLabelLocalize : public engine::Component {
 public:
  // The localizer; created on first use (node "TLabelLocalize", kept across scene loads).
  static TLabelLocalize* Instance();
  static bool isActive();

  std::optional<std::string> RU_TextAsset;
  std::optional<std::string> EN_TextAsset;
  std::map<std::string, std::string> dictionary_L;
  std::vector<engine::Ref<TLabel>> _labels;
  ::Language typeLocalize = ::Language::NONE;
  std::string dataTextAsset;

  // Loads both tables and picks the language from the system's.
  void Init();
  ::Language Language() const { return typeLocalize; }
  void Language(::Language value);
  void SetTextAsset();
  void TextAssetToDictionary();
  // The current table's value for key; "---" when there is none.
  std::string GetTextByKey(const std::string& key) const;
  void Add(TLabel* label);
  void Remove(TLabel* label);
  void SetAllLabels();

  // The table of a text in the "key\value" format.
  static std::map<std::string, std::string> ParseTable(std::string_view text);
  // RU when the first preferred language is Russian, EN for any other or none. A
  // non-empty override ("ru" or "en", from BLOTBALL_LANG) wins over the locales.
  static ::Language PickLanguage(std::string_view override, const std::vector<std::string>& preferredLanguages);
  // The system's choice: BLOTBALL_LANG, else the platform's preferred locales.
  static ::Language SystemLanguage();

  static constexpr const char* kMissingText = "---";

  void OnDestroy() override;

 private:
  static inline engine::Ref<TLabelLocalize> _instance;
};
