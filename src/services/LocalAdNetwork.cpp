/*
 * Simulates an ad network inside the game. Load requests wait in a queue until their delay has
 * passed, then a worker thread, or the game's own frames where no thread could be started, answers
 * them according to the configured mode. Showing a full-screen ad or video records it as the
 * current showing; Advance adds the elapsed time, and Finish ends it and reports the outcome. The
 * mutex guards the load queue and the set of live ads, so an ad that has been unregistered gets no
 * late answer.
 */
#include "services/LocalAdNetwork.h"

#include <system_error>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sandbox.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "services/LocalAdsView.h"

namespace ads {
namespace {

// Seconds on the steady clock, so changing the system time neither hastens nor delays a queued
// load.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const char* kNoFill = "No fill";
const char* kLoadFail = "Local ad network: the request failed";
const char* kShowFail = "Local ad network: the ad could not be shown";

// The network's answer to a load: a failure with its message, or the ad is loaded.
void AnswerLoad(AdCallbacks& ad, std::atomic<bool>& loaded, LocalAdsMode mode) {
  // ShowFail is not a load failure: the ad loads normally and is refused when it is shown.
  if (mode == LocalAdsMode::NoFill || mode == LocalAdsMode::LoadFail) {
    if (ad.OnAdFailedToLoad) ad.OnAdFailedToLoad(mode == LocalAdsMode::NoFill ? kNoFill : kLoadFail);
    return;
  }
  // Set before the callback, so a handler that checks the ad finds it loaded.
  loaded = true;
  if (ad.OnAdLoaded) ad.OnAdLoaded();
}

}  // namespace

// The match is exact and case-sensitive. On false, out is untouched, so callers keep the mode they
// had.
bool ParseLocalAdsMode(std::string_view text, LocalAdsMode& out) {
  if (text == "fill") out = LocalAdsMode::Fill;
  else if (text == "nofill") out = LocalAdsMode::NoFill;
  else if (text == "loadfail") out = LocalAdsMode::LoadFail;
  else if (text == "showfail") out = LocalAdsMode::ShowFail;
  else return false;
  return true;
}

// Later sources win: built-in defaults, then the settings file, then the environment variable,
// which applies even when the file could not be loaded.
LocalAdsSettings LoadLocalAdsSettings(std::string_view resourcePath) {
  LocalAdsSettings s;
  const std::string file = std::string(resourcePath) + ".json";
  if (auto doc = settings_file::LoadObject(resourcePath, "local ad settings")) {
    const nlohmann::json& j = *doc;
    if (auto it = j.find("mode"); it != j.end())
      if (!it->is_string() || !ParseLocalAdsMode(it->get<std::string>(), s.mode))
        engine::LogError(file + ": 'mode' must be fill, nofill, loadfail or showfail");
    // A missing key keeps the default silently, while a negative or non-numeric value keeps it and
    // logs an error. Zero is accepted.
    auto num = [&](const char* key, double& field) {
      auto it = j.find(key);
      if (it == j.end()) return;
      if (it->is_number() && it->get<double>() >= 0) field = it->get<double>();
      else engine::LogError(file + ": '" + key + "' must be a number of seconds");
    };
    num("loadDelay", s.loadDelay);
    num("interstitialCloseAfter", s.interstitialCloseAfter);
    num("rewardedSeconds", s.rewardedSeconds);
    num("videoSkipAfter", s.videoSkipAfter);
  }
  // An empty variable counts as unset.
  if (const char* env = std::getenv("BLOTBALL_ADS"); env && *env)
    if (!ParseLocalAdsMode(env, s.mode))
      engine::LogError(std::string("BLOTBALL_ADS='") + env + "' is not fill, nofill, loadfail or showfail; ignored");
  return s;
}

// ---------------------------------------------------------------- ad objects

class LocalAdNetwork::Ad {
 public:
  // keep_ is declared before net_, so it is initialized first and the reference can be taken from
  // it. It is also released after the destructor's body, so the network still exists while the ad
  // unregisters, even if this was its last owner.
  explicit Ad(std::shared_ptr<LocalAdNetwork> net) : keep_(std::move(net)), net_(*keep_) { net_.Register(this); }
  virtual ~Ad() { net_.Unregister(this); }
  // On the worker thread, with the network's lock held.
  virtual void Answer(LocalAdsMode mode) = 0;
  virtual void OnClosed(bool) {}
  // Atomic because the worker sets it while the game's thread reads it.
  std::atomic<bool> loaded{false};

