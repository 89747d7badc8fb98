// The advertising wrapper against a scripted SDK: start-up requests, rewarded-video
// outcomes on both networks, banner load results, interstitial pacing, orientation and
// switching ads off. SDK callbacks are fired from other threads where it matters.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FakeAdsSdk.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "services/AdMob.h"
#include "support/Stepping.h"

using namespace engine;

namespace {

// Each test gets its own world, fakes and event log, but the AdMob events are static and outlive
// the fixture. The usual course is Make, then scripting the fakes, calling the wrapper or firing
// an SDK callback, running frames so that queued work is delivered, and comparing the log with the
// expected names in order.
class AdMobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the subscriptions below, or it would remove them too.
    ClearEvents();
    world.CreateScene("Menu");
    mobile = std::make_shared<FakeMobileAds>();
    video = std::make_shared<FakeVideoAds>();
    platform = std::make_shared<FakePlatform>();
    OnEvent(AdMob::OnRewardedVideoShown, "shown");
    OnEvent(AdMob::OnRewardedVideoShown_DontClear, "shown_dont_clear");
    OnEvent(AdMob::OnRewardedVideoNotShown, "not_shown");
    OnEvent(AdMob::OnAdsInitEvent, "init");
    OnEvent(AdMob::OnAdsNotInitEvent, "not_init");
  }
  void TearDown() override { ClearEvents(); }
  // Lists each static event that SetUp subscribes to. An event added there belongs here as well,
  // or its subscriber would keep a pointer to a destroyed fixture.
  static void ClearEvents() {
    for (AtomicEvent* e : {&AdMob::OnRewardedVideoShown, &AdMob::OnRewardedVideoShown_DontClear,
                           &AdMob::OnRewardedVideoNotShown, &AdMob::OnAdsInitEvent, &AdMob::OnAdsNotInitEvent})
      e->Clear();
  }
  void OnEvent(AtomicEvent& e, std::string name) {
    // Captures this, so the subscription must not outlast the fixture; the name is captured by
    // value because the parameter is gone by the time the event fires.
    e.Subscribe([this, name] {
      events.push_back(name);
      // Never reset, so a single delivery on another thread is enough to fail a later check.
      if (std::this_thread::get_id() != mainThread) offThread = true;
    });
  }
  // A wrapper with the scripted SDKs; configure runs before it starts.
  AdMob* Make(std::function<void(AdMob&)> configure = {}) {
    // Outside a frame the component wakes inside this call, so everything set below is seen by its
    // start but not by its waking.
    AdMob* ad = world.CreateWith<AdMob>("AdMob");
    ad->SetSdks(mobile, video, platform);
    ad->useRewardBasedVideo = true;
    ad->reloadBannersIfNotLoaded = false;
    ad->isTesting = false;
    ad->scenesToShowIntBanner.clear();
    ad->scenesToShowNormalBanner.clear();
    // Runs after the defaults above so that a test's own settings win, and before the tick because
    // the start already creates and loads the ads.
    if (configure) configure(*ad);
    world.Tick(0.02);  // starts it
    return ad;
  }
  void Frames(int n, double dt = 0.02) { test_support::Frames(world, n, dt); }
  template <typename Fn>
  static void FromSdkThread(Fn fn) {
    // Joining at once means the callback has finished, and its writes are visible, before the test
    // continues. The thread identity is foreign, yet nothing runs in parallel.
    std::thread t(fn);
    t.join();
  }

  World world;
  std::shared_ptr<FakeMobileAds> mobile;
  std::shared_ptr<FakeVideoAds> video;
  std::shared_ptr<FakePlatform> platform;
  std::vector<std::string> events;
  // Taken when the fixture is constructed, on the thread that also runs the test body and its
  // frames.
  std::thread::id mainThread = std::this_thread::get_id();
  bool offThread = false;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(AdMobTest, StartRequestsEveryKindWithTheConfiguredIds) {
  AdMob* ad = Make([](AdMob& a) {
    a.SetAdMobKeys("banner-id", "inter-id", "reward-id", "game-id", "app-id");
    a.adsContentRating = AdMob::AdsRating::PG;
  });
  EXPECT_EQ(AdMob::Instance, ad);
  EXPECT_EQ(mobile->appId, "app-id");
  ASSERT_NE(mobile->banner(), nullptr);
  EXPECT_EQ(mobile->banner()->unit, "banner-id");
  EXPECT_EQ(mobile->banner()->loads, 1);
  // Make turned testing off, so the request names no test devices; the content rating set above
  // still travels in the extras.
  EXPECT_TRUE(mobile->banner()->lastRequest.testDevices.empty());
  EXPECT_EQ(mobile->banner()->lastRequest.extras.at("max_ad_content_rating"), "PG");
  ASSERT_NE(mobile->interstitial(), nullptr);
  EXPECT_EQ(mobile->interstitial()->unit, "inter-id");
  ASSERT_NE(mobile->lastRewarded(), nullptr);
  EXPECT_EQ(mobile->lastRewarded()->unit, "reward-id");
  EXPECT_EQ(mobile->lastRewarded()->loads, 1);
  EXPECT_TRUE(video->initialized);
  EXPECT_EQ(video->gameId, "game-id");
  EXPECT_FALSE(video->testMode);
}

