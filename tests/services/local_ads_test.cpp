// The desktop ad network behind the wrapper: its fill / no-fill / load-fail / show-fail
// settings, loads answered from its worker thread, the interstitial card that may be
// closed after two seconds and the rewarded countdown that pays only when watched to
// the end, and the view that shows them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "services/AdMob.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalAdsView.h"

using namespace engine;
using Showing = ads::LocalAdNetwork::Showing;

namespace {

// Joins the real AdMob wrapper, the local network and its view in one world, and collects the
// wrapper's events as short names in the order they arrive.
class LocalAds : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear();
    world.CreateScene("Menu");
    AdMob::OnRewardedVideoShown_DontClear.Subscribe([this] { events.push_back("shown"); });
    AdMob::OnRewardedVideoNotShown.Subscribe([this] { events.push_back("not_shown"); });
    AdMob::OnAdsInitEvent.Subscribe([this] { events.push_back("init"); });
    AdMob::OnAdsNotInitEvent.Subscribe([this] { events.push_back("not_init"); });
  }
  void TearDown() override { Clear(); }
  // These events are static and their subscribers capture the fixture, so they are emptied before
  // and after each test.
  static void Clear() {
    for (AtomicEvent* e : {&AdMob::OnRewardedVideoShown, &AdMob::OnRewardedVideoShown_DontClear,
                           &AdMob::OnRewardedVideoNotShown, &AdMob::OnAdsInitEvent, &AdMob::OnAdsNotInitEvent})
      e->Clear();
  }
  // Builds the network, the view and the wrapper for one mode. The same network object fills all
  // three SDK roles and feeds the view, so what AdMob shows is what the view draws.
  void Start(ads::LocalAdsMode mode) {
    ads::LocalAdsSettings s;
    s.mode = mode;
    // Even with no delay the answer comes from the worker thread, so tests wait with FramesUntil
    // instead of expecting a load at once.
    s.loadDelay = 0;
    net = std::make_shared<ads::LocalAdNetwork>(s);
    view = world.CreateWith<LocalAdsView>("LocalAds");
    view->network = net;
    ad = world.CreateWith<AdMob>("AdMob");
    ad->SetSdks(net, net, net);
    ad->useRewardBasedVideo = true;
    // Without retries a failed banner load gives a fixed list of events, which the outcome table
    // can compare exactly.
    ad->reloadBannersIfNotLoaded = false;
    world.Tick(0.02);
  }
  // Frames until the condition holds (the worker answers loads on its own thread).
  bool FramesUntil(const std::function<bool()>& done) {
    // At most 500 rounds, each sleeping about a millisecond for the worker and advancing the world
    // by 0.02 s. World time passes too, up to 10 s, which matters while an ad is on screen.
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      SDL_Delay(1);
      world.Tick(0.02);
    }
    return done();
  }
  void Seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just below a whole
    // number does not lose one: 5.1 gives 51 frames of 0.1 s.
    for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) world.Tick(0.1);
  }

  World world;
  std::shared_ptr<ads::LocalAdNetwork> net;
  LocalAdsView* view = nullptr;
  AdMob* ad = nullptr;
  std::vector<std::string> events;
};

}  // namespace

TEST_F(LocalAds, FilledRewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  Start(ads::LocalAdsMode::Fill);
  ASSERT_TRUE(FramesUntil([&] { return ad->rewardedAd && ad->rewardedAd->IsLoaded(); }));
  ad->ShowVideoBanner();
  EXPECT_EQ(net->showing(), Showing::Rewarded);
  // Two of the five seconds are watched. Closing then raises neither event, and the wait that
  // follows shows that the wrapper loads another rewarded ad by itself.
  Seconds(2);
  net->Close();  // closed early: no reward
  ASSERT_TRUE(FramesUntil([&] { return ad->rewardedAd && ad->rewardedAd->IsLoaded(); }));
  EXPECT_TRUE(std::find(events.begin(), events.end(), "shown") == events.end());
  EXPECT_TRUE(std::find(events.begin(), events.end(), "not_shown") == events.end());

  ad->ShowVideoBanner();
  // The view needs a frame to pick up the network's state. After 0.02 s the countdown must still
  // read 5.
  world.Tick(0.02);
  EXPECT_TRUE(view->fullScreen()->activeSelf());
  EXPECT_TRUE(view->cardText()->text.find("Reward in 5 s") != std::string::npos);
  // Slightly more than the five-second countdown, so the ad ends without a call to Close. The
  // reward event may come some frames later and is therefore waited for.
  Seconds(5.1);
  EXPECT_EQ(net->showing(), Showing::None);
  ASSERT_TRUE(FramesUntil([&] { return std::find(events.begin(), events.end(), "shown") != events.end(); }));
  EXPECT_FALSE(view->fullScreen()->activeSelf());
}

