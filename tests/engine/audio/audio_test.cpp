// Sound output: the silent-driver fallback, clips from data and by path, and sources
// that play, stop, start part-way, loop and grow the mixer's channels.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

using namespace engine;

namespace {

// Makes sine tones in memory, turns them into clips and checks them against the mixer's own state:
// channel numbers, chunk pointers and volumes read back through SDL_mixer. The device tests come
// first and leave the dummy driver open; the clip tests cover length, offsets and failed loading.
// The source tests share a fixture with a world of its own, while the device, the mixer's channels
// and the resource cache are shared by the whole process, so a test that changes them has to put
// them back.
std::vector<std::int16_t> Tone(int rate, double seconds) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(rate * seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  return s;
}

std::shared_ptr<AudioClip> ToneClip(double seconds, int rate = 44100) {
  return AudioClip::FromSamples(Tone(rate, seconds), rate, "tone");
}

class AudioSources : public ::testing::Test {
 protected:
  void SetUp() override {
    world.CreateScene("Test");
    // Without an open device no source could play, so the tests stop here instead of failing one
    // by one.
    ASSERT_TRUE(world.Service<Audio>().isOpen());
  }
  AudioSource* NewSource(std::shared_ptr<AudioClip> clip) {
    auto* s = world.CreateWith<AudioSource>("source");
    s->SetClip(std::move(clip));
    return s;
  }
  World world;
};

}  // namespace

TEST(AudioDeviceTest, FallsBackToTheSilentDriverWhenTheNamedOneCannotOpen) {
  // SDL reads the driver's name when its audio subsystem starts, so the device and the subsystem
  // both have to go before the new name counts.
  AudioDevice::Close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  const bool opened = AudioDevice::Open();
  // Set before the assertion, so a failure does not leave the bad name behind for the tests that
  // follow.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(opened);
  EXPECT_EQ(AudioDevice::driverName(), "dummy");
  EXPECT_GT(AudioDevice::format().bytesPerFrame, 0);
  EXPECT_TRUE(AudioDevice::Open());  // a second open keeps the device
}

// The length must come out in seconds whatever the device's rate is. At 22050 Hz half a second is
// 11025 samples; taken as 44100 Hz without conversion they would last 0.25 s.
TEST(AudioClipTest, LengthFollowsTheSourceRateAfterConversion) {
  struct Case {
    int rate;
    double seconds;
  };
  for (Case c : {Case{44100, 1.0}, Case{22050, 0.5}, Case{8000, 0.25}}) {
    auto clip = ToneClip(c.seconds, c.rate);
    ASSERT_TRUE(clip) << c.rate;
    EXPECT_NEAR(clip->length(), c.seconds, 0.002) << c.rate;
  }
}

TEST(AudioClipTest, OffsetsLandOnWholeFramesAndStayInsideTheClip) {
  auto clip = ToneClip(0.5);
  ASSERT_TRUE(clip);
  const int frame = AudioDevice::format().bytesPerFrame;
  EXPECT_EQ(clip->ByteOffsetOf(-1), 0u);
  // An offset inside a frame would start playback in the middle of a sample or on the wrong
  // channel.
  EXPECT_EQ(clip->ByteOffsetOf(0.25) % frame, 0u);
  EXPECT_NEAR(static_cast<double>(clip->ByteOffsetOf(0.25)), clip->byteLength() / 2.0, frame);
  EXPECT_EQ(clip->ByteOffsetOf(10), clip->byteLength());
}

TEST(AudioClipTest, UnreadableDataGivesNoClip) {
  const std::vector<std::uint8_t> junk(200, 0x5a);
  EXPECT_FALSE(AudioClip::FromMemory(junk.data(), junk.size(), "junk"));
  EXPECT_FALSE(AudioClip::FromMemory(nullptr, 0, "empty"));
  auto wav = EncodeWav16(Tone(44100, 0.1), 44100);
  wav.resize(30);  // header cut short
  EXPECT_FALSE(AudioClip::FromMemory(wav.data(), wav.size(), "cut"));
  EXPECT_FALSE(AudioClip::FromFile("/nonexistent/sound.wav"));
}