TEST_F(AdMobTest, TestingUsesTheTestIdsAndTestDevices) {
  Make([](AdMob& a) {
    a.isTesting = true;
    a.testNormalBannerID = "test-b";
    a.testInterstitialBannerID = "test-i";
    a.testAdmobVideoID = "test-r";
    a.testDevices = {"SIMULATOR", "dev-1"};
  });
  EXPECT_EQ(mobile->banner()->unit, "test-b");
  EXPECT_EQ(mobile->interstitial()->unit, "test-i");
  EXPECT_EQ(mobile->lastRewarded()->unit, "test-r");
  EXPECT_EQ(mobile->banner()->lastRequest.testDevices, (std::vector<std::string>{"SIMULATOR", "dev-1"}));
  // This test configures no content rating, and the request is expected to carry no extras.
  EXPECT_TRUE(mobile->banner()->lastRequest.extras.empty());
  EXPECT_TRUE(video->testMode);
}

TEST_F(AdMobTest, RewardedVideoNotReadyAnywhereRaisesNothingAndDropsTheOneVideoSubscribers) {
  AdMob* ad = Make();
  // A second subscriber beside the logging one from SetUp. Asking for a video drops both even
  // though no ad was ready, while the other two events keep their single logger, hence the counts
  // of 1 below.
  AdMob::OnRewardedVideoShown.Subscribe([] {});
  ad->ShowVideoBanner();
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(AdMob::OnRewardedVideoShown.HasSubscribers());
  EXPECT_EQ(AdMob::OnRewardedVideoShown_DontClear.SubscriberCount(), 1u);
  EXPECT_EQ(AdMob::OnRewardedVideoNotShown.SubscriberCount(), 1u);
  EXPECT_TRUE(video->shown.empty());
}

TEST_F(AdMobTest, RewardWatchedToTheEndIsReportedOnTheGameThreadAtTheEndOfAFrame) {
  AdMob* ad = Make();
  // Kept now because closing the ad creates another, after which lastRewarded() returns the
  // replacement.
  FakeRewarded* first = mobile->lastRewarded();
  first->loaded = true;
  ad->ShowVideoBanner();
  EXPECT_EQ(first->shows, 1);
  // The SDK reports closing before the reward, from its own thread.
  FromSdkThread([&] {
    first->OnAdClosed();
    first->OnUserEarnedReward(ads::AdReward{"coins", 1});
  });
  EXPECT_TRUE(events.empty());  // nothing reaches the game off its frame
  Frames(3);
  // The order counts too: the one-video event is raised before the one that keeps its subscribers,
  // and each is raised once although closing and reward arrived as separate callbacks.
  EXPECT_EQ(events, (Events{"shown", "shown_dont_clear"}));
  EXPECT_FALSE(offThread);
  EXPECT_FALSE(ad->canGiveReward);
  EXPECT_NE(mobile->lastRewarded(), first);  // a new rewarded ad is loading
  EXPECT_EQ(mobile->lastRewarded()->loads, 1);
}