 protected:
  std::shared_ptr<LocalAdNetwork> keep_;  // the network outlives its ads
  LocalAdNetwork& net_;
};

namespace {

class LocalBanner : public BannerView, public LocalAdNetwork::Ad {
 public:
  using Ad::Ad;
  void LoadAd(const AdRequest&) override { net_.ScheduleLoad(this); }
  // May be called before the load is answered: bannerVisible also tests loaded, so the banner
  // appears once the load succeeds.
  void Show() override { net_.SetBanner(this, true); }
  void Hide() override { net_.SetBanner(this, false); }
  void Destroy() override {
    net_.SetBanner(this, false);
    loaded = false;
  }
  void Answer(LocalAdsMode mode) override { AnswerLoad(*this, loaded, mode); }
};

// A full-screen ad of the network (Sdk: the interstitial or the rewarded kind): one
// show per load; a show the network refuses goes to ShowRefused instead.
template <class Sdk, LocalAdNetwork::Showing kShowing>
class LocalFullScreenAd : public Sdk, public LocalAdNetwork::Ad {
 public:
  using Ad::Ad;
  void LoadAd(const AdRequest&) override { net_.ScheduleLoad(this); }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    // The exchange uses up the load in one step. After one load, a first Show opens the ad and a
    // second returns at once without any callback. A refused show uses up the load too, because
    // the mode is tested afterwards.
    if (!loaded.exchange(false)) return;
    if (net_.settings().mode == LocalAdsMode::ShowFail) {
      ShowRefused();
      return;
    }
    // The showing is recorded before the callback, so a handler already finds the network busy.
    net_.OpenFullScreen(kShowing, this);
    if (this->OnAdOpening) this->OnAdOpening();
  }
  void Answer(LocalAdsMode mode) override { AnswerLoad(*this, loaded, mode); }

 protected:
  virtual void ShowRefused() = 0;
};

class LocalInterstitial : public LocalFullScreenAd<InterstitialAd, LocalAdNetwork::Showing::Interstitial> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  void Destroy() override { loaded = false; }
  void OnClosed(bool) override {
    if (OnAdClosed) OnAdClosed();
  }

 private:
  void ShowRefused() override {
    if (OnAdClosed) OnAdClosed();  // nothing was shown; the ad is used up
  }
};

class LocalRewarded : public LocalFullScreenAd<RewardedAd, LocalAdNetwork::Showing::Rewarded> {
 public:
  using LocalFullScreenAd::LocalFullScreenAd;
  // The reward is reported before the close, so by the time a listener hears of the close it knows
  // whether one was earned.
  void OnClosed(bool watchedToEnd) override {
    if (watchedToEnd && OnUserEarnedReward) OnUserEarnedReward(AdReward{"coins", 1});
    if (OnAdClosed) OnAdClosed();
  }

 private:
  // A refusal is reported as a failure to show, with no close after it.
  void ShowRefused() override {
    if (OnAdFailedToShow) OnAdFailedToShow(kShowFail);
  }
};

class FixedWindowService : public WindowService {
 public:
  int DefaultDisplayRotation() const override { return 0; }
};

class ScreenConfiguration : public DeviceConfiguration {
 public:
  ScreenConfiguration(int w, int h) : w_(w), h_(h) {}
  // Returns AdMob's orientation values: 1280 by 720 gives 2, landscape, while 720 by 1280 and a
  // square screen give 1, portrait.
  int Orientation() const override { return w_ > h_ ? 2 : 1; }

 private:
  int w_, h_;
};

}  // namespace

// ---------------------------------------------------------------- network

LocalAdNetwork::LocalAdNetwork(LocalAdsSettings settings) : settings_(settings) {
  engine::RegisterForkLock(&mutex_);
  try {
    // If this throws, worker_ stays non-joinable, which is how AnswerDueLoads and the destructor
    // recognize that there is no thread.
    worker_ = std::thread([this] { Worker(); });
  } catch (const std::system_error&) {
    // No background threads here (a browser page): the game's frames answer the loads.
  }
}