TEST(AudioClipTest, LoadsByPathWithoutExtension) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / "blotball_audio_test";
  fs::create_directories(root / "sounds");
  const auto wav = EncodeWav16(Tone(44100, 0.2), 44100);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything loads it.
  std::ofstream(root / "sounds" / "beep.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  std::ofstream(root / "sounds" / "broken.wav") << "not a sound";

  Resources& r = Resources::Get();
  const std::string oldRoot = r.root();
  r.SetRoot(root.string());
  // Clips cached under the old root must not answer for this one.
  r.ClearCache();
  auto beep = AudioClip::Load("sounds/beep");
  auto again = AudioClip::Load("sounds/beep");
  auto missing = AudioClip::Load("sounds/nothing_here");
  auto broken = AudioClip::Load("sounds/broken");
  // The root and the cache belong to the whole process, so they are put back before the first
  // assertion can leave the test.
  r.SetRoot(oldRoot);
  r.ClearCache();
  fs::remove_all(root);

  ASSERT_TRUE(beep);
  EXPECT_EQ(beep, again);  // cached
  EXPECT_EQ(beep->name(), "sounds/beep");
  EXPECT_NEAR(beep->length(), 0.2, 0.002);
  EXPECT_FALSE(missing);
  EXPECT_FALSE(broken);
}

TEST_F(AudioSources, DoesNotPlayUntilAskedAndStopsOnRequest) {
  auto* s = NewSource(ToneClip(2.0));
  world.Tick(0.02);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->channel(), 0);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->channel(), -1);
}

TEST_F(AudioSources, OverlappingSoundsGrowTheMixerInsteadOfStealingChannels) {
  auto clip = ToneClip(3.0);
  std::vector<AudioSource*> sources;
  const int before = AudioDevice::channelCount();
  // Nine more than the mixer has channels: with 16 open, 25 sounds have to play at once.
  for (int i = 0; i < before + 9; ++i) {
    sources.push_back(NewSource(clip));
    sources.back()->Play();
  }
  EXPECT_GT(AudioDevice::channelCount(), before);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  // Stopping one source must free its own channel and leave its neighbours playing.
  sources[3]->Stop();
  EXPECT_TRUE(sources[2]->isPlaying());
  EXPECT_TRUE(sources[4]->isPlaying());
  // The freed channel serves the next sound; the others keep theirs.
  auto* late = NewSource(clip);
  late->Play();
  EXPECT_TRUE(late->isPlaying());
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (i == 3) continue;
    EXPECT_NE(sources[i]->channel(), late->channel());
  }
}

TEST_F(AudioSources, StartTimePlaysOnlyTheRestOfTheClip) {
  auto clip = ToneClip(1.0);
  auto* s = NewSource(clip);
  s->SetTime(0.75);
  s->Play();
  ASSERT_TRUE(s->isPlaying());
  Mix_Chunk* playing = Mix_GetChunk(s->channel());
  ASSERT_NE(playing, nullptr);
  // At 0.75 of a 1 second clip about a quarter of the bytes is left. The chunk being played points
  // into the clip's own buffer, so the clip's data has to stay in place while it plays.
  EXPECT_EQ(playing->alen, clip->byteLength() - clip->ByteOffsetOf(0.75));
  EXPECT_EQ(playing->abuf, clip->chunk()->abuf + clip->ByteOffsetOf(0.75));
  // Not an exact match, as playback may already have moved on.
  EXPECT_GE(s->time(), 0.75);

  s->SetTime(5.0);  // clamps to the end: nothing left to play
  EXPECT_DOUBLE_EQ(s->time(), 1.0);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, ShortSoundEndsByItselfUnlessLooping) {
  auto clip = ToneClip(0.03);
  auto* once = NewSource(clip);
  auto* looping = NewSource(clip);
  looping->SetLoop(true);
  once->Play();
  looping->Play();
  // Ten times the clip's length, since the sound runs in real time outside the world's ticks.
  SDL_Delay(300);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looping->isPlaying());
}

TEST_F(AudioSources, DestroyingOrDisablingTheSourceSilencesIt) {
  auto clip = ToneClip(3.0);
  auto* a = NewSource(clip);
  auto* b = NewSource(clip);
  a->Play();
  b->Play();
  // Noted down first, because the destroyed source can't be asked for its channel afterwards.
  const int ca = a->channel(), cb = b->channel();
  a->node()->Destroy();
  b->SetEnabled(false);
  world.Tick(0.02);
  EXPECT_FALSE(Mix_Playing(ca));
  EXPECT_FALSE(Mix_Playing(cb));
}

TEST_F(AudioSources, VolumeIsClampedAndReachesTheChannel) {
  auto* s = NewSource(ToneClip(2.0));
  s->SetVolume(0.5f);
  s->Play();
  // A volume of -1 only asks: 0.5 of the maximum of 128 is 64.
  EXPECT_EQ(Mix_Volume(s->channel(), -1), MIX_MAX_VOLUME / 2);
  // The sound is already playing, so the change has to reach its channel without another Play.
  s->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(s->volume(), 1.0f);
  EXPECT_EQ(Mix_Volume(s->channel(), -1), MIX_MAX_VOLUME);
}
