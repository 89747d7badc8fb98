// The music and ambience player that the game never starts: nothing works before
// StartCustom, which makes its channels; the mix value cross-fades the ambience; the
// playlist wraps; take-cash sounds overlap and go away after their clip.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "sound/ManagerSound.h"

using namespace engine;

namespace {

// Builds a sine clip of the asked length: half a second gives 22050 samples at 44100 per second.
// The peak of 5000 stays well inside the 16-bit range, so the cast never overflows.
std::shared_ptr<AudioClip> Tone(double seconds) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(44100 * seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(5000 * std::sin(i * 0.03));
  return AudioClip::FromSamples(s, 44100, "tone");
}

// SetUp fills the clip slots but leaves StartCustom to the test, so a test can also look at the
// player before it has channels. The two half-second tracks are the shortest playlist that can
// show both an advance and a wrap.
class MusicPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    world.CreateScene("Menu");
    player = world.CreateWith<ManagerSound>("Music");
    player->music = {Tone(0.5), Tone(0.5)};
    player->low_flapping = Tone(0.3);
    player->hard_flaping = Tone(0.3);
    player->low_wind = Tone(0.3);
    player->hard_wind = Tone(0.3);
    player->take_cash = Tone(0.4);
    player->bonus_live_back = Tone(0.3);
    player->move_force = Tone(0.3);
    player->bodyfell = {Tone(0.3)};
  }
  std::size_t Sources() { return player->node()->GetComponents<AudioSource>().size(); }
  World world;
  ManagerSound* player = nullptr;
};

}  // namespace

// Requests made before StartCustom are dropped, not kept for later: no source appears for them,
// and the ambience is still silent once the channels exist.
TEST_F(MusicPlayer, DoesNothingUntilStartedThenOwnsNineChannels) {
  player->IsPlayMusic(true);
  player->IsPlaySoundWindFlapping(true);
  player->IsPlaySoundTakeCash(true);
  EXPECT_EQ(Sources(), 0u);
  player->StartCustom();
  EXPECT_EQ(Sources(), 9u);
  for (int i = 0; i < 4; ++i) {
    ASSERT_NE(player->ambienceSource(i), nullptr);
    EXPECT_TRUE(player->ambienceSource(i)->loop());
    EXPECT_FALSE(player->ambienceSource(i)->isPlaying());
  }
}

TEST_F(MusicPlayer, MixCrossFadesLowAndHardAmbience) {
  player->StartCustom();
  player->VolumeWindFlapping(0.8f);
  // The mix splits the volume: low gets 0.8 * (1 - 0.25) = 0.6 and hard gets 0.8 * 0.25 = 0.2.
  player->MixWindFlapping(0.25f);
  EXPECT_FLOAT_EQ(player->ambienceSource(0)->volume(), 0.6f);  // low flapping
  EXPECT_FLOAT_EQ(player->ambienceSource(1)->volume(), 0.2f);  // hard flapping
  EXPECT_FLOAT_EQ(player->ambienceSource(2)->volume(), 0.6f);
  EXPECT_FLOAT_EQ(player->ambienceSource(3)->volume(), 0.2f);
  // The limit applies to the product, not to the mix: low comes to 0.8 * (1 - 3) = -1.6 and is
  // held at 0, hard comes to 2.4 and is held at 1, above the 0.8 set before.
  player->MixWindFlapping(3.0f);  // out of range: clamped per channel
  EXPECT_FLOAT_EQ(player->ambienceSource(0)->volume(), 0.0f);
  EXPECT_FLOAT_EQ(player->ambienceSource(1)->volume(), 1.0f);
  player->IsPlaySoundWindFlapping(true);
  // Low ambience has volume 0 here and must still run, as the mix changes only loudness and not
  // which channels play.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(player->ambienceSource(i)->isPlaying());
  player->IsPlaySoundWindFlapping(false);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(player->ambienceSource(i)->isPlaying());
}

TEST_F(MusicPlayer, PlaylistAdvancesAndWrapsAndMusicVolumeIsScaled) {
  player->StartCustom();
  // index_music names the track to play next, so it is read before the start; starting a track
  // moves it on at once.
  const int first = player->index_music();
  player->IsPlayMusic(true);
  EXPECT_TRUE(player->musicSource()->isPlaying());
  EXPECT_EQ(player->musicSource()->clip(), player->music[first]);
  EXPECT_EQ(player->index_music(), (first + 1) % 2);
  // 0.7 s passes the end of one 0.5 s track but not of two, so exactly one advance is seen and the
  // index wraps back to its first value.
  for (int i = 0; i < 7; ++i) world.Tick(0.1);  // past the track: the next one starts
  EXPECT_EQ(player->musicSource()->clip(), player->music[(first + 1) % 2]);
  EXPECT_EQ(player->index_music(), first);
  player->MusicVolume(2.0f);
  EXPECT_FLOAT_EQ(player->musicSource()->volume(), 0.3f);
  player->IsPlayMusic(false);
  EXPECT_FALSE(player->musicSource()->isPlaying());
  // Another 0.7 s reaches beyond where the stopped track would have ended, so a next-track
  // schedule left behind would show up as playing.
  for (int i = 0; i < 7; ++i) world.Tick(0.1);
  EXPECT_FALSE(player->musicSource()->isPlaying());  // no schedule left
}

// Each call adds its own source even within one frame, which takes nine to eleven. The clip lasts
// 0.4 s, so after 0.6 s both extra sources must be gone and the nine lasting channels remain.
TEST_F(MusicPlayer, TakeCashSoundsOverlapAndAreRemovedAfterTheirClip) {
  player->StartCustom();
  player->IsPlaySoundTakeCash(true);
  player->IsPlaySoundTakeCash(true);
  EXPECT_EQ(Sources(), 11u);
  EXPECT_EQ(player->list_take_cash.size(), 2u);
  for (int i = 0; i < 6; ++i) world.Tick(0.1);
  EXPECT_EQ(Sources(), 9u);
}