LocalAdNetwork::~LocalAdNetwork() {
  {
    // Setting the flag under the lock keeps the worker from missing the wake-up between testing
    // stop_ and starting to wait.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  engine::UnregisterForkLock(&mutex_);
}

std::shared_ptr<LocalAdNetwork> LocalAdNetwork::CreateForWorld(engine::World& world) {
  LocalAdsSettings s = LoadLocalAdsSettings();
  // The screen size is copied into the settings here, and AcquireConfiguration derives the
  // orientation from that copy.
  const engine::Screen& screen = engine::Screen::Of(world);
  s.screenWidth = screen.width();
  s.screenHeight = screen.height();
  auto net = std::make_shared<LocalAdNetwork>(s);
  auto* view = world.CreateWith<LocalAdsView>("LocalAds");
  view->network = net;
  world.DontDestroyOnLoad(view->node());
  return net;
}

void LocalAdNetwork::Initialize(const std::string&) {}
// Until this runs, IsReady is false and the network videos fail. Banners, interstitials and
// rewarded ads do not depend on it.
void LocalAdNetwork::Initialize(const std::string&, bool) { videoInitialized_ = true; }

// The network keeps one banner size, that of the banner created last. As in the other factories,
// shared_from_this needs the network to be owned by a shared_ptr.
std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string&, AdSize size, AdPosition) {
  bannerSize_ = size;
  return std::make_unique<LocalBanner>(shared_from_this());
}
std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string&) {
  return std::make_unique<LocalInterstitial>(shared_from_this());
}
std::unique_ptr<RewardedAd> LocalAdNetwork::CreateRewardedAd(const std::string&) {
  return std::make_unique<LocalRewarded>(shared_from_this());
}

// The answer is the same for every placement. ShowFail still counts as ready, so that the failure
// comes from Show, and a running full-screen ad makes the network not ready.
bool LocalAdNetwork::IsReady(const std::string&) const {
  return videoInitialized_ && settings_.mode != LocalAdsMode::NoFill && settings_.mode != LocalAdsMode::LoadFail &&
         showing_ == Showing::None;
}

void LocalAdNetwork::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  if (!IsReady(placementId) || settings_.mode == LocalAdsMode::ShowFail) {
    // The failure is reported from inside this call, before Show returns.
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  // The plain-video placement can be skipped; any other placement is a rewarded one.
  const bool plain = placementId == "video";
  OpenFullScreen(plain ? Showing::NetworkVideo : Showing::NetworkRewarded, nullptr, std::move(onResult));
}

std::shared_ptr<WindowService> LocalAdNetwork::AcquireWindowService() { return std::make_shared<FixedWindowService>(); }
std::shared_ptr<DeviceConfiguration> LocalAdNetwork::AcquireConfiguration() {
  return std::make_shared<ScreenConfiguration>(settings_.screenWidth, settings_.screenHeight);
}

void LocalAdNetwork::Register(Ad* ad) {
  std::lock_guard lock(mutex_);
  live_.insert(ad);
}

// Clears each place that may hold the pointer. If the ad was on screen, its showing goes on, but
// Finish then finds no ad to notify.
void LocalAdNetwork::Unregister(Ad* ad) {
  std::lock_guard lock(mutex_);
  live_.erase(ad);
  std::erase_if(pending_, [ad](const Pending& p) { return p.ad == ad; });
  if (visibleBanner_ == ad) visibleBanner_ = nullptr;
  if (showingAd_ == ad) showingAd_ = nullptr;
}

void LocalAdNetwork::ScheduleLoad(Ad* ad) {
  {
    std::lock_guard lock(mutex_);
    pending_.push_back({Now() + settings_.loadDelay, ad});
  }
  // The worker may be asleep until a later load is due, so it has to wake and choose again.
  wake_.notify_all();
}

