/*
 * Requests and shows banner, interstitial and rewarded ads, with a video network as the fallback.
 * Awake reads the settings and claims the single instance; Start fills in missing SDKs and makes
 * the first requests. SDK callbacks do not touch the component directly: Deferred puts each one in
 * a locked mailbox, and Pump runs the queued handlers at the end of the frame on the game's
 * thread. Those handlers keep the cycle going by retrying, reloading and announcing rewarded
 * outcomes through events, to which the model is connected at the bottom.
 */
#include "services/AdMob.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "services/KeepInstance.h"
#include "services/LocalAdNetwork.h"

namespace {

const char* RatingName(AdMob::AdsRating r) {
  switch (r) {
    case AdMob::AdsRating::G: return "G";
    case AdMob::AdsRating::PG: return "PG";
    case AdMob::AdsRating::T: return "T";
    case AdMob::AdsRating::MA: return "MA";
    case AdMob::AdsRating::NotRated: break;
  }
  // Reached by NotRated and by a value outside the enum. CreateAdRequest leaves NotRated out of
  // the request, so it does not send this name.
  return "NotRated";
}

}  // namespace

// ---------------------------------------------------------------- set-up

void AdMob::SetSdks(std::shared_ptr<ads::MobileAdsSdk> mobileAds, std::shared_ptr<ads::VideoAdsSdk> videoAds,
                    std::shared_ptr<ads::AdsPlatform> platform) {
  // Has to come before Start to affect the first requests; whatever is still null by then is
  // replaced by the local network.
  mobileAds_ = std::move(mobileAds);
  videoAds_ = std::move(videoAds);
  platform_ = std::move(platform);
}

void AdMob::LoadSettings(std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".json";
  auto doc = settings_file::LoadObject(resourcePath, "ad settings");
  if (!doc) return;
  const nlohmann::json& j = *doc;
  // An absent key leaves the field alone. A wrong type throws inside get, before the assignment,
  // so the field keeps its earlier value and the remaining keys are still read.
  auto read = [&](const char* key, auto& field) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
      field = it->get<std::decay_t<decltype(field)>>();
    } catch (const nlohmann::json::exception&) {
      engine::LogError(file + ": '" + key + "' has the wrong type; keeping " + key + "'s default");
    }
  };
  read("useLogging", useLogging);
  read("dntDestroyOnLoad", dntDestroyOnLoad);
  read("isTesting", isTesting);
  read("useVideoAdsInsteadOfInterstitial", useVideoAdsInsteadOfInterstitial);
  read("useVideoIfIntNotAvailable", useVideoIfIntNotAvailable);
  read("useCustomVideoIfUVideoNotAvailable", useCustomVideoIfUVideoNotAvailable);
  read("useMediation", useMediation);
  read("reloadBannersIfNotLoaded", reloadBannersIfNotLoaded);
  read("useNormalBanner", useNormalBanner);
  read("useInterstitialBanner", useInterstitialBanner);
  read("useRewardBasedVideo", useRewardBasedVideo);
  read("timeBetweenIntBanner", timeBetweenIntBanner);
  read("bannersCheckTime", bannersCheckTime);
  read("scenesToShowIntBanner", scenesToShowIntBanner);
  read("scenesToShowNormalBanner", scenesToShowNormalBanner);
  read("rewardedBasedVideoZoneID", rewardedBasedVideoZoneID);
  read("simpleVideoZoneID", simpleVideoZoneID);
  read("normalBannerID", normalBannerID);
  read("interstitialBannerID", interstitialBannerID);
  read("admobVideoID", admobVideoID);
  read("videoGameID", videoGameID);
  read("appID", appID);
  read("testNormalBannerID", testNormalBannerID);
  read("testInterstitialBannerID", testInterstitialBannerID);
  read("testAdmobVideoID", testAdmobVideoID);
  read("testDevices", testDevices);
  read("sceneBuildOrder", sceneBuildOrder);
  if (auto it = j.find("adsContentRating"); it != j.end()) {
    // A value that is not a string matches none of the names, so it ends in the error branch and
    // the rating stays as it was.
    const std::string r = it->is_string() ? it->get<std::string>() : "";
    if (r == "NotRated") adsContentRating = AdsRating::NotRated;
    else if (r == "G") adsContentRating = AdsRating::G;
    else if (r == "PG") adsContentRating = AdsRating::PG;
    else if (r == "T") adsContentRating = AdsRating::T;
    else if (r == "MA") adsContentRating = AdsRating::MA;
    else engine::LogError(file + ": 'adsContentRating' must be NotRated, G, PG, T or MA");
  }
}

