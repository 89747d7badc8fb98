#pragma once
// The one way the game shows advertising: a banner at the bottom of the screen,
// interstitials paced by a real-time timer, and rewarded videos whose outcome comes back
// as static events. It drives a mobile-ads SDK and a second network's video SDK through
// the interfaces in MobileAdsSdk.h and VideoAdsSdk.h; on the desktop both are the local
// ad network. SDK callbacks may arrive on any thread: they are queued and handled at the
// end of a frame, so everything the game hears runs on the game's thread. Settings come
// from the ads asset (services/ads). Reached through Instance; callers test it first.
#include <memory>
#include <mutex>

#include "engine/core/Sandbox.h"
#include <string>
#include <string_view>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/AdsPlatform.h"
#include "services/AtomicEvent.h"
#include "services/MobileAdsSdk.h"
#include "services/VideoAdsSdk.h"

class AdMob : public engine::Component {
 public:
  enum class AdsRating { NotRated = 0, G = 1, PG = 2, T = 3, MA = 4 };

  static constexpr int ORIENTATION_UNDEFINED = 0, ORIENTATION_PORTRAIT = 1, ORIENTATION_LANDSCAPE = 2;
  static constexpr int ROTATION_0 = 0, ROTATION_90 = 1, ROTATION_180 = 2, ROTATION_270 = 3;
  static constexpr int PORTRAIT = 0, PORTRAIT_UPSIDEDOWN = 1, LANDSCAPE = 2, LANDSCAPE_LEFT = 3;
  static constexpr const char* kSettingsResource = "services/ads";

  static inline AdMob* Instance = nullptr;

  static inline AtomicEvent OnRewardedVideoShown;            // for one video; cleared as below
  static inline AtomicEvent OnRewardedVideoShown_DontClear;  // every completed video
  static inline AtomicEvent OnRewardedVideoNotShown;         // every video not watched to the end
  static inline AtomicEvent OnAdsInitEvent;
  static inline AtomicEvent OnAdsNotInitEvent;

  // ---- settings ----
  bool useLogging = false;
  bool dntDestroyOnLoad = false;
  bool isTesting = false;
  bool useVideoAdsInsteadOfInterstitial = false;
  bool useVideoIfIntNotAvailable = false;
  bool useCustomVideoIfUVideoNotAvailable = false;  // read by nothing
  bool useMediation = false;                        // read by nothing
  bool reloadBannersIfNotLoaded = false;
  AdsRating adsContentRating = AdsRating::NotRated;
  bool useNormalBanner = true;
  bool useInterstitialBanner = true;
  bool useRewardBasedVideo = false;
  float timeBetweenIntBanner = 60;
  float bannersCheckTime = 60;
  std::vector<int> scenesToShowIntBanner;
  std::vector<int> scenesToShowNormalBanner;
  std::string rewardedBasedVideoZoneID = "rewardedVideo";
  std::string simpleVideoZoneID = "video";
  std::string normalBannerID, interstitialBannerID, admobVideoID;
  std::string videoGameID;
  std::string appID;
  // The SDK's test ad-unit ids and the test devices added to requests while testing.
  std::string testNormalBannerID, testInterstitialBannerID, testAdmobVideoID;
  std::vector<std::string> testDevices = {"SIMULATOR"};
  // Scene names by build index (what the scene lists above refer to).
  std::vector<std::string> sceneBuildOrder;

  // ---- run-time state ----
  std::unique_ptr<ads::BannerView> bannerView;
  std::unique_ptr<ads::InterstitialAd> interstitial;
  std::shared_ptr<ads::RewardedAd> rewardedAd;
  bool adsDisabled = false;
  bool normalBannerShowed = false;
  float interstitialTimer = 0;
  bool intBannerCanShow = true;
  bool startShowIntBanner = false;
  bool sceneInNormalBannerArray = false;
  bool canGiveReward = false;
  std::shared_ptr<ads::DeviceConfiguration> mConfig;
  std::shared_ptr<ads::WindowService> mWindowManager;

