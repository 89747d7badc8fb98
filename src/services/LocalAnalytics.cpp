/*
 * Turns calls and passing time into sessions and appends them, with events and user properties, to
 * a file as one JSON object per line. Logged events and Pump both go through Activity, which
 * starts, records or times out the session; Write does the file work. One mutex guards the session
 * state, and Activity, EndSession and Write expect the caller to hold it already.
 */
#include "services/LocalAnalytics.h"

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Sandbox.h"
#include "engine/io/Files.h"

namespace {

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

nlohmann::json ParameterValue(const analytics::Parameter& p) {
  return std::visit([](const auto& v) { return nlohmann::json(v); }, p.value);
}

}  // namespace

LocalAnalytics::LocalAnalytics(std::string filePath, Clock clock)
    : path_(std::move(filePath)), clock_(clock ? std::move(clock) : Clock(WallSeconds)), ownClock_(!clock) {
  engine::RegisterForkLock(&mutex_);
  if (ownClock_) {
    try {
      clockThread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!stop_) {
          wake_.wait_for(lock, std::chrono::seconds(1));
          if (stop_) break;
          // Pump takes the same non-recursive mutex, so it must be free here. A stop requested
          // meanwhile is seen by the loop condition after relocking.
          lock.unlock();
          Pump();
          lock.lock();
        }
      });
    } catch (const std::system_error&) {
      // No background threads here (a browser page): time passes with the events,
      // so a session is noticed at the next logged event.
    }
  }
}

// The threads are joined without the lock, because the clock thread needs it to leave its wait.
// Only then is the open session closed, so no other tick can start a new one.
LocalAnalytics::~LocalAnalytics() {
  engine::UnregisterForkLock(&mutex_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (clockThread_.joinable()) clockThread_.join();
  if (check_.joinable()) check_.join();
  std::lock_guard lock(mutex_);
  if (collecting_) EndSession(clock_());
}

std::shared_ptr<LocalAnalytics> LocalAnalytics::CreateDefault() {
  return std::make_shared<LocalAnalytics>(engine::files::DataPath("analytics.jsonl"));
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(analytics::DependencyStatus)> onDone) {
  // Assigning to a thread that is still joinable would terminate the program, so an earlier check
  // is joined first. For the same reason onDone, which normally runs on the check thread, must not
  // call WaitForCheck or start another check: the thread would join itself.
  WaitForCheck();
  auto check = [this, onDone = std::move(onDone)] {
    // The one dependency: a data file that can be appended to.
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    const bool ok = f != nullptr;
    if (f) std::fclose(f);
    if (onDone)
      onDone(ok ? analytics::DependencyStatus::Available : analytics::DependencyStatus::UnavailablePermission);
  };
  try {
    check_ = std::thread(check);
  } catch (const std::system_error&) {
    check();  // no background threads here: check at once
  }
}

void LocalAnalytics::WaitForCheck() {
  if (check_.joinable()) check_.join();
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  const double now = clock_();
  if (enabled == collecting_) return;
  if (!enabled) EndSession(now);
  collecting_ = enabled;
  if (enabled) Activity(now);
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
  std::lock_guard lock(mutex_);
  if (!collecting_) return;
  Write({{"type", "user_property"}, {"name", name}, {"value", value}});
}

void LocalAnalytics::SetMinimumSessionDuration(std::chrono::milliseconds d) {
  std::lock_guard lock(mutex_);
  minimumSession_ = d.count() / 1000.0;
}

void LocalAnalytics::SetSessionTimeoutDuration(std::chrono::milliseconds d) {
  std::lock_guard lock(mutex_);
  sessionTimeout_ = d.count() / 1000.0;
}

void LocalAnalytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<analytics::Parameter>& parameters) {
  std::lock_guard lock(mutex_);
  if (!collecting_) return;
  // Comes before the line is built, so an event after a long pause carries the new session's id.
  // Events are written even while their session is too short to have a session_start line.
  Activity(clock_());
  nlohmann::json params = nlohmann::json::object();
  for (const auto& p : parameters) params[p.name] = ParameterValue(p);
  nlohmann::json line = {{"type", "event"}, {"name", name}, {"session", static_cast<long long>(sessionStart_)}};
  if (!parameters.empty()) line["params"] = params;
  Write(line);
}

void LocalAnalytics::Pump() {
  std::lock_guard lock(mutex_);
  if (collecting_) Activity(clock_());
}

// With the default timeout of 1800 s, last activity at 1000 and now at 3000, the old session ends
// at 1000, leaving the pause out of its duration, and a new one starts at 3000. It is recorded by
// the first call at 3010 or later, given the 10 s minimum. A gap of exactly 1800 s continues the
// session.
void LocalAnalytics::Activity(double now) {
  if (sessionStart_ >= 0 && now - lastActivity_ > sessionTimeout_) EndSession(lastActivity_);
  if (sessionStart_ < 0) {
    sessionStart_ = now;
    sessionRecorded_ = false;
  }
  lastActivity_ = now;
  if (!sessionRecorded_ && now - sessionStart_ >= minimumSession_) {
    sessionRecorded_ = true;
    Write({{"type", "session_start"}, {"session", static_cast<long long>(sessionStart_)}});
  }
}

// A session that never reached the minimum is dropped without a line. The duration is clamped at 0
// because a wall clock can be set back.
void LocalAnalytics::EndSession(double now) {
  if (sessionStart_ < 0) return;
  if (sessionRecorded_)
    Write({{"type", "session_end"},
           {"session", static_cast<long long>(sessionStart_)},
           {"duration", std::max(0.0, now - sessionStart_)}});
  sessionStart_ = -1;
  sessionRecorded_ = false;
}

void LocalAnalytics::Write(const nlohmann::json& line) {
  if (engine::InSandbox()) return;
  nlohmann::json out = line;
  out["time"] = clock_();
  const std::string text = out.dump() + "\n";
  // Cleared so that an old error is not reported; if a failure leaves it at 0, the message falls
  // back to EIO.
  errno = 0;
  std::FILE* f = std::fopen(path_.c_str(), "ab");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;  // a full disk often shows only when the buffer is flushed
  }
  if (ok) {
    writeFailing_ = false;
    return;
  }
  if (!writeFailing_)
    engine::LogError("analytics: could not write " + path_ + " (" + std::strerror(errno ? errno : EIO) +
                     "); events are dropped until a write succeeds");
  writeFailing_ = true;
}
