#pragma once
// What the analytics wrapper needs from an analytics SDK: a dependency check that
// completes later (on a thread of the SDK's choosing), the collection switch, a user
// property, the session settings, and logging named events with typed parameters.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// One event parameter as the SDK takes it.
struct Parameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
  bool operator==(const Parameter&) const = default;
};

class AnalyticsSdk {
 public:
  static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

  virtual ~AnalyticsSdk() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetMinimumSessionDuration(std::chrono::milliseconds duration) = 0;
  virtual void SetSessionTimeoutDuration(std::chrono::milliseconds duration) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace analytics