TEST_F(AdMobTest, RewardedAdClosedBeforeTheRewardRaisesNothingButLoadsANewAd) {
  AdMob* ad = Make();
  FakeRewarded* first = mobile->lastRewarded();
  first->loaded = true;
  ad->ShowVideoBanner();
  first->OnAdClosed();
  // Several frames, so that a report delivered late would still be caught by the empty check.
  Frames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(mobile->rewarded.size(), 2u);
  EXPECT_EQ(mobile->lastRewarded()->loads, 1);
}

TEST_F(AdMobTest, RewardedAdThatFailsToShowReportsNotShown) {
  AdMob* ad = Make();
  AdMob::OnRewardedVideoShown.Subscribe([] {});
  mobile->lastRewarded()->loaded = true;
  ad->ShowVideoBanner();
  FromSdkThread([&] { mobile->lastRewarded()->OnAdFailedToShow("internal error"); });
  Frames(3);
  EXPECT_EQ(events, (Events{"not_shown"}));
  // A failed show also ends the one-video subscriptions, so a handler meant for this video cannot
  // be run by a later one.
  EXPECT_FALSE(AdMob::OnRewardedVideoShown.HasSubscribers());
}

TEST_F(AdMobTest, SecondNetworkCarriesTheRewardedVideoWhenTheFirstHasNone) {
  struct Case {
    ads::ShowResult result;
    Events expected;
  };
  for (const Case& c : {Case{ads::ShowResult::Finished, {"shown", "shown_dont_clear"}},
                        Case{ads::ShowResult::Skipped, {"not_shown"}}, Case{ads::ShowResult::Failed, {"not_shown"}}}) {
    // The first network's fake ad is left unloaded, which sends the request on to this placement
    // of the second.
    AdMob* ad = Make([](AdMob& a) { a.rewardedBasedVideoZoneID = "rv"; });
    video->ready["rv"] = true;
    events.clear();
    ad->ShowVideoBanner();
    // The fakes are shared by the three passes, so shown keeps growing and only its last entry
    // belongs to this one.
    ASSERT_EQ(video->shown.back(), "rv");
    FromSdkThread([&] { video->lastResult(c.result); });
    Frames(3);
    EXPECT_EQ(events, c.expected) << static_cast<int>(c.result);
    // Each pass makes its own wrapper; the extra frame lets this one go before the next is
    // created.
    ad->node()->Destroy();
    Frames(1);
  }
}

TEST_F(AdMobTest, BannerLoadFailureTellsNotInitAndNoFillAlsoTellsInit) {
  struct Case {
    std::string message;
    Events expected;
  };
  // A lack of fill logs both names, with not_init first, while a network error logs only not_init.
  for (const Case& c : {Case{"No fill", {"not_init", "init"}}, Case{"Network error", {"not_init"}}}) {
    AdMob* ad = Make();
    // Drops whatever starting the wrapper may have logged, so only the load failure is compared.
    events.clear();
    FromSdkThread([&] { mobile->banner()->OnAdFailedToLoad(c.message); });
    Frames(1);
    EXPECT_EQ(events, c.expected) << c.message;
    EXPECT_FALSE(ad->normalBannerShowed);
    ad->node()->Destroy();
    Frames(1);
  }
}

