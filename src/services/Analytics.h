#pragma once
// Starts the analytics SDK when the game starts: the SDK checks its dependencies
// asynchronously, and only when they are available is collection switched on, the
// sign-up-method user property set to the platform's name and the sessions configured
// (10 s minimum, 30 min timeout). The check's answer is taken over on the game's thread
// in the next frame. On the desktop the SDK is the local one (LocalAnalytics), which
// writes to the data folder. Reached through Instance.
#include <memory>
#include <mutex>

#include "engine/core/Sandbox.h"
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "services/AnalitycsEvent.h"
#include "services/AnalyticsSdk.h"
#include "services/AtomicEvent.h"

class Analytics : public engine::Component {
 public:
  static inline Analytics* Instance = nullptr;
  static inline AtomicEvent OnAnalyticsInit;

  static constexpr std::chrono::seconds kMinimumSessionDuration{10};
  static constexpr std::chrono::minutes kSessionTimeout{30};

  bool dntDestroyOnLoad = true;
  bool debug = false;
  bool analyticsInitialized = false;
  analytics::DependencyStatus dependencyStatus = analytics::DependencyStatus::UnavailableOther;

  // The SDK to use; set before the object starts (otherwise the local one).
  void SetSdk(std::shared_ptr<analytics::AnalyticsSdk> sdk) { sdk_ = std::move(sdk); }
  analytics::AnalyticsSdk* sdk() const { return sdk_.get(); }

  void AddLog(const AnalitycsEvent& event);
  void DebugLog(const std::string& text) const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Answer {
    Answer() { engine::RegisterForkLock(&mutex); }
    ~Answer() { engine::UnregisterForkLock(&mutex); }
    std::mutex mutex;
    std::optional<analytics::DependencyStatus> status;
  };
  void OnDependenciesChecked(analytics::DependencyStatus status);
  void InitializeAnalytics();

  std::shared_ptr<analytics::AnalyticsSdk> sdk_;
  std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
  void RemoveDuplicate();
  bool duplicate_ = false;
};