void AdMob::SetAdMobKeys(const std::string& normalKey, const std::string& interstitialKey,
                         const std::string& admobVideoKey, const std::string& videoGameKey,
                         const std::string& appIDKey) {
  // Keys set before Awake are overwritten by those the settings file holds, and ads already
  // created keep their old unit. To reach the first requests, call this between Awake and Start.
  // The test ids are not changed, and they are the ones used while isTesting is on.
  normalBannerID = normalKey;
  interstitialBannerID = interstitialKey;
  admobVideoID = admobVideoKey;
  videoGameID = videoGameKey;
  appID = appIDKey;
}

AdMob::~AdMob() {
  bannerView.reset();
  interstitial.reset();
  rewardedAd.reset();
  // Replaced rewarded ads are kept until here, so an SDK still calling back finds a living object.
  replacedRewardedAds_.clear();
}

// A second instance removes its node (the world frees it once the hook has returned).
void AdMob::RemoveDuplicate() { node()->Destroy(); }

void AdMob::Awake() {
  LoadSettings();
  if (!TakeInstance(this, Instance, dntDestroyOnLoad)) {
    // The node is not gone until the hook has returned, so this flag keeps OnEnable and Start from
    // subscribing or requesting ads for the duplicate.
    duplicate_ = true;
    RemoveDuplicate();
  }
}

void AdMob::OnEnable() {
  if (duplicate_) return;
  auto& scenes = world().Service<engine::SceneManager>();
  // A subscription of 0 means none, so enabling twice does not make OnSceneLoaded run twice for
  // one scene.
  if (!sceneSubscription_)
    sceneSubscription_ = scenes.eventSceneLoaded.Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
  StartRoutine(Pump());
}

void AdMob::OnDisable() {
  // FindService may give null, for example when the scene manager has already gone; the id is
  // reset either way.
  if (sceneSubscription_)
    if (auto* scenes = world().FindService<engine::SceneManager>())
      scenes->eventSceneLoaded.Unsubscribe(sceneSubscription_);
  sceneSubscription_ = 0;
}

void AdMob::OnDestroy() {
  OnDisable();
  // A duplicate being destroyed must not clear the pointer to the instance in use.
  if (Instance == this) Instance = nullptr;
  {
    // The queued functions hold a raw pointer to this component, so they are dropped here. The
    // inner block releases the lock before the reset below, which may free the mutex with the
    // mailbox.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->queue.clear();
  }
  mailbox_.reset();  // late SDK callbacks find no mailbox and are dropped
  // Destroyed after the mailbox, so a callback that Destroy itself sets off is dropped as well.
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
}

void AdMob::Start() {
  if (duplicate_) return;
  if (!mobileAds_ || !videoAds_ || !platform_) {
    // One local network object stands in for each SDK that was not supplied; those supplied are
    // kept.
    auto local = ads::LocalAdNetwork::CreateForWorld(world());
    if (!mobileAds_) mobileAds_ = local;
    if (!videoAds_) videoAds_ = local;
    if (!platform_) platform_ = local;
  }
  mobileAds_->Initialize(appID);
  if (useNormalBanner && !adsDisabled) RequestBanner();
  if (useInterstitialBanner && !adsDisabled) RequestInterstitial();
  // Unlike the two kinds above, rewarded videos are set up even when ads are disabled.
  if (useRewardBasedVideo) {
    InitNetworkVideo();
    CreateAndLoadRewardedAd();
  }
}

// ---------------------------------------------------------------- callbacks to the game's thread

