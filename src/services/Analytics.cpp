/*
 * Runs the SDK's start-up in steps: Start asks for the dependency check, the SDK's callback stores
 * the answer in a mutex-guarded slot, and Update takes it out and either initializes the SDK or
 * logs the failure. AddLog passes events to the SDK independently of that sequence.
 */
#include "services/Analytics.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "services/KeepInstance.h"
#include "services/LocalAnalytics.h"

// A second instance removes its node (the world frees it once the hook has returned).
void Analytics::RemoveDuplicate() { node()->Destroy(); }

// The flag makes Start return early, so a duplicate sets up no SDK and asks for no check.
void Analytics::Awake() {
  if (!TakeInstance(this, Instance, dntDestroyOnLoad)) {
    duplicate_ = true;
    RemoveDuplicate();
  }
}

void Analytics::OnDestroy() {
  // A duplicate being destroyed must leave the live object's pointer alone.
  if (Instance == this) Instance = nullptr;
  std::lock_guard lock(answer_->mutex);
  answer_->status.reset();
}

void Analytics::Start() {
  if (duplicate_) return;
  // The callback holds a weak reference, so an answer that comes after this object is gone is
  // dropped.
  if (!sdk_) sdk_ = LocalAnalytics::CreateDefault();
  // The answer may come on any thread: it is kept and taken over in the game's frame.
  std::weak_ptr<Answer> answer = answer_;
  sdk_->CheckAndFixDependenciesAsync([answer](analytics::DependencyStatus status) {
    if (auto a = answer.lock()) {
      std::lock_guard lock(a->mutex);
      a->status = status;
    }
  });
}

void Analytics::Update() {
  std::optional<analytics::DependencyStatus> status;
  {
    // The slot is emptied under the lock, but the answer is handled after its release, so the SDK
    // calls run without holding it.
    std::lock_guard lock(answer_->mutex);
    status.swap(answer_->status);
  }
  if (status) OnDependenciesChecked(*status);
}

void Analytics::OnDependenciesChecked(analytics::DependencyStatus status) {
  dependencyStatus = status;
  if (status == analytics::DependencyStatus::Available) {
    InitializeAnalytics();
  } else {
    engine::LogError(std::string("Could not resolve all analytics dependencies: ") +
                     analytics::DependencyStatusName(status));
  }
}

void Analytics::InitializeAnalytics() {
  DebugLog("Enabling data collection.");
  sdk_->SetAnalyticsCollectionEnabled(true);
  DebugLog("Set user properties.");
  sdk_->SetUserProperty(analytics::AnalyticsSdk::kUserPropertySignUpMethod, SDL_GetPlatform());
  sdk_->SetMinimumSessionDuration(kMinimumSessionDuration);
  sdk_->SetSessionTimeoutDuration(kSessionTimeout);
  // Set before the event is raised, so subscribers already see the flag as true.
  analyticsInitialized = true;
  if (OnAnalyticsInit.HasSubscribers()) OnAnalyticsInit.Invoke();
}

void Analytics::AddLog(const AnalitycsEvent& event) {
  DebugLog("Logging a " + event.eventName + " event.");
  // Without an SDK, as before Start when none was set, the event is dropped.
  if (!sdk_) return;
  if (event.parameters.empty()) sdk_->LogEvent(event.eventName);
  else sdk_->LogEvent(event.eventName, event.parameters);
}

void Analytics::DebugLog(const std::string& text) const {
  if (debug) engine::Log(text);
}
