#pragma once
// The actions that achievement levels of the INVOKE_FUNC kind run when claimed. The
// descriptions name an action; the game registers the code behind each name. Running a
// name that nobody registered logs one line and does nothing.
#include <functional>
#include <string>
#include <string_view>

class AchievementActions {
 public:
  using Action = std::function<void()>;

  // Registers (or replaces) the action under a name; an empty action removes it.
  static void Register(const std::string& name, Action action);
  static bool Has(std::string_view name);
  // Runs the action; false when no action has that name.
  static bool Run(std::string_view name);
  static void Clear();
};