TEST_F(LocalAds, InterstitialCardClosesOnlyAfterTwoSecondsAndTheBannerShowsWhenLoaded) {
  Start(ads::LocalAdsMode::Fill);
  ASSERT_TRUE(FramesUntil([&] { return ad->interstitial && ad->interstitial->IsLoaded() && net->bannerVisible(); }));
  EXPECT_EQ(events.front(), "init");
  world.Tick(0.02);
  EXPECT_TRUE(view->banner()->activeSelf());

  ad->ShowInterstitialBanner();
  EXPECT_EQ(net->showing(), Showing::Interstitial);
  Seconds(1.5);
  EXPECT_FALSE(view->closeButton()->activeSelf());
  // An early Close is ignored, not remembered: the card is still showing afterwards and needs a
  // second call once the time is up.
  net->Close();
  EXPECT_EQ(net->showing(), Showing::Interstitial);  // not yet
  // 1.5 s and 0.6 s make 2.1 s, just past the two-second limit, when the button appears and Close
  // takes effect.
  Seconds(0.6);
  EXPECT_TRUE(view->closeButton()->activeSelf());
  net->Close();
  EXPECT_EQ(net->showing(), Showing::None);
  // Closing asks for the next interstitial.
  ASSERT_TRUE(FramesUntil([&] { return ad->interstitial && ad->interstitial->IsLoaded(); }));
}

TEST_F(LocalAds, UnfilledOrFailingNetworksEndInTheDocumentedOutcomes) {
  struct Case {
    ads::LocalAdsMode mode;
    std::vector<std::string> bannerEvents;
    std::vector<std::string> afterVideo;
  };
  // Each row gives a mode, the events expected from start-up and those expected after asking for a
  // video. NoFill reports not_init and then init, in that order; LoadFail stops at not_init;
  // ShowFail starts normally and fails when the video is shown.
  const Case cases[] = {
      {ads::LocalAdsMode::NoFill, {"not_init", "init"}, {}},
      {ads::LocalAdsMode::LoadFail, {"not_init"}, {}},
      {ads::LocalAdsMode::ShowFail, {"init"}, {"not_shown"}},
  };
  for (const Case& c : cases) {
    events.clear();
    Start(c.mode);
    ASSERT_TRUE(FramesUntil([&] { return events.size() >= c.bannerEvents.size(); }));
    // Reaching the expected count is not enough. The extra frames give surplus events time to
    // arrive, so the exact comparison below would catch them.
    Seconds(0.2);
    EXPECT_EQ(events, c.bannerEvents) << static_cast<int>(c.mode);
    events.clear();
    // A rewarded ad has to be loaded before showing it can fail. In the other two modes the
    // request is made with nothing to wait for and must raise no event.
    if (c.mode == ads::LocalAdsMode::ShowFail) {
      ASSERT_TRUE(FramesUntil([&] { return ad->rewardedAd && ad->rewardedAd->IsLoaded(); }));
    }
    ad->ShowVideoBanner();
    Seconds(0.2);
    EXPECT_EQ(events, c.afterVideo) << static_cast<int>(c.mode);
    EXPECT_EQ(net->showing(), Showing::None);
    // The next case builds a new wrapper and view in the same world, so the old pair is destroyed
    // and a frame run before Start is called again.
    ad->node()->Destroy();
    view->node()->Destroy();
    world.Tick(0.02);
  }
}

TEST(LocalAdsSettingsTest, TheEnvironmentOverridesTheAuthoredMode) {
  struct Case {
    const char* env;
    ads::LocalAdsMode expected;
  };
  // The last value is not a known mode and falls back to Fill.
  for (Case c : {Case{"nofill", ads::LocalAdsMode::NoFill}, Case{"loadfail", ads::LocalAdsMode::LoadFail},
                 Case{"showfail", ads::LocalAdsMode::ShowFail}, Case{"fill", ads::LocalAdsMode::Fill},
                 Case{"sometimes", ads::LocalAdsMode::Fill}}) {
    setenv("BLOTBALL_ADS", c.env, 1);
    EXPECT_EQ(ads::LoadLocalAdsSettings().mode, c.expected) << c.env;
  }
  // The variable belongs to the whole process, so it is removed here. That also lets the checks
  // below see the settings without an override.
  unsetenv("BLOTBALL_ADS");
  const auto s = ads::LoadLocalAdsSettings();
  EXPECT_EQ(s.mode, ads::LocalAdsMode::Fill);
  EXPECT_DOUBLE_EQ(s.interstitialCloseAfter, 2.0);
  EXPECT_DOUBLE_EQ(s.rewardedSeconds, 5.0);
}
