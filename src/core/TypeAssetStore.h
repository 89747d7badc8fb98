#pragma once
// The process-wide home of the type assets. Records are authored in group files
// (assets/types/<Group>.json, an object mapping member names to fields) and addressed
// by a reference "types/<Group>#<MEMBER>". Each reference is made into a record once
// and the same pointer is handed out for the rest of the run; nothing is freed. A
// member missing from its file still gets a record (default fields) so callers never
// see null, and the fault is logged once.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/ScriptableLevelAction.h"
#include "core/TypeAssets.h"

class TypeAssetStore {
 public:
  static TypeAssetStore& Get();

  // The record for "group#MEMBER"; fields come from the group file when it has them.
  template <typename T>
  T* Resolve(std::string_view ref) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(ref));
    auto it = records_.find(key);
    if (it != records_.end()) return static_cast<T*>(it->second.get());
    auto made = std::make_shared<T>();
    if (const nlohmann::json* fields = Fields(ref)) Read(*made, *fields);
    T* raw = made.get();
    records_.emplace(std::move(key), std::move(made));
    return raw;
  }
  template <typename T>
  T* Resolve(std::string_view group, std::string_view member) {
    return Resolve<T>(std::string(group) + "#" + std::string(member));
  }

 private:
  // The member's fields in its group file, or null (logged once per group or member).
  const nlohmann::json* Fields(std::string_view ref);

  static void Read(TypeButton& r, const nlohmann::json& j);
  static void Read(TypeButtonLevel& r, const nlohmann::json& j);
  static void Read(TypeIndicationValue& r, const nlohmann::json& j);
  static void Read(TypeScreen& r, const nlohmann::json& j);
  static void Read(TypeStyle& r, const nlohmann::json& j);
  static void Read(TypeWindow& r, const nlohmann::json& j);
  static void Read(TypeLevelAction& r, const nlohmann::json& j);
  static void Read(ScriptableLevelAction& r, const nlohmann::json& j);

  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> records_;
  std::map<std::string, bool> reported_;
};
