/*
 * Builds the configuration record by laying JSON values over the defaults declared in the class.
 * Load locates and parses the resource and hands it to FromJson, which creates the record, reads
 * the sections and plain fields, and then loads one template file for each persisted value it
 * names. The record's constructor resolves the type groups first, since style names and
 * persisted-value slots are looked up among those pointers. Bad input is logged and skipped, so a
 * caller gets a usable record either way. The price queries at the end pick a field of the loaded
 * prices by style name.
 */
#include "core/DataGameDefines.h"

#include <set>

#include <nlohmann/json.hpp>

#include "core/TypeAssetStore.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace {

using nlohmann::json;

// Reads fields of one document, reporting each wrongly typed field once by name.
class FieldReaderJson {
 public:
  // Keeps a reference to the document but its own copy of the file label, so the document must
  // outlive the reader.
  FieldReaderJson(const json& obj, std::string file) : obj_(obj), file_(std::move(file)) {}

  void Read(const char* name, std::string& out) const {
    if (const json* v = Find(name)) {
      if (v->is_string()) out = v->get<std::string>();
      else Wrong(name, "a text");
    }
  }
  // Whole numbers are accepted here too: a field written as 5 is read as 5.0.
  void Read(const char* name, float& out) const {
    if (const json* v = Find(name)) {
      if (v->is_number()) out = v->get<float>();
      else Wrong(name, "a number");
    }
  }
  // Stricter than the float form: 3 is taken, but 3.0 parses as a floating-point number, so it is
  // reported and the default stays.
  void Read(const char* name, int& out) const {
    if (const json* v = Find(name)) {
      if (v->is_number_integer()) out = v->get<int>();
      else Wrong(name, "a whole number");
    }
  }
  // Both elements are checked before either is used, so the vector is replaced as a whole or not
  // at all.
  void Read(const char* name, engine::Vec2& out) const {
    if (const json* v = Find(name)) {
      if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
      else Wrong(name, "a pair of numbers [x, y]");
    }
  }
  // Null has two causes: the section is absent, which is silent, or it is not an object, which is
  // logged. Callers skip the section in both cases.
  const json* Object(const char* name) const {
    const json* v = Find(name);
    if (v && !v->is_object()) {
      Wrong(name, "an object");
      return nullptr;
    }
    return v;
  }
  const std::string& file() const { return file_; }

 private:
  const json* Find(const char* name) const {
    auto it = obj_.find(name);
    return it == obj_.end() ? nullptr : &*it;
  }
  void Wrong(const char* name, const char* expected) const {
    engine::LogError(file_ + ": field \"" + name + "\" must be " + expected + "; the default is kept");
  }
  const json& obj_;
  std::string file_;
};

// Declared without a body on purpose: each group gets its own specialization from
// BLOTBALL_GROUP_IMPL below, and a group lacking one cannot be used by the constructor.
template <typename Group>
void ResolveGroup(Group& g);

// The member name serves as both the field and the key within the group file, so renaming a member
// means renaming its entry there. The asset type is taken from the field's pointer type.
#define BLOTBALL_RESOLVE(n) g.n = store.Resolve<std::remove_pointer_t<decltype(g.n)>>(kind::kGroup, #n);
#define BLOTBALL_FIND(n) \
  if (member == #n) return n;

}  // namespace

// Generates both halves of a group from one list. Find is defined at global scope, where the group
// struct lives, while the specialization reopens the unnamed namespace that holds its primary
// template. Find compares names exactly, and returns null for a member whose pointer is null as
// well as for an unknown name.
#define BLOTBALL_GROUP_IMPL(Type, LIST)                \
  Type::T* Type::Find(std::string_view member) const { \
    LIST(BLOTBALL_FIND)                                \
    return nullptr;                                    \
  }                                                    \
  namespace {                                          \
  template <>                                          \
  void ResolveGroup<Type>(Type & g) {                  \
    using kind = Type;                                 \
    TypeAssetStore& store = TypeAssetStore::Get();     \
    LIST(BLOTBALL_RESOLVE)                             \
  }                                                    \
  }

BLOTBALL_GROUP_IMPL(TypesStyles, BLOTBALL_TYPES_STYLES)
BLOTBALL_GROUP_IMPL(TypesButtons, BLOTBALL_TYPES_BUTTONS)
BLOTBALL_GROUP_IMPL(TypesButtonsLevel, BLOTBALL_TYPES_BUTTONS_LEVEL)
BLOTBALL_GROUP_IMPL(TypesScreens, BLOTBALL_TYPES_SCREENS)
BLOTBALL_GROUP_IMPL(TypesWindows, BLOTBALL_TYPES_WINDOWS)
BLOTBALL_GROUP_IMPL(TypesIndication, BLOTBALL_TYPES_INDICATION)
BLOTBALL_GROUP_IMPL(TypesLevelAction, BLOTBALL_TYPES_LEVEL_ACTION)