template <typename... A>
std::function<void(A...)> AdMob::Deferred(void (AdMob::*handler)(A...)) {
  // The callback holds the mailbox weakly, so an SDK that keeps it does not keep the mailbox
  // alive. The raw self pointer is used just by queued functions, and these vanish with the
  // mailbox.
  std::weak_ptr<Mailbox> box = mailbox_;
  AdMob* self = this;
  return [box, self, handler](A... args) {
    auto b = box.lock();
    if (!b) return;
    std::lock_guard lock(b->mutex);
    // The arguments are copied into the queued function, so a message the SDK passed by reference
    // still exists when the handler runs later.
    b->queue.push_back([self, handler, args...]() { (self->*handler)(args...); });
  };
}

void AdMob::Listen(ads::AdCallbacks& ad, const AdHandlers& h) {
  // Sets the four events the ad kinds share; the caller adds those of its own kind. Both must
  // happen before LoadAd, or a load that finishes at once would go unheard.
  ad.OnAdLoaded = Deferred(h.loaded);
  ad.OnAdFailedToLoad = Deferred(h.failedToLoad);
  ad.OnAdOpening = Deferred(h.opened);
  ad.OnAdClosed = Deferred(h.closed);
}

void AdMob::Post(std::function<void()> fn) {
  // Needs a living mailbox, so it must not be called after OnDestroy.
  std::lock_guard lock(mailbox_->mutex);
  mailbox_->queue.push_back(std::move(fn));
}

void AdMob::DrainMailbox() {
  if (!mailbox_) return;
  // The queue is swapped out under the lock and run without it. A handler may show an ad whose SDK
  // calls back at once, and that callback takes the same mutex; what it queues waits for the next
  // drain.
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mailbox_->mutex);
    batch.swap(mailbox_->queue);
  }
  for (auto& fn : batch) fn();
}

engine::Routine AdMob::Pump() {
  for (;;) {
    co_await engine::EndOfFrame();
    DrainMailbox();
  }
}

// ---------------------------------------------------------------- frame

void AdMob::Update() {
  // The timer stands still until a scene has started it, and again while a show is already due.
  // With timeBetweenIntBanner at 60, a paced show falls due 60 seconds after the last one used up
  // its turn. Unscaled time keeps it running while game time is slowed or stopped.
  if (intBannerCanShow || !startShowIntBanner) return;
  interstitialTimer += static_cast<float>(world().time().unscaledDelta);
  if (timeBetweenIntBanner <= interstitialTimer) {
    interstitialTimer = 0;
    intBannerCanShow = true;
  }
}

void AdMob::OnSceneLoaded(const std::string& sceneName) {
  // The settings name scenes by their position in sceneBuildOrder. With the order "MENU",
  // "GAME_SCENE", index 1 matches "GAME_SCENE"; an index outside the list matches nothing.
  auto isLoaded = [&](int buildIndex) {
    return buildIndex >= 0 && buildIndex < static_cast<int>(sceneBuildOrder.size()) &&
           sceneBuildOrder[buildIndex] == sceneName;
  };
  if (useInterstitialBanner) {
    // With no scenes listed, any scene load starts the timer but shows nothing here. A listed
    // scene starts it and also tries a paced show.
    if (scenesToShowIntBanner.empty()) {
      startShowIntBanner = true;
    } else {
      for (int index : scenesToShowIntBanner)
        if (isLoaded(index)) {
          startShowIntBanner = true;
          ShowInterstitialBanner();
        }
    }
  }
  // An empty list means scene changes leave the banner as it is. Otherwise it is shown in listed
  // scenes and hidden in the rest.
  if (useNormalBanner && !scenesToShowNormalBanner.empty()) {
    sceneInNormalBannerArray = false;
    for (int index : scenesToShowNormalBanner)
      if (isLoaded(index)) {
        ShowNormalBanner();
        sceneInNormalBannerArray = true;
      }
    if (!sceneInNormalBannerArray) HideNormalBanner();
  }
}

// ---------------------------------------------------------------- requests

void AdMob::LogLine(const std::string& line) const {
  if (useLogging) engine::Log(line);
}

std::string AdMob::AdUnit(const std::string& id, const std::string& testId) const { return isTesting ? testId : id; }

ads::AdRequest AdMob::CreateAdRequest() const {
  ads::AdRequest request;
  // Test devices are sent just while testing, and the rating only when one is set.
  if (isTesting) request.testDevices = testDevices;
  if (adsContentRating != AdsRating::NotRated) request.extras["max_ad_content_rating"] = RatingName(adsContentRating);
  return request;
}

