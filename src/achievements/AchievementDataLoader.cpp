/*
 * Turns a JSON document into checked achievement descriptions. Load finds and parses the resource,
 * Parse walks the document, and Record builds one description through the small typed readers. A
 * reader that meets a bad value throws RecordFault, which Parse catches for each record, so one
 * faulty record costs only itself. The Name functions serve both for matching the names in the
 * JSON and for wording the errors.
 */
#include "achievements/AchievementDataLoader.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace achievement_loader {
namespace {

using json = nlohmann::json;

// A fault in one record; the record is then left out.
struct RecordFault {
  std::string what;
};

// An explicit null counts as an absent field, so every reader built on this gives its default, or
// its "missing" fault, for both.
const json* Field(const json& obj, const char* name) {
  auto it = obj.find(name);
  return it == obj.end() || it->is_null() ? nullptr : &*it;
}

std::string String(const json& obj, const char* name, bool required) {
  const json* v = Field(obj, name);
  if (!v) {
    if (required) throw RecordFault{std::string(name) + " is missing"};
    return {};
  }
  if (!v->is_string()) throw RecordFault{std::string(name) + " must be a string"};
  return v->get<std::string>();
}

bool Bool(const json& obj, const char* name) {
  const json* v = Field(obj, name);
  if (!v) return false;
  if (!v->is_boolean()) throw RecordFault{std::string(name) + " must be true or false"};
  return v->get<bool>();
}

// The check is made on the double before narrowing: 1e39 is a finite double but does not fit a
// float, so it is refused here and never reaches the cast.
float Target(const json& level, const std::string& where) {
  const json* v = Field(level, "targetValue");
  if (!v || !v->is_number()) throw RecordFault{where + ".targetValue must be a number"};
  const double d = v->get<double>();
  if (!std::isfinite(d) || d < 0 || d > std::numeric_limits<float>::max())
    throw RecordFault{where + ".targetValue must be a finite number of 0 or more"};
  return static_cast<float>(d);
}

// An absent field gives 0. The parser keeps 2.0 as a floating-point number, so it is refused
// although its value is whole.
int Int(const json& level, const char* name, const std::string& where) {
  const json* v = Field(level, name);
  if (!v) return 0;
  if (!v->is_number_integer() || v->get<long long>() < std::numeric_limits<int>::min() ||
      v->get<long long>() > std::numeric_limits<int>::max())
    throw RecordFault{where + "." + name + " must be a whole number"};
  return v->get<int>();
}

// A value that is not a string matches no name and falls through to the same fault as an unknown
// name. The list for that message is gathered during the search, so it is complete only when
// nothing matched.
template <typename Enum>
Enum ByName(const json& obj, const char* field, std::initializer_list<Enum> values, bool required, Enum def) {
  const json* v = Field(obj, field);
  if (!v) {
    if (required) throw RecordFault{std::string(field) + " is missing"};
    return def;
  }
  std::string names;
  for (Enum e : values) {
    if (v->is_string() && v->get<std::string>() == Name(e)) return e;
    names += names.empty() ? "" : ", ";
    names += Name(e);
  }
  throw RecordFault{std::string(field) + " must be one of " + names};
}

// An absent list gives an empty one without a fault; Record decides afterwards whether the reward
// type needed it. The position goes into the fault text, as in "rewardCash[2].targetValue must be
// a number".
template <typename Level, typename ReadOne>
std::vector<Level> Levels(const json& obj, const char* name, ReadOne readOne) {
  std::vector<Level> out;
  const json* list = Field(obj, name);
  if (!list) return out;
  if (!list->is_array()) throw RecordFault{std::string(name) + " must be a list of levels"};
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
    const json& level = (*list)[i];
    if (!level.is_object()) throw RecordFault{where + " must be an object"};
    out.push_back(readOne(level, where));
  }
  return out;
}