// Each wait is followed by a fresh pass, because the queue may have changed meanwhile and the
// iterator may no longer be valid. With loads due at 10.0 and 9.5 and the time at 9.2, it picks
// the second and sleeps for 0.3 seconds. Answers are given with the lock held, so a handler must
// not call back into functions that take it.
void LocalAdNetwork::Worker() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (pending_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    const double wait = next->due - Now();
    if (wait > 0) {
      wake_.wait_for(lock, std::chrono::duration<double>(wait));
      continue;
    }
    Ad* ad = next->ad;
    pending_.erase(next);
    if (live_.count(ad)) ad->Answer(settings_.mode);  // callbacks only queue work for the game
  }
}

// Does nothing while a worker thread exists. Otherwise it answers, earliest first, the loads due
// at the moment of the call and leaves later ones queued.
void LocalAdNetwork::AnswerDueLoads() {
  if (worker_.joinable()) return;
  std::lock_guard lock(mutex_);
  const double now = Now();
  for (;;) {
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // min_element returns end for an empty queue, so that is tested before the entry is read.
    if (next == pending_.end() || next->due > now) return;
    Ad* ad = next->ad;
    pending_.erase(next);
    if (live_.count(ad)) ad->Answer(settings_.mode);
  }
}

void LocalAdNetwork::SetBanner(Ad* banner, bool visible) {
  std::lock_guard lock(mutex_);
  // Showing a banner replaces the one before. Hiding takes effect just for the current banner, so
  // if B has replaced A, hiding A leaves B on screen.
  if (visible) visibleBanner_ = banner;
  else if (visibleBanner_ == banner) visibleBanner_ = nullptr;
}

bool LocalAdNetwork::bannerVisible() const {
  std::lock_guard lock(mutex_);
  return visibleBanner_ && visibleBanner_->loaded;
}

void LocalAdNetwork::OpenFullScreen(Showing what, Ad* ad, std::function<void(ShowResult)> onResult) {
  showing_ = what;
  showingAd_ = ad;
  videoResult_ = std::move(onResult);
  shownFor_ = 0;
  rewardEarned_ = false;
}

// Zero means the showing has no fixed length. The plain network video shares the rewarded length.
double LocalAdNetwork::showLength() const {
  return showing_ == Showing::None || showing_ == Showing::Interstitial ? 0 : settings_.rewardedSeconds;
}

// Says whether the player may close now. With videoSkipAfter at 5 and rewardedSeconds at 15, a
// plain video refuses Close at 3 seconds, is skipped by it at 5, and ends by itself at 15.
bool LocalAdNetwork::canClose() const {
  switch (showing_) {
    case Showing::None: return false;
    case Showing::Interstitial: return shownFor_ >= settings_.interstitialCloseAfter;
    case Showing::NetworkVideo: return shownFor_ >= settings_.videoSkipAfter;
    case Showing::Rewarded:
    case Showing::NetworkRewarded: return true;  // closing early forfeits the reward
  }
  return false;
}

void LocalAdNetwork::Advance(double seconds) {
  if (showing_ == Showing::None) return;
  shownFor_ += seconds;
  // An interstitial does not end with time; it stays until Close is accepted.
  if (showing_ != Showing::Interstitial && shownFor_ >= settings_.rewardedSeconds) Finish(true);
}

void LocalAdNetwork::Close() {
  if (!canClose()) return;
  // Closing by hand counts as not watched to the end, so it gives Skipped or no reward.
  Finish(false);
}

void LocalAdNetwork::Finish(bool watchedToEnd) {
  // The state is moved out and cleared before any callback runs, so a handler can open the next ad
  // at once without this call wiping it afterwards.
  const Showing was = showing_;
  Ad* ad = showingAd_;
  auto result = std::move(videoResult_);
  showing_ = Showing::None;
  showingAd_ = nullptr;
  videoResult_ = nullptr;
  // Stays readable after the showing ends, until OpenFullScreen resets it.
  rewardEarned_ = watchedToEnd && was != Showing::Interstitial;
  if (was == Showing::NetworkRewarded || was == Showing::NetworkVideo) {
    if (result) result(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
    return;
  }
  bool live = false;
  {
    // The lock covers just the lookup. OnClosed runs after its release, because a handler may
    // request a new load or destroy an ad, and both take the same lock.
    std::lock_guard lock(mutex_);
    live = ad && live_.count(ad);
  }
  if (live) ad->OnClosed(watchedToEnd);
}

}  // namespace ads
