/*
 * Checks which clips the sound manager has on its channels after windows are shown and hidden. The
 * fixture turns the sound setting on, starts a real manager and gives it two generated clips, one
 * for opening and one for closing. A test then builds a window of a chosen type on the canvas,
 * changes its visibility and compares the clips in use by pointer and by order.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/CanvasGroup.h"
#include "gui/WindowGUI.h"
#include "sound/SoundManager.h"
#include "support/SoundProbe.h"

namespace {

// 4410 samples at a rate of 44100 make a tenth of a second of tone. Every call builds a separate
// clip, so open and close hold equal samples but can still be told apart by address.
std::shared_ptr<engine::AudioClip> Beep() {
  std::vector<std::int16_t> s(4410);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.07));
  return engine::AudioClip::FromSamples(s, 44100, "beep");
}

class WindowSoundTest : public gui_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    Value(ind().INDICATION_SOUND)->SetValue(true, 0);
    player = world().CreateWith<SoundManager>("SoundManager");
    Frame();
    ASSERT_EQ(SoundManager::Instance, player);
    open = Beep();
    close = Beep();
    player->open.clips = {open};
    player->close.clips = {close};
  }
  WindowGUI* Window(TypeWindow* t) {
    auto* w = engine::Node::Create("window", canvas()->node())->AddComponent<WindowGUI>();
    w->typeWindow = t;
    w->Init();
    return w;
  }
  // Clips of the channels in use, in the order they were taken.
  std::vector<engine::AudioClip*> Playing() { return test_support::PlayingClips(*player); }

  SoundManager* player = nullptr;
  std::shared_ptr<engine::AudioClip> open, close;
};

TEST_F(WindowSoundTest, FullScreenWindowsSoundOnShowAndHidePopupsStaySilent) {
  WindowGUI* popup = Window(windows().WINDOW_GAMEMENU);
  popup->IsVisible(true);
  popup->Reset();
  EXPECT_TRUE(Playing().empty()) << "pop-up windows make no sound";
  EXPECT_FLOAT_EQ(popup->cg->alpha, 0.0f);

  WindowGUI* shop = Window(windows().WINDOW_SHOP);
  shop->IsVisible(true);
  shop->IsVisible(false);
  // No frame runs between showing, hiding and this reading, so the opening clip is expected still
  // on its channel beside the closing one.
  const auto playing = Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0], open.get());
  EXPECT_EQ(playing[1], close.get());
  EXPECT_FALSE(shop->cg->interactable);
}

}  // namespace
