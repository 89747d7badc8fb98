#pragma once
// The desktop stand-in for both ad SDKs: a local ad network that fills, does not fill,
// fails to load or fails to show, as its setting says (asset services/local_ads, mode
// overridden by BLOTBALL_ADS=fill|nofill|loadfail|showfail). Loads complete on the
// network's own worker thread after a short delay, like a real network's callbacks.
// What it shows — a banner strip at the bottom, an interstitial card that may be closed
// after a few seconds, a rewarded video with a countdown that pays only when watched to
// the end — is kept as plain state here; LocalAdsView draws it and forwards the close.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/AdsPlatform.h"
#include "services/MobileAdsSdk.h"
#include "services/VideoAdsSdk.h"

namespace engine {
class World;
}

namespace ads {

enum class LocalAdsMode { Fill, NoFill, LoadFail, ShowFail };

struct LocalAdsSettings {
  LocalAdsMode mode = LocalAdsMode::Fill;
  double loadDelay = 0.5;             // seconds until a load answers
  double interstitialCloseAfter = 2;  // seconds before the card can be closed
  double rewardedSeconds = 5;         // length of a rewarded or plain video
  double videoSkipAfter = 2;          // a plain video can be skipped after this
  int screenWidth = 1080, screenHeight = 1920;
};

// Reads the setting asset, then the BLOTBALL_ADS override; bad values log one line.
LocalAdsSettings LoadLocalAdsSettings(std::string_view resourcePath = "services/local_ads");
bool ParseLocalAdsMode(std::string_view text, LocalAdsMode& out);

class LocalAdNetwork : public MobileAdsSdk,
                       public VideoAdsSdk,
                       public AdsPlatform,
                       public std::enable_shared_from_this<LocalAdNetwork> {
 public:
  enum class Showing { None, Interstitial, Rewarded, NetworkRewarded, NetworkVideo };

  explicit LocalAdNetwork(LocalAdsSettings settings);
  ~LocalAdNetwork() override;

  // A network with the authored settings and its view in the world.
  static std::shared_ptr<LocalAdNetwork> CreateForWorld(engine::World& world);

  const LocalAdsSettings& settings() const { return settings_; }
  void SetMode(LocalAdsMode mode) { settings_.mode = mode; }

  // MobileAdsSdk
  void Initialize(const std::string& appId) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
  // VideoAdsSdk
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return videoInitialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;
  // AdsPlatform
  std::shared_ptr<WindowService> AcquireWindowService() override;
  std::shared_ptr<DeviceConfiguration> AcquireConfiguration() override;

  // ---- what is on screen (game thread) ----
  bool bannerVisible() const;
  AdSize bannerSize() const { return bannerSize_; }
  Showing showing() const { return showing_; }
  double shownFor() const { return shownFor_; }
  double showLength() const;  // 0 for an interstitial card
  bool canClose() const;
  bool rewardEarned() const { return rewardEarned_; }
  // Runs the clock of the ad on screen.
  void Advance(double seconds);
  // The player closes (or skips) the ad on screen.
  void Close();

  // ---- used by the local ad objects ----
  class Ad;
  void Register(Ad* ad);
  void Unregister(Ad* ad);
  // Answers a load after the delay, on the worker thread.
  void ScheduleLoad(Ad* ad);
  // Where no worker thread could start (a browser page), the game calls this every
  // frame to answer the loads that are due; with a worker it does nothing.
  void AnswerDueLoads();
  void OpenFullScreen(Showing what, Ad* ad, std::function<void(ShowResult)> onResult = {});
  void SetBanner(Ad* banner, bool visible);

 private:
  struct Pending {
    double due;
    Ad* ad;
  };
  void Worker();
  void Finish(bool watchedToEnd);

  LocalAdsSettings settings_;
  bool videoInitialized_ = false;
  AdSize bannerSize_ = AdSize::Banner;

  mutable std::mutex mutex_;  // live ads and the load queue
  std::set<Ad*> live_;
  std::vector<Pending> pending_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread worker_;

  Ad* visibleBanner_ = nullptr;
  Showing showing_ = Showing::None;
  Ad* showingAd_ = nullptr;
  std::function<void(ShowResult)> videoResult_;
  double shownFor_ = 0;
  bool rewardEarned_ = false;
};

}  // namespace ads