TEST_F(AdMobTest, BannerLoadedShowsItAndAFailedLoadIsRetriedAfterTheCheckTime) {
  AdMob* ad = Make([](AdMob& a) {
    a.reloadBannersIfNotLoaded = true;
    a.bannersCheckTime = 1.0f;
  });
  mobile->banner()->OnAdLoaded();
  Frames(1);
  EXPECT_EQ(events, (Events{"init"}));
  EXPECT_TRUE(ad->normalBannerShowed);
  EXPECT_EQ(mobile->banner()->shows, 1);

  mobile->banner()->OnAdFailedToLoad("Network error");
  // A single frame of 0.02 s delivers the failure but is far short of the 1 s check time, so no
  // second banner may exist yet.
  Frames(1);
  EXPECT_EQ(mobile->bannersMade, 1);
  // Together with the frame above this makes 0.02 + 10 × 0.1 = 1.02 s since the failure, just past
  // bannersCheckTime. Shorter steps here would need more frames.
  Frames(10, 0.1);  // a second of real time
  EXPECT_EQ(mobile->bannersMade, 2);
  // banner() now returns the replacement, so this is its own first load and not a second one on
  // the failed banner.
  EXPECT_EQ(mobile->banner()->loads, 1);
}

TEST_F(AdMobTest, InterstitialsArePacedByRealTimeAfterTheFirstSceneLoad) {
  AdMob* ad = Make([](AdMob& a) {
    a.timeBetweenIntBanner = 1.0f;
    a.sceneBuildOrder = {"Menu", "GAME_SCENE"};
  });
  world.time().timeScale = 0;  // pacing ignores the game's time scale
  ad->OnSceneLoaded("Menu");   // no scene list: pacing starts, nothing is shown
  EXPECT_TRUE(ad->startShowIntBanner);
  EXPECT_EQ(mobile->interstitial()->shows, 0);

  mobile->interstitial()->loaded = true;
  ad->ShowInterstitialBanner();
  EXPECT_EQ(mobile->interstitial()->shows, 1);
  // Loaded again at once, so that only the pause can stop the next request.
  mobile->interstitial()->loaded = true;
  // 5 × 0.1 = 0.5 s, half of the 1 s pause.
  Frames(5, 0.1);
  ad->ShowInterstitialBanner();  // within the pause: nothing
  EXPECT_EQ(mobile->interstitial()->shows, 1);
  // Another 0.6 s brings the total to 1.1 s, past the pause. The ad is still loaded because the
  // refused call never reached Show.
  Frames(6, 0.1);
  ad->ShowInterstitialBanner();
  EXPECT_EQ(mobile->interstitial()->shows, 2);

  // Only used to fire the closing; after the next frame interstitial() returns its replacement.
  FakeInterstitial* old = mobile->interstitial();
  old->OnAdClosed();
  Frames(1);
  EXPECT_EQ(mobile->interstitialsMade, 2);  // closing asks for the next one
  EXPECT_EQ(mobile->interstitial()->loads, 1);
}

// An interstitial asked for directly is not held back by the pause between paced ones,
// and starts no pause either.
TEST_F(AdMobTest, ADirectInterstitialIgnoresThePacing) {
  AdMob* ad = Make([](AdMob& a) {
    a.timeBetweenIntBanner = 1.0f;
    a.sceneBuildOrder = {"Menu", "GAME_SCENE"};
  });
  // No frame runs after this, so no time passes between the calls below: what is shown or refused
  // depends on the pause alone. The count goes 1 for the direct call, 2 for the paced one, 3 for
  // the direct one inside the pause, and stays at 3 for the last paced one.
  ad->OnSceneLoaded("Menu");
  FakeInterstitial* interstitial = mobile->interstitial();
  interstitial->loaded = true;
  ad->ShowInterstitial();
  EXPECT_EQ(interstitial->shows, 1);
  interstitial->loaded = true;
  ad->ShowInterstitialBanner();  // no pause was started
  EXPECT_EQ(interstitial->shows, 2);
  interstitial->loaded = true;
  ad->ShowInterstitial();  // within the pause the paced one started
  EXPECT_EQ(interstitial->shows, 3);
  interstitial->loaded = true;
  ad->ShowInterstitialBanner();
  EXPECT_EQ(interstitial->shows, 3);
}

