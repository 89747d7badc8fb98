#pragma once
// What the advertising wrapper needs from a mobile-ads SDK: initialisation, and banner,
// interstitial and rewarded ads made with an ad-unit id, loaded with a request and
// reporting back through the callbacks below. The callbacks may be called on any thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ads {

struct AdRequest {
  std::vector<std::string> testDevices;
  std::map<std::string, std::string> extras;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

enum class AdSize { Banner, Leaderboard };
enum class AdPosition { Bottom };

// What every kind of ad reports: loaded or not, and its full-screen or expanded view
// opened and closed.
struct AdCallbacks {
  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& message)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
};

class BannerView : public AdCallbacks {
 public:
  // Ads are deleted through a pointer to this base, which needs a virtual destructor.
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnAdLeavingApplication;
};

class InterstitialAd : public AdCallbacks {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  std::function<void()> OnAdLeavingApplication;
};

class RewardedAd : public AdCallbacks {
 public:
  virtual ~RewardedAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void(const std::string& message)> OnAdFailedToShow;
  std::function<void(const AdReward& reward)> OnUserEarnedReward;
};

class MobileAdsSdk {
 public:
  virtual ~MobileAdsSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace ads