namespace {

// Fills one template from its own file. The caller has already checked that the document is an
// object and that slotType is not null.
void ReadTemplate(ValuesIndication& t, const json& j, const std::string& file, const TypesIndication& types,
                  TypeIndicationValue* slotType) {
  FieldReaderJson r(j, file);
  if (auto it = j.find("isRoundValue"); it != j.end()) {
    if (it->is_boolean()) t.isRoundValue = it->get<bool>();
    else engine::LogError(file + ": field \"isRoundValue\" must be true or false");
  }
  // The slot decides the type; the file's "type" field below is only compared with it, so a
  // mismatch is logged but changes nothing.
  t.type = slotType;
  if (auto it = j.find("type"); it != j.end()) {
    TypeIndicationValue* named = it->is_string() ? types.Find(it->get<std::string>()) : nullptr;
    if (!named) engine::LogError(file + ": field \"type\" names no member of TypesIndication");
    else if (named != slotType)
      engine::LogError(file + ": field \"type\" differs from the slot it is loaded for; the slot's type is used");
  }
  r.Read("version", t.version);
  // Shared reader for the four lists: ok tests an element and get converts it. An absent list is
  // silently left as it was.
  auto list = [&](const char* name, auto& out, auto ok, auto get) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) {
      engine::LogError(file + ": field \"" + std::string(name) + "\" must be a list");
      return;
    }
    for (const auto& e : *it) {
      if (!ok(e)) {
        engine::LogError(file + ": field \"" + std::string(name) + "\" holds an element of the wrong type");
        // Earlier elements have already been appended, so they are dropped here: [4, 7, "x"]
        // leaves an empty listInt, not 4 and 7.
        out.clear();
        return;
      }
      out.push_back(get(e));
    }
  };
  list(
      "listInt", t.listInt, [](const json& e) { return e.is_number_integer(); },
      [](const json& e) { return e.get<int>(); });
  list(
      "listFloat", t.listFloat, [](const json& e) { return e.is_number(); },
      [](const json& e) { return e.get<float>(); });
  list(
      "listBool", t.listBool, [](const json& e) { return e.is_boolean(); },
      [](const json& e) { return e.get<bool>(); });
  list(
      "listSrtring", t.listSrtring, [](const json& e) { return e.is_string(); },
      [](const json& e) { return e.get<std::string>(); });
}

}  // namespace

// Resolving here means that even a record made without any JSON has its type pointers looked up,
// and that FromJson can call Find straight away.
DataGameDefines::DataGameDefines() {
  ResolveGroup(styles);
  ResolveGroup(typesButtons);
  ResolveGroup(typesButtonsLevel);
  ResolveGroup(typesScreens);
  ResolveGroup(typesWindows);
  ResolveGroup(typesIndication);
  ResolveGroup(typesLevelAction);
}

DataGameDefines::~DataGameDefines() = default;

std::unique_ptr<DataGameDefines> DataGameDefines::Load(std::string_view resourceName) {
  const std::string name(resourceName);
  auto path = engine::Resources::Get().FindFile(resourceName, {".json"});
  if (!path) {
    engine::LogError(name + ".json: configuration not found in the assets; the game runs on the code defaults");
    return std::make_unique<DataGameDefines>();
  }
  auto text = engine::files::ReadText(*path);
  if (!text) {
    engine::LogError(*path + ": configuration cannot be read; the game runs on the code defaults");
    return std::make_unique<DataGameDefines>();
  }
  // With exceptions off, a syntax error yields a discarded value, tested next, instead of a throw.
  // Comments in the file are allowed.
  json doc = json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (doc.is_discarded()) {
    engine::LogError(*path + ": configuration is not valid JSON; the game runs on the code defaults");
    return std::make_unique<DataGameDefines>();
  }
  return FromJson(doc, *path);
}