// All three level lists are read and checked whatever the reward type is, so a bad level in a list
// that typeReward does not select still drops the whole record.
AchievementData Record(const json& r) {
  if (!r.is_object()) throw RecordFault{"must be an object"};
  AchievementData d;
  d.id = String(r, "id", true);
  if (d.id.empty()) throw RecordFault{"id is empty"};
  d.specialType = ByName(r, "specialType", {EnSpecialType::NONE, EnSpecialType::SECRET, EnSpecialType::DAILY}, false,
                         EnSpecialType::NONE);
  d.icon = String(r, "icon", false);
  d.iconReward = String(r, "iconReward", false);
  d.typeReward =
      ByName(r, "typeReward",
             {EnTypeReward::MONEY, EnTypeReward::CRYSTAL, EnTypeReward::PLAYER_PREFS, EnTypeReward::INVOKE_FUNC}, true,
             EnTypeReward::MONEY);
  d.rewardCash = Levels<LevelInt>(r, "rewardCash", [](const json& l, const std::string& where) {
    return LevelInt{Target(l, where), Int(l, "reward", where)};
  });
  d.rewardSavingKey = Levels<LevelString>(r, "rewardSavingKey", [](const json& l, const std::string& where) {
    LevelString s{Target(l, where), String(l, "saveKey", false), Int(l, "saveValue", where),
                  String(l, "rewardView", false)};
    if (s.saveKey.empty()) throw RecordFault{where + ".saveKey is missing or empty"};
    return s;
  });
  d.rewardEvent = Levels<LevelEvent>(r, "rewardEvent", [](const json& l, const std::string& where) {
    LevelEvent e{Target(l, where), String(l, "invokingFunc", false), String(l, "rewardView", false)};
    if (e.invokingFunc.empty()) throw RecordFault{where + ".invokingFunc is missing or empty"};
    return e;
  });
  d.dontDecreaseValue = Bool(r, "dontDecreaseValue");
  d.dontDecreaseValueAfterCompletion = Bool(r, "dontDecreaseValueAfterCompletion");
  d.collectionUniqueValues = Bool(r, "collectionUniqueValues");
  // Only the list selected by typeReward counts: a MONEY record with levels in rewardEvent alone
  // has a count of 0 and is refused.
  if (d.GetCountTargetLevels() == 0) {
    const char* list = d.typeReward == EnTypeReward::PLAYER_PREFS  ? "rewardSavingKey"
                       : d.typeReward == EnTypeReward::INVOKE_FUNC ? "rewardEvent"
                                                                   : "rewardCash";
    throw RecordFault{std::string("has no levels in ") + list + " (its reward type " + Name(d.typeReward) +
                      " needs them)"};
  }
  return d;
}

}  // namespace

// ByName compares the JSON text with these strings, so changing one changes which documents load.
// A new enumerator also has to be added to the value list in Record before it can be read.
const char* Name(EnSpecialType t) {
  switch (t) {
    case EnSpecialType::NONE: return "NONE";
    case EnSpecialType::SECRET: return "SECRET";
    case EnSpecialType::DAILY: return "DAILY";
  }
  return "?";
}

const char* Name(EnTypeReward t) {
  switch (t) {
    case EnTypeReward::MONEY: return "MONEY";
    case EnTypeReward::CRYSTAL: return "CRYSTAL";
    case EnTypeReward::PLAYER_PREFS: return "PLAYER_PREFS";
    case EnTypeReward::INVOKE_FUNC: return "INVOKE_FUNC";
  }
  return "?";
}

// A document of the wrong shape gives the default settings and an empty list rather than a
// failure, so callers of Load see nullopt only when the file was not found or did not parse.
AchievementDescriptions Parse(const json& doc, const std::string& file) {
  AchievementDescriptions out;
  if (!doc.is_object()) {
    engine::LogError(file + ": must hold an object with achievementsData; no achievements loaded");
    return out;
  }
  // The settings are read before the list is checked, so they are kept even when achievementsData
  // turns out to be unusable.
  if (const json* c = Field(doc, "countShowDailyAchievement")) {
    if (c->is_number_integer() && c->get<long long>() >= 0 && c->get<long long>() <= 1000)
      out.countShowDailyAchievement = c->get<int>();
    else
      engine::LogError(file + ": countShowDailyAchievement must be a whole number from 0 to 1000; using " +
                       std::to_string(out.countShowDailyAchievement));
  }
  if (const json* d = Field(doc, "isDebug"); d && d->is_boolean()) out.isDebug = d->get<bool>();

  const json* list = Field(doc, "achievementsData");
  if (!list || !list->is_array()) {
    engine::LogError(file + ": achievementsData must be a list of achievements; no achievements loaded");
    return out;
  }
  std::set<std::string> ids;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& r = (*list)[i];
    // The label is made before the record is read, so a fault in any field can still be reported
    // with the record's id when it has one.
    std::string label = "achievementsData[" + std::to_string(i) + "]";
    if (r.is_object())
      if (auto it = r.find("id"); it != r.end() && it->is_string()) label += " ('" + it->get<std::string>() + "')";
    try {
      AchievementData d = Record(r);
      // The id is taken only after Record has succeeded. A faulty record therefore does not
      // reserve its id, and a later sound record with the same id still loads; between two sound
      // ones the first wins.
      if (!ids.insert(d.id).second) throw RecordFault{"repeats the id of an earlier achievement"};
      out.achievementsData.push_back(std::move(d));
    } catch (const RecordFault& f) {
      engine::LogError(file + ": " + label + " " + f.what + "; the achievement is left out");
    }
  }
  return out;
}

std::optional<AchievementDescriptions> Load(const std::string& resourcePath) {
  engine::Resources& res = engine::Resources::Get();
  // FindFile supplies the file name for the error lines of Parse; the document itself is loaded by
  // the resource path.
  const auto file = res.FindFile(resourcePath, {".json"});
  if (!file) {
    engine::LogError(resourcePath + ": achievement descriptions not found; no achievements");
    return std::nullopt;
  }
  auto doc = res.LoadJson(resourcePath);
  if (!doc) return std::nullopt;  // malformed: already reported with the file's name
  return Parse(*doc, *file);
}

}  // namespace achievement_loader