void AdMob::RequestBanner() {
  if (!mobileAds_) return;
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  // An unknown orientation is logged and costs no more than the choice of size: the banner is
  // still requested, in its portrait form.
  int orientation = PORTRAIT;
  try {
    orientation = GetDeviceDefaultOrientation();
  } catch (const std::exception& e) {
    engine::LogError(std::string("AdMob: device orientation unknown (") + e.what() + "); using the portrait banner");
  }
  const ads::AdSize size = orientation == LANDSCAPE ? ads::AdSize::Leaderboard : ads::AdSize::Banner;
  bannerView = mobileAds_->CreateBanner(AdUnit(normalBannerID, testNormalBannerID), size, ads::AdPosition::Bottom);
  if (!bannerView) return;
  Listen(*bannerView,
         {&AdMob::HandleAdLoaded, &AdMob::HandleAdFailedToLoad, &AdMob::HandleAdOpened, &AdMob::HandleAdClosed});
  bannerView->OnAdLeavingApplication = Deferred(&AdMob::HandleAdLeftApplication);
  bannerView->LoadAd(CreateAdRequest());
}

void AdMob::RequestInterstitial() {
  if (!mobileAds_) return;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  interstitial = mobileAds_->CreateInterstitial(AdUnit(interstitialBannerID, testInterstitialBannerID));
  if (!interstitial) return;
  Listen(*interstitial, {&AdMob::HandleInterstitialLoaded, &AdMob::HandleInterstitialFailedToLoad,
                         &AdMob::HandleInterstitialOpened, &AdMob::HandleInterstitialClosed});
  interstitial->OnAdLeavingApplication = Deferred(&AdMob::HandleInterstitialLeftApplication);
  interstitial->LoadAd(CreateAdRequest());
}