TEST_F(AdMobTest, ListedScenesShowTheInterstitialAndTheBannerOnLoad) {
  AdMob* ad = Make([](AdMob& a) {
    a.sceneBuildOrder = {"Menu", "GAME_SCENE"};
    // The numbers are positions in sceneBuildOrder, so 1 is GAME_SCENE and 0 is Menu.
    a.scenesToShowIntBanner = {1};
    a.scenesToShowNormalBanner = {0};
  });
  mobile->interstitial()->loaded = true;
  ad->OnSceneLoaded("Menu");
  EXPECT_EQ(mobile->interstitial()->shows, 0);
  EXPECT_TRUE(ad->sceneInNormalBannerArray);
  EXPECT_TRUE(ad->normalBannerShowed);
  EXPECT_EQ(mobile->banner()->shows, 1);

  // Goes through the scene manager's event instead of a direct call, which also checks that the
  // wrapper subscribed to it.
  world.Service<SceneManager>().eventSceneLoaded.Invoke("GAME_SCENE");
  EXPECT_EQ(mobile->interstitial()->shows, 1);
  EXPECT_FALSE(ad->sceneInNormalBannerArray);
  EXPECT_FALSE(ad->normalBannerShowed);
  // Entering an unlisted scene hides the banner that was showing.
  EXPECT_EQ(mobile->banner()->hides, 1);
}

// Only a full-screen ad that has closed is replaced; its opening leaves it in place.
TEST_F(AdMobTest, FullScreenAdsAreReplacedWhenTheyCloseNotWhenTheyOpen) {
  AdMob* ad = Make();
  // Both pointers are taken before any callback, since they must go on naming the original ads
  // while the test fires their events.
  FakeInterstitial* interstitial = mobile->interstitial();
  FakeRewarded* rewarded = mobile->lastRewarded();
  ASSERT_TRUE(interstitial && rewarded);
  rewarded->loaded = true;
  ad->ShowVideoBanner();
  FromSdkThread([&] {
    interstitial->OnAdOpening();
    rewarded->OnAdOpening();
  });
  Frames(3);
  EXPECT_EQ(mobile->interstitialsMade, 1);
  // The list size serves as the count of ads made, because rewarded ads are never taken out of it.
  EXPECT_EQ(mobile->rewarded.size(), 1u);
  FromSdkThread([&] {
    interstitial->OnAdClosed();
    rewarded->OnAdClosed();
  });
  Frames(3);
  EXPECT_EQ(mobile->interstitialsMade, 2);
  EXPECT_EQ(mobile->rewarded.size(), 2u);
}

TEST_F(AdMobTest, PlainVideoStandsInForTheInterstitialWhenAsked) {
  AdMob* ad = Make([](AdMob& a) { a.useVideoAdsInsteadOfInterstitial = true; });
  ad->ShowInterstitialBanner();  // not ready: nothing shown, the gate stays open
  EXPECT_TRUE(video->shown.empty());
  EXPECT_TRUE(ad->intBannerCanShow);
  // This is the placement the wrapper asks for when it plays a plain video.
  video->ready["video"] = true;
  ad->ShowInterstitialBanner();
  EXPECT_EQ(video->shown, (std::vector<std::string>{"video"}));
  EXPECT_FALSE(ad->intBannerCanShow);
  // The same result on the rewarded placement logs both shown events, so the outcome has to depend
  // on which kind of video was asked for.
  video->lastResult(ads::ShowResult::Finished);
  Frames(2);
  EXPECT_TRUE(events.empty());  // a plain video pays nothing
}

