/*
 * Plain public fields hold call counts, the latest arguments and stored callbacks, so a test reads
 * what was requested and sets what the next query answers. FakeMobileAds gives each ad to the
 * caller through unique_ptr and keeps a raw pointer beside it, which banners and interstitials
 * take back out when they are destroyed. Nothing here calls back by itself: the test invokes
 * handlers such as OnAdClosed or lastResult on a thread it chooses. No field is locked, so that
 * thread must finish before the test looks at the results.
 */
#pragma once
// A scripted stand-in for both ad SDKs and the platform: it records what the wrapper
// asks for and lets a test fire any callback, from any thread.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/AdsPlatform.h"
#include "services/MobileAdsSdk.h"
#include "services/VideoAdsSdk.h"

struct FakeMobileAds;

struct FakeBanner : ads::BannerView {
  FakeMobileAds* sdk;
  std::string unit;
  ads::AdSize size;
  int loads = 0, shows = 0, hides = 0, destroys = 0;
  ads::AdRequest lastRequest;
  FakeBanner(FakeMobileAds* s, std::string u, ads::AdSize z) : sdk(s), unit(std::move(u)), size(z) {}
  ~FakeBanner() override;
  // Keeps a copy of the request, so test devices and extras can be checked after the call. No
  // outcome follows until a test fires one.
  void LoadAd(const ads::AdRequest& r) override {
    ++loads;
    lastRequest = r;
  }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  // Only counts. The banner stays in the sdk list until the object itself is deleted.
  void Destroy() override { ++destroys; }
};

struct FakeInterstitial : ads::InterstitialAd {
  FakeMobileAds* sdk;
  std::string unit;
  // Raised by the test alone; LoadAd leaves it false.
  bool loaded = false;
  int loads = 0, shows = 0, destroys = 0;
  FakeInterstitial(FakeMobileAds* s, std::string u) : sdk(s), unit(std::move(u)) {}
  ~FakeInterstitial() override;
  void LoadAd(const ads::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  // One load is good for one show, so a test sets loaded again before each further show. The count
  // rises even if the ad was not loaded.
  void Show() override {
    ++shows;
    loaded = false;
  }
  void Destroy() override { ++destroys; }
};

struct FakeRewarded : ads::RewardedAd {
  std::string unit;
  bool loaded = false;
  int loads = 0, shows = 0;
  explicit FakeRewarded(std::string u) : unit(std::move(u)) {}
  void LoadAd(const ads::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

// Rewarded ads stay alive with the wrapper, so the fake keeps only raw views of them.
struct FakeMobileAds : ads::MobileAdsSdk {
  std::string appId;
  std::vector<FakeBanner*> banners;
  std::vector<FakeInterstitial*> interstitials;
  std::vector<FakeRewarded*> rewarded;
  // Totals that never go down, unlike the lists: one banner freed and another created leaves
  // banners.size() at 1 and bannersMade at 2.
  int bannersMade = 0, interstitialsMade = 0;
  void Initialize(const std::string& id) override { appId = id; }
  std::unique_ptr<ads::BannerView> CreateBanner(const std::string& unit, ads::AdSize size, ads::AdPosition) override {
    auto b = std::make_unique<FakeBanner>(this, unit, size);
    banners.push_back(b.get());
    ++bannersMade;
    return b;
  }
  std::unique_ptr<ads::InterstitialAd> CreateInterstitial(const std::string& unit) override {
    auto i = std::make_unique<FakeInterstitial>(this, unit);
    interstitials.push_back(i.get());
    ++interstitialsMade;
    return i;
  }
  std::unique_ptr<ads::RewardedAd> CreateRewardedAd(const std::string& unit) override {
    auto r = std::make_unique<FakeRewarded>(unit);
    rewarded.push_back(r.get());
    return r;
  }
  // The newest listed banner, or null when none is left. After a replacement this is the new one,
  // so keep the pointer first if the old one matters.
  FakeBanner* banner() const { return banners.empty() ? nullptr : banners.back(); }
  FakeInterstitial* interstitial() const { return interstitials.empty() ? nullptr : interstitials.back(); }
  FakeRewarded* lastRewarded() const { return rewarded.empty() ? nullptr : rewarded.back(); }
};

// Placed below FakeMobileAds because it needs the complete type. The sdk must outlive the ads it
// made.
inline FakeBanner::~FakeBanner() { std::erase(sdk->banners, this); }
inline FakeInterstitial::~FakeInterstitial() { std::erase(sdk->interstitials, this); }

struct FakeVideoAds : ads::VideoAdsSdk {
  bool supported = true, initialized = false, testMode = false;
  std::string gameId;
  // A placement missing from the map counts as not ready.
  std::map<std::string, bool> ready;
  std::vector<std::string> shown;
  // Holds the newest callback only, and is empty until the first Show; calling it then throws
  // std::bad_function_call.
  std::function<void(ads::ShowResult)> lastResult;
  bool IsSupported() const override { return supported; }
  bool IsInitialized() const override { return initialized; }
  void Initialize(const std::string& id, bool test) override {
    initialized = true;
    gameId = id;
    testMode = test;
  }
  bool IsReady(const std::string& placement) const override {
    auto it = ready.find(placement);
    return it != ready.end() && it->second;
  }
  void Show(const std::string& placement, std::function<void(ads::ShowResult)> onResult) override {
    shown.push_back(placement);
    lastResult = std::move(onResult);
  }
};

struct FakePlatform : ads::AdsPlatform {
  // Handles read these through a pointer at each query, so a change made after they were acquired
  // still takes effect.
  int rotation = 0, orientation = 1;
  bool fail = false;
  int acquired = 0, released = 0;
  struct Window : ads::WindowService {
    FakePlatform* p;
    explicit Window(FakePlatform* x) : p(x) {}
    int DefaultDisplayRotation() const override { return p->rotation; }
  };
  struct Config : ads::DeviceConfiguration {
    FakePlatform* p;
    explicit Config(FakePlatform* x) : p(x) {}
    int Orientation() const override { return p->orientation; }
  };
  std::shared_ptr<ads::WindowService> AcquireWindowService() override {
    // Counts the attempt even when fail turns the answer into null.
    ++acquired;
    return fail ? nullptr : std::make_shared<Window>(this);
  }
  std::shared_ptr<ads::DeviceConfiguration> AcquireConfiguration() override {
    return fail ? nullptr : std::make_shared<Config>(this);
  }
  void ReleaseActivity() override { ++released; }
};
