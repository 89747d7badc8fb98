/*
 * Keeps one process-wide table of named callbacks, which Register fills and Run looks up and
 * calls.
 */
#include "achievements/AchievementActions.h"

#include <map>

#include "engine/core/Log.h"

namespace {

// The table is built on first use, so registering during static initialisation works in any order;
// std::less<> lets a string_view be looked up without building a string.
std::map<std::string, AchievementActions::Action, std::less<>>& Table() {
  static std::map<std::string, AchievementActions::Action, std::less<>> table;
  return table;
}

}  // namespace

void AchievementActions::Register(const std::string& name, Action action) {
  if (action) Table()[name] = std::move(action);
  else Table().erase(name);
}

bool AchievementActions::Has(std::string_view name) { return Table().find(name) != Table().end(); }

bool AchievementActions::Run(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end()) {
    engine::LogWarning("achievement action '" + std::string(name) + "' is not registered");
    return false;
  }
  // A copy, so the action may re-register itself while it runs.
  Action action = it->second;
  action();
  return true;
}

void AchievementActions::Clear() { Table().clear(); }