  // The SDKs to use; set before the object starts (otherwise the local ad network).
  void SetSdks(std::shared_ptr<ads::MobileAdsSdk> mobileAds, std::shared_ptr<ads::VideoAdsSdk> videoAds,
               std::shared_ptr<ads::AdsPlatform> platform);
  // Reads the settings asset; a missing or malformed file keeps the defaults (one line).
  void LoadSettings(std::string_view resourcePath = kSettingsResource);

  void SetAdMobKeys(const std::string& normalKey, const std::string& interstitialKey, const std::string& admobVideoKey,
                    const std::string& videoGameKey, const std::string& appIDKey);
  void ShowInterstitialBanner();
  void ShowInterstitial();
  void ShowNormalBanner();
  void HideNormalBanner();
  void ReloadNormalBanner();
  void LoadNormalBanner();
  void LoadInterstitialBanner();
  void ShowVideoBanner();
  void ShowRewardedAd();
  void ShowNetworkRewardedVideo();
  void ShowNetworkBasicVideo();
  void RewardedVideoShown(bool isShown = true);
  void DisableAds();
  int GetDeviceDefaultOrientation();
  std::shared_ptr<const AtomicEvent::List> GetDelegates() const { return OnRewardedVideoShown.GetDelegates(); }
  void Clear_OnRewardedVideoShown() { OnRewardedVideoShown.Clear(); }

  // Releases the ad objects before the SDKs that made them.
  ~AdMob() override;

  // Called by the engine.
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Handles a loaded scene (normally from the scene manager's event).
  void OnSceneLoaded(const std::string& sceneName);

  ads::MobileAdsSdk* mobileAds() const { return mobileAds_.get(); }
  ads::VideoAdsSdk* videoAds() const { return videoAds_.get(); }

 private:
  struct Mailbox {
    Mailbox() { engine::RegisterForkLock(&mutex); }
    ~Mailbox() { engine::UnregisterForkLock(&mutex); }
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
  };

  // Wraps an SDK callback so that it runs on the game's thread at the end of a frame.
  template <typename... A>
  std::function<void(A...)> Deferred(void (AdMob::*handler)(A...));
  // The handlers of the reports every kind of ad gives.
  struct AdHandlers {
    void (AdMob::*loaded)();
    void (AdMob::*failedToLoad)(const std::string& message);
    void (AdMob::*opened)();
    void (AdMob::*closed)();
  };
  // Points an ad's common callbacks at the handlers, each deferred to the game's thread.
  void Listen(ads::AdCallbacks& ad, const AdHandlers& h);
  // Shows the interstitial, or the plain video that stands in for it; a paced one shown
  // waits out the pause before the next. One not loaded yet is asked for again.
  void ShowInterstitialOrVideo(bool paced);
  void Post(std::function<void()> fn);
  void DrainMailbox();
  engine::Routine Pump();

  void LogLine(const std::string& line) const;
  ads::AdRequest CreateAdRequest() const;
  std::string AdUnit(const std::string& id, const std::string& testId) const;
  void RequestBanner();
  void RequestInterstitial();
  void CreateAndLoadRewardedAd();
  void InitNetworkVideo();
  void ShowPlainVideo();
  bool ShowRewardedNetworkVideoIfReady();

  engine::Routine GiveRewardRoutine();
  engine::Routine OutcomeRoutine(bool isShown);
  engine::Routine RetryBannerRoutine();
  engine::Routine RetryRewardedRoutine();
  engine::Routine DisableAdsRoutine();

  // SDK callback handlers (on the game's thread).
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const std::string& message);
  void HandleUserEarnedReward(const ads::AdReward& reward);
  void HandleRewardedAdClosed();
  void HandleSimpleVideoResult(ads::ShowResult result);
  void HandleRewardedVideoResult(ads::ShowResult result);

  std::shared_ptr<ads::MobileAdsSdk> mobileAds_;
  std::shared_ptr<ads::VideoAdsSdk> videoAds_;
  std::shared_ptr<ads::AdsPlatform> platform_;
  std::vector<std::shared_ptr<ads::RewardedAd>> replacedRewardedAds_;  // replaced, kept alive
  std::shared_ptr<Mailbox> mailbox_ = std::make_shared<Mailbox>();
  engine::SubscriptionId sceneSubscription_ = 0;
  void RemoveDuplicate();
  bool duplicate_ = false;
};