std::unique_ptr<DataGameDefines> DataGameDefines::FromJson(const nlohmann::json& doc, std::string_view fileName) {
  auto d = std::make_unique<DataGameDefines>();
  const std::string file(fileName);
  if (!doc.is_object()) {
    engine::LogError(file + ": configuration must be an object; the game runs on the code defaults");
    return d;
  }
  FieldReaderJson r(doc, file);
  r.Read("ANDROID_URL", d->ANDROID_URL);
  r.Read("IOS_URL", d->IOS_URL);
  r.Read("ANDROID_STUDIO_URL", d->ANDROID_STUDIO_URL);
  r.Read("IOS_STUDIO_URL", d->IOS_STUDIO_URL);
  r.Read("PRIVATE_POLICY", d->PRIVATE_POLICY);

  // A section of the file: an object whose fields are the members its list names.
#define BB_SECTION_FIELD(n) sr.Read(#n, section.n);
// The section name is at once the JSON key, the record's field and part of the label in error
// lines, such as "x.json pricesValue". The locals sr and section are the names BB_SECTION_FIELD
// expects. A member missing from the section keeps its 0.
#define BB_READ_SECTION(name, LIST)           \
  if (const json* o = r.Object(#name)) {      \
    FieldReaderJson sr(*o, file + " " #name); \
    auto& section = d->name;                  \
    LIST(BB_SECTION_FIELD)                    \
  }
  BB_READ_SECTION(pricesValue, BLOTBALL_PRICES_VALUE)
  if (const json* s = r.Object("styleList")) {
    FieldReaderJson sr(*s, file + " styleList");
    sr.Read("text", d->styleList.text);
    auto it = s->find("styleList");
    if (it != s->end() && it->is_array()) {
      for (const auto& e : *it) {
        TypeStyle* style = e.is_string() ? d->styles.Find(e.get<std::string>()) : nullptr;
        // Styles are kept in the order the file lists them, and a name listed twice is added
        // twice.
        if (style) d->styleList.styleList.push_back(style);
        else engine::LogError(file + ": styleList names an unknown style; it is left out");
      }
    } else if (it != s->end()) {
      engine::LogError(file + ": field \"styleList\" must be a list of style names");
    }
  }
  BB_READ_SECTION(ordersLayers, BLOTBALL_ORDERS_LAYERS)
  BB_READ_SECTION(gamesPoints, BLOTBALL_GAMES_POINTS)
#undef BB_READ_SECTION
#undef BB_SECTION_FIELD

  r.Read("RADIUS_BALL", d->RADIUS_BALL);
  r.Read("ABS_FORCE", d->ABS_FORCE);
  r.Read("SCALE_LEVEL", d->SCALE_LEVEL);
  r.Read("FORCE_SLOW_MOTION", d->FORCE_SLOW_MOTION);
  r.Read("VALUE_GRAVITY_NORM", d->VALUE_GRAVITY_NORM);
  r.Read("VALUE_GRAVITY_SLOWMOTION", d->VALUE_GRAVITY_SLOWMOTION);
  r.Read("VALUE_KOEF_SLOWMOTION", d->VALUE_KOEF_SLOWMOTION);
  r.Read("STR_NAME_GAME_SCENE", d->STR_NAME_GAME_SCENE);
  r.Read("STR_NAME_MENU_SCENE", d->STR_NAME_MENU_SCENE);
  r.Read("DEFAULT_COUNT_BALL", d->DEFAULT_COUNT_BALL);
  r.Read("DEFAULT_COUNT_BALLSTEAM", d->DEFAULT_COUNT_BALLSTEAM);
  r.Read("BONUS_ADD_TIME_ROUND", d->BONUS_ADD_TIME_ROUND);
  r.Read("BUTTON_LEVEL_5SEC_MINUS", d->BUTTON_LEVEL_5SEC_MINUS);
  r.Read("TIME_WAIT_BOSS_GAMEOVER", d->TIME_WAIT_BOSS_GAMEOVER);
  // This and the two boost times below default to 0, so leaving them out of the file gives zero
  // durations without any log line.
  r.Read("TIME_ROUND_GAME", d->TIME_ROUND_GAME);
  r.Read("TIME_ACTIVATE_LEFT_BOOST", d->TIME_ACTIVATE_LEFT_BOOST);
  r.Read("TIME_ACTIVATE_RIGHT_BOOST", d->TIME_ACTIVATE_RIGHT_BOOST);
  r.Read("TIMER_STEAM_LIMIT_STAR_3", d->TIMER_STEAM_LIMIT_STAR_3);
  r.Read("TIMER_STEAM_LIMIT_STAR_2", d->TIMER_STEAM_LIMIT_STAR_2);
  r.Read("TIMER_STEAM_LIMIT_STAR_1", d->TIMER_STEAM_LIMIT_STAR_1);

  // Templates of the persisted values: "indication" maps each slot to a template file.
  if (const json* ind = r.Object("indication")) {
    // The default json object is sorted by key, so templates are loaded in key order, not in the
    // order written in the file.
    for (auto it = ind->begin(); it != ind->end(); ++it) {
      // A key must pass two separate lists: the indication types, which give its type asset, and
      // the load-order list, which gives the field to fill. Failing either one rejects it.
      TypeIndicationValue* slotType = d->typesIndication.Find(it.key());
      ValuesIndication** slot = nullptr;
#define X(n) \
  if (it.key() == #n) slot = &d->indication.n;
      BLOTBALL_INDICATION_LOAD_ORDER(X)
#undef X
      if (!slot || !slotType) {
        engine::LogError(file + ": indication \"" + it.key() + "\" is not a persisted value of the game");
        continue;
      }
      if (!it->is_string()) {
        engine::LogError(file + ": indication \"" + it.key() + "\" must name a template resource");
        continue;
      }
      const std::string path = it->get<std::string>();
      auto tdoc = engine::Resources::Get().LoadJson(path);
      if (!tdoc || !tdoc->is_object()) {
        engine::LogError(path + ".json: template of " + it.key() + " missing or malformed; the value is left out");
        continue;
      }
      auto t = std::make_unique<ValuesIndication>();
      ReadTemplate(*t, *tdoc, path + ".json", d->typesIndication, slotType);
      *slot = t.get();
      // The slot holds a plain pointer and this vector owns the object. Growing the vector moves
      // only the owning pointers, so the slot's address stays valid for as long as the record
      // keeps the template.
      d->templates.push_back(std::move(t));
    }
  }
  // Texts key the stored data: two values sharing a text would overwrite each other.
  std::set<std::string> texts;
  // The type is never null here, because entries without a slot type were skipped above. This pass
  // only reports; the values stay in the record.
  for (const auto& t : d->templates) {
    const std::string& text = t->type->text;
    if (text.empty() || !texts.insert(text).second)
      engine::LogError(file + ": persisted value texts must be unique and not empty (\"" + text + "\")");
  }
  return d;
}

namespace {

// The prices of one style: a level (coins), the boss (crystals), the two boosts (crystals).
struct StylePrices {
  std::string_view style;
  // Pointers to members name a field without needing a record, so the table can be constant while
  // the amounts come from the loaded prices at each call.
  int PricesValue::*level;
  int PricesValue::*boss;
  int PricesValue::*leftBoost;
  int PricesValue::*rightBoost;
};

// A new style needs a row here, spelled exactly as callers pass it; otherwise both price queries
// answer -1.
constexpr StylePrices kStylePrices[] = {
    {"wood", &PricesValue::PRICE_COIN_OPEN_LEVEL_WOOD, &PricesValue::PRICE_CRYSTAL_OPEN_LEVEL_BOSS_WOOD,
     &PricesValue::PRICE_CRYSTAL_WOOD_LEFT_BOOST, &PricesValue::PRICE_CRYSTAL_WOOD_RIGHT_BOOST},
    {"steam", &PricesValue::PRICE_COIN_OPEN_LEVEL_STEAM, &PricesValue::PRICE_CRYSTAL_OPEN_LEVEL_BOSS_STEAM,
     &PricesValue::PRICE_CRYSTAL_STEAM_LEFT_BOOST, &PricesValue::PRICE_CRYSTAL_STEAM_RIGHT_BOOST},
    {"neon", &PricesValue::PRICE_COIN_OPEN_LEVEL_NEON, &PricesValue::PRICE_CRYSTAL_OPEN_LEVEL_BOSS_NEON,
     &PricesValue::PRICE_CRYSTAL_NEON_LEFT_BOOST, &PricesValue::PRICE_CRYSTAL_NEON_RIGHT_BOOST},
};

const StylePrices* PricesOf(std::string_view style) {
  for (const StylePrices& p : kStylePrices)
    if (p.style == style) return &p;
  return nullptr;
}

}  // namespace

// For "wood" with boss true, the first row is found and PRICE_CRYSTAL_OPEN_LEVEL_BOSS_WOOD is
// read. Keep -1 apart from 0, which is what a price absent from the file gives.
int DataGameDefines::PriceOpenLevel(std::string_view s, bool boss) const {
  const StylePrices* p = PricesOf(s);
  return p ? pricesValue.*(boss ? p->boss : p->level) : -1;
}

// For "steam" with left false, this reads PRICE_CRYSTAL_STEAM_RIGHT_BOOST.
int DataGameDefines::PriceBoost(std::string_view s, bool left) const {
  const StylePrices* p = PricesOf(s);
  return p ? pricesValue.*(left ? p->leftBoost : p->rightBoost) : -1;
}
