#pragma once
// The desktop analytics SDK: records sessions and events as JSON lines in a file of the
// persistent data folder (analytics.jsonl). Its dependency check runs on a thread of its
// own and succeeds when that file can be written. Nothing is recorded until collection
// is switched on. A session counts once it has lasted the minimum duration (a
// "session_start" line); a pause in activity longer than the timeout ends it
// ("session_end") and the next activity starts a new one. Activity is the game running:
// a background clock notices time passing, so a machine asleep past the timeout starts
// a new session on waking.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/AnalyticsSdk.h"

class LocalAnalytics : public analytics::AnalyticsSdk {
 public:
  using Clock = std::function<double()>;  // seconds, wall clock

  // filePath: the JSON-lines file. With a clock given, nothing runs in the background:
  // the owner calls Pump() to let time pass (tests).
  explicit LocalAnalytics(std::string filePath, Clock clock = {});
  ~LocalAnalytics() override;

  // The SDK writing to DataPath("analytics.jsonl").
  static std::shared_ptr<LocalAnalytics> CreateDefault();

  void CheckAndFixDependenciesAsync(std::function<void(analytics::DependencyStatus)> onDone) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetMinimumSessionDuration(std::chrono::milliseconds duration) override;
  void SetSessionTimeoutDuration(std::chrono::milliseconds duration) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::vector<analytics::Parameter>& parameters) override;

  // Looks at the clock: records a session that reached its minimum length, ends one
  // after a pause longer than the timeout.
  void Pump();
  // Waits for a dependency check in progress.
  void WaitForCheck();
  const std::string& path() const { return path_; }

 private:
  void Write(const nlohmann::json& line);  // with the lock held
  void Activity(double now);               // with the lock held
  void EndSession(double now);             // with the lock held

  std::string path_;
  Clock clock_;
  bool ownClock_;
  std::mutex mutex_;
  bool collecting_ = false;
  double minimumSession_ = 10;
  double sessionTimeout_ = 1800;
  double sessionStart_ = -1;  // -1: no session
  double lastActivity_ = -1;
  bool sessionRecorded_ = false;
  bool writeFailing_ = false;  // logged once until a write goes through again
  std::thread check_;
  std::thread clockThread_;
  std::condition_variable wake_;
  bool stop_ = false;
};
