/*
 * Loads the Russian and English tables, parses the chosen one into a dictionary and pushes its
 * values into the registered labels. Instance creates and initializes the object on demand, while
 * isActive only looks. A language change runs in a fixed order, text, dictionary, labels, since
 * each step reads the result of the one before.
 */
#include "gui/TLabelLocalize.h"

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "gui/LanguageTableCheck.h"
#include "gui/TLabel.h"

TLabelLocalize* TLabelLocalize::Instance() {
  if (TLabelLocalize* l = _instance.Get()) {
    if (!l->IsDestroyPending()) return l;
  }
  engine::World& w = engine::World::Current();
  TLabelLocalize* l = w.CreateWith<TLabelLocalize>("TLabelLocalize");
  w.DontDestroyOnLoad(l->node());
  // Stored before Init, so that a call to Instance made during the loading finds this object and
  // does not create a second one.
  _instance = l;
  l->Init();
  return l;
}

bool TLabelLocalize::isActive() {
  TLabelLocalize* l = _instance.Get();
  return l && !l->IsDestroyPending();
}

void TLabelLocalize::Init() {
  engine::Resources& r = engine::Resources::Get();
  RU_TextAsset = r.LoadText("Language/RU");
  EN_TextAsset = r.LoadText("Language/EN");
  // A missing table is told by the resources; a present but unusable one is told here.
  for (const auto& [name, table] : {std::pair{"Language/RU", &RU_TextAsset}, std::pair{"Language/EN", &EN_TextAsset}})
    if (*table)
      if (const std::string problem = ProblemOfLanguageTable(**table); !problem.empty())
        engine::LogError("language file " + r.FindFile(name, {".txt", ".json", ".csv"}).value_or(name) + ": " +
                         problem + "; its labels show \"" + std::string(kMissingText) + "\"");
  // Labels must be added after this point; running Init again forgets those already registered.
  _labels.clear();
  Language(SystemLanguage());
}

void TLabelLocalize::Language(::Language value) {
  typeLocalize = value;
  SetTextAsset();
  TextAssetToDictionary();
  SetAllLabels();
}

void TLabelLocalize::SetTextAsset() {
  // When the chosen table is missing, the earlier text stays, so labels keep the previous language
  // although typeLocalize has changed.
  if (typeLocalize == ::Language::EN && EN_TextAsset) dataTextAsset = *EN_TextAsset;
  else if (typeLocalize == ::Language::RU && RU_TextAsset) dataTextAsset = *RU_TextAsset;
}

std::map<std::string, std::string> TLabelLocalize::ParseTable(std::string_view text) {
  std::map<std::string, std::string> table;
  std::size_t start = 0;
  // The bound includes the size so that a last line without a newline is read too; start then
  // becomes size + 1 and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t first = line.find('\\');
    if (first != std::string_view::npos) {
      // The line "play\Start\note" gives the key "play" and the value "Start". Without a second
      // backslash the value runs to the line's end, including a carriage return if the file has
      // one.
      const std::size_t second = line.find('\\', first + 1);
      const std::string_view key = line.substr(0, first);
      const std::string_view value =
          line.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
      // A repeated key keeps its first value.
      table.emplace(std::string(key), std::string(value));
    }
    start = end + 1;
  }
  return table;
}

void TLabelLocalize::TextAssetToDictionary() { dictionary_L = ParseTable(dataTextAsset); }

std::string TLabelLocalize::GetTextByKey(const std::string& key) const {
  auto it = dictionary_L.find(key);
  return it == dictionary_L.end() ? std::string(kMissingText) : it->second;
}

void TLabelLocalize::Add(TLabel* label) {
  if (label) _labels.emplace_back(label);
}

void TLabelLocalize::Remove(TLabel* label) {
  for (auto it = _labels.begin(); it != _labels.end(); ++it)
    if (it->Get() == label) {
      // Erasing invalidates the iterator, so the search ends here; one call removes one
      // registration.
      _labels.erase(it);
      return;
    }
}

void TLabelLocalize::SetAllLabels() {
  const std::vector<engine::Ref<TLabel>> labels = _labels;  // a label may unregister while set
  for (const auto& ref : labels)
    if (TLabel* l = ref.Get()) l->Set();
}

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

::Language TLabelLocalize::PickLanguage(std::string_view override, const std::vector<std::string>& preferred) {
  const std::string o = Lower(override);
  if (o == "ru") return ::Language::RU;
  if (o == "en") return ::Language::EN;
  if (!preferred.empty()) {
    const std::string first = Lower(preferred.front());
    // Only the first preference counts: "ru", "ru_RU" and "ru-RU" match, "rus" does not, and a
    // list of "en", "ru" gives EN. An override other than the two codes is ignored.
    if (first == "ru" || first.rfind("ru_", 0) == 0 || first.rfind("ru-", 0) == 0) return ::Language::RU;
  }
  return ::Language::EN;
}

::Language TLabelLocalize::SystemLanguage() {
  const char* env = std::getenv("BLOTBALL_LANG");
  std::vector<std::string> langs;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null. The strings are copied because the
    // single SDL_free releases the whole list.
    for (SDL_Locale* l = locales; l->language; ++l) langs.emplace_back(l->language);
    SDL_free(locales);
  }
  return PickLanguage(env ? env : "", langs);
}

void TLabelLocalize::OnDestroy() {
  // Instance may already have registered a successor while this object awaited destruction; that
  // one must stay.
  if (_instance.Get() == this) _instance.Reset();
}