TEST_F(AdMobTest, BannerSizeFollowsTheDeviceNaturalOrientation) {
  struct Case {
    int rotation, orientation, expected;
  };
  // At rotation 0 or 180 the current orientation is the natural one; at 90 or 270 the device is
  // turned, so the natural one is the opposite. A portrait reading at 90 therefore means a
  // landscape device, and a landscape reading at 270 a portrait one. An undefined orientation
  // counts as portrait.
  const Case cases[] = {{AdMob::ROTATION_0, AdMob::ORIENTATION_PORTRAIT, AdMob::PORTRAIT},
                        {AdMob::ROTATION_0, AdMob::ORIENTATION_LANDSCAPE, AdMob::LANDSCAPE},
                        {AdMob::ROTATION_180, AdMob::ORIENTATION_LANDSCAPE, AdMob::LANDSCAPE},
                        {AdMob::ROTATION_90, AdMob::ORIENTATION_PORTRAIT, AdMob::LANDSCAPE},
                        {AdMob::ROTATION_270, AdMob::ORIENTATION_LANDSCAPE, AdMob::PORTRAIT},
                        {AdMob::ROTATION_90, AdMob::ORIENTATION_UNDEFINED, AdMob::PORTRAIT}};
  AdMob* ad = Make();
  for (const Case& c : cases) {
    platform->rotation = c.rotation;
    platform->orientation = c.orientation;
    EXPECT_EQ(ad->GetDeviceDefaultOrientation(), c.expected) << c.rotation << " " << c.orientation;
  }
  // Six queries with different answers still share one window service, because its fake handle
  // reads the platform's current fields.
  EXPECT_EQ(platform->acquired, 1);  // handles are cached
}

TEST_F(AdMobTest, LandscapeDevicesGetTheLeaderboardBanner) {
  // Set before Make, because the banner and its size are chosen as the wrapper starts. Rotation
  // stays 0, so this is also the natural orientation.
  platform->orientation = AdMob::ORIENTATION_LANDSCAPE;
  Make();
  EXPECT_EQ(mobile->banner()->size, ads::AdSize::Leaderboard);
}

TEST_F(AdMobTest, MissingPlatformHandlesFallBackToThePortraitBanner) {
  platform->fail = true;
  Make();
  ASSERT_NE(mobile->banner(), nullptr);
  EXPECT_EQ(mobile->banner()->size, ads::AdSize::Banner);
  // The activity is released once even though neither handle could be acquired.
  EXPECT_EQ(platform->released, 1);
}

TEST_F(AdMobTest, DisablingAdsRemovesBannerAndInterstitialButKeepsRewardedVideo) {
  AdMob* ad = Make();
  // Good for the check before the next frame only; that frame frees the banner, so afterwards the
  // test looks at the lists instead.
  FakeBanner* banner = mobile->banner();
  ad->DisableAds();
  EXPECT_TRUE(ad->adsDisabled);
  EXPECT_EQ(banner->hides, 0);  // done at the end of the frame
  Frames(1);
  EXPECT_TRUE(mobile->banners.empty());
  EXPECT_TRUE(mobile->interstitials.empty());
  EXPECT_EQ(ad->bannerView, nullptr);
  ad->ShowInterstitialBanner();
  ad->OnSceneLoaded("Menu");
  // Still the one made at the start: neither a direct request nor a scene load creates another
  // once ads are off.
  EXPECT_EQ(mobile->interstitialsMade, 1);

  mobile->lastRewarded()->loaded = true;
  ad->ShowVideoBanner();
  // Here the reward comes before the closing, the reverse of the earlier reward test, and the same
  // two events must result.
  mobile->lastRewarded()->OnUserEarnedReward({"coins", 1});
  mobile->lastRewarded()->OnAdClosed();
  Frames(3);
  EXPECT_EQ(events, (Events{"shown", "shown_dont_clear"}));
}

TEST_F(AdMobTest, ASecondKeptWrapperRemovesItself) {
  AdMob* first = Make([](AdMob& a) { a.dntDestroyOnLoad = true; });
  // The duplicate removes itself as it wakes; outside a frame that happens before
  // CreateWith returns, so the pointer it gives is not looked at.
  world.CreateWith<AdMob>("AdMob");
  // Lets the removal finish before the wrappers are counted.
  Frames(1);
  EXPECT_EQ(AdMob::Instance, first);
  EXPECT_EQ(world.FindAll<AdMob>().size(), 1u);
  // The duplicate went away without asking the SDK for a banner of its own.
  EXPECT_EQ(mobile->bannersMade, 1);
}