void AdMob::CreateAndLoadRewardedAd() {
  if (!mobileAds_) return;
  // The previous ad is replaced, not destroyed: its SDK may still be calling back.
  if (rewardedAd) replacedRewardedAds_.push_back(rewardedAd);
  rewardedAd = mobileAds_->CreateRewardedAd(AdUnit(admobVideoID, testAdmobVideoID));
  if (!rewardedAd) return;
  Listen(*rewardedAd, {&AdMob::HandleRewardedAdLoaded, &AdMob::HandleRewardedAdFailedToLoad,
                       &AdMob::HandleRewardedAdOpening, &AdMob::HandleRewardedAdClosed});
  rewardedAd->OnAdFailedToShow = Deferred(&AdMob::HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward = Deferred(&AdMob::HandleUserEarnedReward);
  rewardedAd->LoadAd(CreateAdRequest());
  LogLine("TryToLoadNewRewardedVideo");
}

void AdMob::InitNetworkVideo() {
  // Does nothing on an unsupported platform or once the network is running, so repeated calls are
  // harmless.
  if (!videoAds_ || !videoAds_->IsSupported() || videoAds_->IsInitialized()) return;
  videoAds_->Initialize(videoGameID, isTesting);
  LogLine(std::string("Ad initialized. Test mode=") + (isTesting ? "True" : "False") + "! gameID=" + videoGameID +
          "! videoZone=" + rewardedBasedVideoZoneID);
}

void AdMob::ReloadNormalBanner() { LoadNormalBanner(); }

void AdMob::LoadNormalBanner() {
  if (bannerView) bannerView->LoadAd(CreateAdRequest());
}

void AdMob::LoadInterstitialBanner() {
  if (interstitial) interstitial->LoadAd(CreateAdRequest());
}

// ---------------------------------------------------------------- interstitials and banner

void AdMob::ShowInterstitialBanner() {
  // The paced show: refused until Update has marked one as due.
  if (!useInterstitialBanner || !intBannerCanShow) return;
  ShowInterstitialOrVideo(true);
}

void AdMob::ShowInterstitial() {
  // The unpaced show: it ignores the timer, but is still refused once DisableAds has switched
  // interstitials off.
  if (!useInterstitialBanner) return;
  ShowInterstitialOrVideo(false);
}

void AdMob::ShowInterstitialOrVideo(bool paced) {
  if (useVideoAdsInsteadOfInterstitial) {
    ShowPlainVideo();
    return;
  }
  if (interstitial && interstitial->IsLoaded()) {
    // Only a paced show uses up the waiting time; after an unpaced one a paced show may still be
    // due. A plain video, in contrast, uses it up in both cases.
    if (paced) intBannerCanShow = false;
    interstitial->Show();
    return;
  }
  LogLine("Interstitial is not ready yet.");
  // Both fallbacks can happen in one call: a video plays now and a new interstitial is requested
  // for next time.
  if (useVideoIfIntNotAvailable && !adsDisabled) ShowPlainVideo();
  if (reloadBannersIfNotLoaded && !adsDisabled) {
    LogLine("Try To Load Interstitial Banner...");
    RequestInterstitial();
  }
}

void AdMob::ShowNetworkBasicVideo() { ShowPlainVideo(); }

void AdMob::ShowPlainVideo() {
  if (videoAds_ && videoAds_->IsReady(simpleVideoZoneID)) {
    intBannerCanShow = false;
    LogLine("Simple video show.");
    videoAds_->Show(simpleVideoZoneID, Deferred(&AdMob::HandleSimpleVideoResult));
  } else {
    LogLine("Simple video not ready.");
  }
}

void AdMob::ShowNormalBanner() {
  if (!useNormalBanner) return;
  if (bannerView) bannerView->Show();
  // Recorded even when there is no banner object, so that a later HideNormalBanner does not return
  // early.
  normalBannerShowed = true;
}

void AdMob::HideNormalBanner() {
  if (!normalBannerShowed) return;
  if (bannerView) bannerView->Hide();
  normalBannerShowed = false;
}

void AdMob::DisableAds() { StartRoutine(DisableAdsRoutine()); }

engine::Routine AdMob::DisableAdsRoutine() {
  LogLine("RemoveAds!");
  // The flags change at once, so shows asked for in the rest of this frame are refused, while the
  // ad objects are removed at the end of it. Rewarded ads are left in place.
  useNormalBanner = false;
  useInterstitialBanner = false;
  adsDisabled = true;
  co_await engine::EndOfFrame();
  if (bannerView) {
    bannerView->Hide();
    bannerView->Destroy();
    bannerView.reset();
  }
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
}

int AdMob::GetDeviceDefaultOrientation() {
  if (!mConfig || !mWindowManager) {
    if (!platform_) throw std::runtime_error("no platform");
    mWindowManager = platform_->AcquireWindowService();
    mConfig = platform_->AcquireConfiguration();
    // Both services are kept or neither is, so after a failure the next call tries to acquire them
    // again. RequestBanner catches the exception.
    if (!mWindowManager || !mConfig) {
      mWindowManager.reset();
      mConfig.reset();
      platform_->ReleaseActivity();
      throw std::runtime_error("the platform gave no window service or configuration");
    }
  }
  const int rotation = mWindowManager->DefaultDisplayRotation();
  const int orientation = mConfig->Orientation();
  // Finds how the device is held by nature, not how it is held now. Unturned, the reported
  // orientation is the natural one; turned by a quarter, it is the opposite. So ROTATION_90 with a
  // portrait report means LANDSCAPE, and ROTATION_90 with a landscape report means PORTRAIT.
  const bool upright = rotation == ROTATION_0 || rotation == ROTATION_180;
  const bool turned = rotation == ROTATION_90 || rotation == ROTATION_270;
  if ((upright && orientation == ORIENTATION_LANDSCAPE) || (turned && orientation == ORIENTATION_PORTRAIT))
    return LANDSCAPE;
  return PORTRAIT;
}

// ---------------------------------------------------------------- rewarded video

void AdMob::ShowVideoBanner() { ShowRewardedAd(); }

void AdMob::ShowRewardedAd() {
  // The AdMob ad goes first; the video network is asked just when that ad is absent or not loaded.
  if (rewardedAd && rewardedAd->IsLoaded()) {
    rewardedAd->Show();
    return;
  }
  LogLine("AdMob Rewarded ad is not ready yet");
  ShowNetworkRewardedVideo();
}

void AdMob::ShowNetworkRewardedVideo() {
  if (videoAds_ && videoAds_->IsReady(rewardedBasedVideoZoneID)) {
    LogLine("Rewarded video show.");
    videoAds_->Show(rewardedBasedVideoZoneID, Deferred(&AdMob::HandleRewardedVideoResult));
    return;
  }
  LogLine("Rewarded video not ready.");
  // No video can be shown, so the waiting subscribers are dropped without a call; otherwise a
  // later video would reward them for this request.
  OnRewardedVideoShown.Clear();
}

void AdMob::RewardedVideoShown(bool isShown) { StartRoutine(OutcomeRoutine(isShown)); }

engine::Routine AdMob::OutcomeRoutine(bool isShown) {
  co_await engine::EndOfFrame();
  if (isShown) {
    OnRewardedVideoShown.Invoke();
    OnRewardedVideoShown_DontClear.Invoke();
  } else {
    // The failure is announced first, then the subscribers waiting for a shown video are dropped,
    // so that a later success does not pay them for this attempt.
    OnRewardedVideoNotShown.Invoke();
    OnRewardedVideoShown.Clear();
  }
}

engine::Routine AdMob::GiveRewardRoutine() {
  // Waiting lets a reward event queued behind the close event still set canGiveReward before it is
  // tested.
  co_await engine::EndOfFrame();
  if (canGiveReward) {
    // Cleared before the announcement, so one earned reward is paid once.
    canGiveReward = false;
    RewardedVideoShown(true);
  }
  LogLine("Give Reward And Load New Video");
  // A new ad is loaded whether or not a reward was earned, so the next request can find one ready.
  CreateAndLoadRewardedAd();
}

void AdMob::HandleUserEarnedReward(const ads::AdReward& reward) {
  std::ostringstream amount;
  amount << reward.amount;
  LogLine("HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type);
  // The reward is just noted here; it is announced after the ad closes, by GiveRewardRoutine.
  canGiveReward = true;
}

void AdMob::HandleRewardedAdClosed() {
  StartRoutine(GiveRewardRoutine());
  LogLine("HandleRewardedAdClosed event received");
}

void AdMob::HandleRewardedAdFailedToShow(const std::string& message) {
  LogLine("HandleRewardedAdFailedToShow event received with message: " + message);
  RewardedVideoShown(false);
}

void AdMob::HandleRewardedVideoResult(ads::ShowResult result) {
  // The network reports a single result per video, so the outcome is sent directly, with no wait
  // for a close event. A skipped video counts as not shown and earns nothing.
  switch (result) {
    case ads::ShowResult::Failed:
      RewardedVideoShown(false);
      LogLine("Rewarded video failed to show.");
      break;
    case ads::ShowResult::Skipped:
      RewardedVideoShown(false);
      LogLine("Rewarded video was skipped.");
      break;
    case ads::ShowResult::Finished:
      RewardedVideoShown(true);
      LogLine("Rewarded video completed.");
      break;
  }
}

void AdMob::HandleSimpleVideoResult(ads::ShowResult result) {
  switch (result) {
    case ads::ShowResult::Failed: LogLine("Simple video failed to show."); break;
    case ads::ShowResult::Skipped: LogLine("Simple video was skipped."); break;
    case ads::ShowResult::Finished: LogLine("Simple video completed."); break;
  }
}

// ---------------------------------------------------------------- load callbacks

void AdMob::HandleAdLoaded() {
  LogLine("HandleAdLoaded event received.");
  normalBannerShowed = true;
  if (bannerView) {
    // A load that finishes after DisableAds, but before the banner is removed, must not bring the
    // banner up.
    if (adsDisabled) bannerView->Hide();
    else bannerView->Show();
  }
  OnAdsInitEvent.Invoke();
}

void AdMob::HandleAdFailedToLoad(const std::string& message) {
  LogLine("HandleFailedToReceiveAd event received with message: " + message);
  normalBannerShowed = false;
  if (reloadBannersIfNotLoaded && !adsDisabled) StartRoutine(RetryBannerRoutine());
  OnAdsNotInitEvent.Invoke();
  // "No fill" means the ad service answered but had no ad to offer. Listeners then get the
  // not-ready event first and the ready event after it.
  if (message == "No fill") OnAdsInitEvent.Invoke();
}

engine::Routine AdMob::RetryBannerRoutine() {
  // Real time, so the retry also comes while the game is paused. RequestBanner then builds a new
  // banner instead of reloading the failed one.
  co_await engine::SecondsRealtime(bannersCheckTime);
  LogLine("Try To Load Normal Banner...");
  RequestBanner();
}

void AdMob::HandleRewardedAdFailedToLoad(const std::string& message) {
  LogLine("HandleRewardedAdFailedToLoad event received with message: " + message);
  if (reloadBannersIfNotLoaded && !adsDisabled) StartRoutine(RetryRewardedRoutine());
}

engine::Routine AdMob::RetryRewardedRoutine() {
  // Five seconds behind the banner's retry, so the two do not fall together when both loads fail
  // at once: with bannersCheckTime at 30 they come after 30 and 35 seconds.
  co_await engine::SecondsRealtime(bannersCheckTime + 5);
  CreateAndLoadRewardedAd();
}

void AdMob::HandleInterstitialClosed() {
  // The ad just closed has been used, so the next one is requested straight away to have time to
  // load.
  RequestInterstitial();
  LogLine("HandleInterstitialClosed event received");
}

void AdMob::HandleAdOpened() { LogLine("HandleAdOpened event received"); }
void AdMob::HandleAdClosed() { LogLine("HandleAdClosed event received"); }
void AdMob::HandleAdLeftApplication() { LogLine("HandleAdLeftApplication event received"); }
void AdMob::HandleInterstitialLoaded() { LogLine("HandleInterstitialLoaded event received."); }
void AdMob::HandleInterstitialFailedToLoad(const std::string& message) {
  // No retry starts here; ShowInterstitialOrVideo requests a new ad when it finds none loaded and
  // reloading is on.
  LogLine("HandleInterstitialFailedToLoad event received with message: " + message);
}
void AdMob::HandleInterstitialOpened() { LogLine("HandleInterstitialOpened event received"); }
void AdMob::HandleInterstitialLeftApplication() { LogLine("HandleInterstitialLeftApplication event received"); }
void AdMob::HandleRewardedAdLoaded() { LogLine("HandleRewardedAdLoaded event received"); }
void AdMob::HandleRewardedAdOpening() { LogLine("HandleRewardedAdOpening event received"); }

// The model asks for rewarded videos here and hears their outcomes from the permanent
// events, the ball handler before the coin handler.
namespace {
// The value itself is of no interest: initialising it runs the function, which installs the links
// during static initialisation. The links look up Instance when called, so no AdMob has to exist
// yet.
[[maybe_unused]] const bool kAdsLinked = [] {
  game_links::Links& links = game_links::Installed();
  links.adsExist = [] { return AdMob::Instance != nullptr; };
  links.adsShowVideoBanner = [] {
    if (AdMob* ads = AdMob::Instance) ads->ShowVideoBanner();
  };
  links.connectRewardedVideoOutcomes = [](Model& model) -> game_links::Links::Undo {
    // The subscriptions keep this raw pointer, so the returned undo functions have to run before
    // the model is destroyed. Both the ball and the coin handler hear each outcome, whichever of
    // them asked for the video.
    Model* m = &model;
    const auto a = AdMob::OnRewardedVideoShown_DontClear.Subscribe([m] { m->ShowRewardVideoShopBall(); }, m);
    const auto b = AdMob::OnRewardedVideoNotShown.Subscribe([m] { m->NoShowRewardVideoShopBall(); }, m);
    const auto c =
        AdMob::OnRewardedVideoShown_DontClear.Subscribe([m] { m->ShowRewardVideo200Coin_CompleteDone(); }, m);
    const auto d = AdMob::OnRewardedVideoNotShown.Subscribe([m] { m->ShowRewardVideo200Coin_CompleteFail(); }, m);
    return {[a] { AdMob::OnRewardedVideoShown_DontClear.Unsubscribe(a); },
            [b] { AdMob::OnRewardedVideoNotShown.Unsubscribe(b); },
            [c] { AdMob::OnRewardedVideoShown_DontClear.Unsubscribe(c); },
            [d] { AdMob::OnRewardedVideoNotShown.Unsubscribe(d); }};
  };
  return true;
}();
}  // namespace
