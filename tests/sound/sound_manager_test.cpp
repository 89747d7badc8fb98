// The effects player: channel pool growth and reuse, the sound setting's muting, slot
// content from the authored asset, the launch sound and the single instance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/DataGameDefines.h"
#include "core/Model.h"
#include "core/ModelsIndication.h"
#include "core/ValuesIndication.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "sound/SoundManager.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Makes a quiet sine tone of the given length, for example 22050 samples for 0.5 s. The peak of
// 6000 fits a 16-bit sample, and 0.07 radians per sample is about 491 Hz.
std::shared_ptr<AudioClip> Beep(double seconds) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(44100 * seconds));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(6000 * std::sin(i * 0.07));
  return AudioClip::FromSamples(s, 44100, "beep");
}

// Stands for the object that owns the model (the start-up object in the game).
class ModelOwnerStub : public Component {};

// Provides a model whose indication list holds just the sound setting, so tests can switch sound
// as the game would. The SoundManager itself is made by each test, mostly through MakePlayer,
// because the stored setting has to be chosen first.
class SoundPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() / ("blotball_sound_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    // The variable must be set before the data folder is reset, and both come before the game data
    // and model are built, so that those work in this test's folder.
    setenv("BLOTBALL_DATA_DIR", dataDir.c_str(), 1);
    files::ResetDataDir();
    world.CreateScene("Menu");
    data = std::make_unique<DataGameDefines>();
    model = std::make_unique<Model>(*data);
    auto value = std::make_unique<ValuesIndication>();
    value->type = data->typesIndication.INDICATION_SOUND;
    value->listBool = {true};
    value->SetDefaultList();
    // The plain pointer is taken before ownership moves into the list; reading value after the
    // move would give null.
    sound = value.get();
    indication.ListValuesIndication.push_back(std::move(value));
    model->indication = &indication;
  }
  void TearDown() override {
    // SoundManager::Instance is static. Destroying the player and running a frame clears it, so
    // the next test's player is not taken for a second one.
    if (SoundManager::Instance) SoundManager::Instance->node()->Destroy();
    world.Tick(0.02);
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(dataDir, ec);
  }

  // The order matters: the setting is stored first, then bound, and then the first frame starts
  // the player, so it begins with the stored state as after a normal launch.
  SoundManager* MakePlayer(bool soundOn = true) {
    sound->SetValue(soundOn, 0, /*isInit=*/true);
    SoundManager* p = world.CreateWith<SoundManager>("SoundManager");
    p->BindSoundSetting(model.get());
    world.Tick(0.02);  // starts it
    return p;
  }
  // Each channel is an AudioSource component on the player's node, so this counts channels in use
  // and free together, plus the launch sound's source once that exists.
  std::size_t SourceCount(SoundManager* p) { return p->node()->GetComponents<AudioSource>().size(); }
  // Frames of 0.1 s of real time.
  void RunSeconds(double s) {
    for (int i = 0; i < static_cast<int>(std::lround(s * 10)); ++i) world.Tick(0.1);
  }

  std::filesystem::path dataDir;
  World world;
  std::unique_ptr<DataGameDefines> data;
  std::unique_ptr<Model> model;
  ModelsIndication indication;
  // Not owned: it points at the value held by indication and is valid as long as that list keeps
  // it.
  ValuesIndication* sound = nullptr;
};

}  // namespace

TEST_F(SoundPlayer, EffectsStartOnTheNextFrameOnFreshChannels) {
  SoundManager* p = MakePlayer();
  p->CreatePlayAndDestroy(Beep(0.5));
  ASSERT_EQ(p->pool_USE.size(), 1u);
  AudioSource* s = p->pool_USE[0]->audioSource.Get();
  ASSERT_NE(s, nullptr);
  // The channel is taken and listed as in use at once, but playback waits for the next frame.
  EXPECT_FALSE(s->isPlaying());
  world.Tick(0.02);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SoundPlayer, OverlappingEffectsGrowThePoolAndTheMostRecentlyFreedIsReusedFirst) {
  SoundManager* p = MakePlayer();
  // Ten effects in one frame: the longest (1.5 s) first, then 0.1 s to 0.9 s.
  std::vector<std::shared_ptr<AudioPlayerCustom>> channels;
  for (int i = 0; i < 10; ++i) {
    p->CreatePlayAndDestroy(Beep(i == 0 ? 1.5 : 0.1 * i));
    // A new effect goes to the end of pool_USE, so back() is the channel just taken. Keeping them
    // in order lets the checks below name each one.
    channels.push_back(p->pool_USE.back());
  }
  EXPECT_EQ(p->pool_USE.size(), 10u);
  EXPECT_TRUE(p->pool_UNuse.empty());
  EXPECT_EQ(SourceCount(p), 10u);

  // A channel is freed one second after its clip ends. The 0.9 s clip is due at 1.9 s and the 1.5
  // s clip at 2.5 s, so at 2.2 s nine are free and one is still held.
  RunSeconds(2.2);  // the shorter clips + 1 s have passed, the longest not yet
  ASSERT_EQ(p->pool_USE.size(), 1u);
  EXPECT_EQ(p->pool_USE[0], channels[0]);
  RunSeconds(0.5);  // past the longest clip + 1 s
  EXPECT_TRUE(p->pool_USE.empty());
  ASSERT_EQ(p->pool_UNuse.size(), 10u);
  // Freed channels are added at the end and taken from the end. Channel 0 was freed last, so it is
  // reused first, followed by channel 9.
  EXPECT_EQ(p->pool_UNuse.back(), channels[0]);
  EXPECT_EQ(p->pool_UNuse.back()->audioSource->clip(), nullptr);  // freed channels hold no clip

  p->CreatePlayAndDestroy(Beep(0.2));
  EXPECT_EQ(p->pool_USE.back(), channels[0]);
  p->CreatePlayAndDestroy(Beep(0.2));
  EXPECT_EQ(p->pool_USE.back(), channels[9]);  // freed just before the longest
  EXPECT_EQ(SourceCount(p), 10u);              // no new channel was made
}

TEST_F(SoundPlayer, AChannelIsNotReusedUntilOneSecondAfterItsClipEnded) {
  SoundManager* p = MakePlayer();
  p->CreatePlayAndDestroy(Beep(0.3));
  // The first channel is due at 1.3 s. At 1.0 s it is silent but still held, so the second effect
  // needs a source of its own.
  RunSeconds(1.0);  // clip ended, but within the extra second
  p->CreatePlayAndDestroy(Beep(0.3));
  EXPECT_EQ(SourceCount(p), 2u);
  // At 1.6 s the first channel is free, while the second, started at 1.0 s, is held until 2.3 s.
  // That leaves exactly one in the free list.
  RunSeconds(0.6);
  EXPECT_EQ(p->pool_UNuse.size(), 1u);
}

TEST_F(SoundPlayer, StoredSettingOffKeepsEveryEffectSilentUntilSwitchedOn) {
  SoundManager* p = MakePlayer(/*soundOn=*/false);
  EXPECT_TRUE(p->IsMute());
  p->PlaySound(p->click);
  p->IsPlaySoundBallStart(1.0f);
  world.Tick(0.02);
  // A muted player drops the request instead of playing it silently: no channel is taken and no
  // source is created, for effects and the launch sound alike.
  EXPECT_TRUE(p->pool_USE.empty());
  EXPECT_EQ(SourceCount(p), 0u);

  sound->SetValue(true);  // the sound button
  EXPECT_FALSE(p->IsMute());
  p->PlaySound(p->click);
  EXPECT_EQ(p->pool_USE.size(), 1u);
}

TEST_F(SoundPlayer, MutingStopsPlayingEffectsAtOnceAndUnmutingResumesNothing) {
  SoundManager* p = MakePlayer();
  // This one is due back at 1.1 s, so after 1.3 s it is free while the three long clips are still
  // sounding. Muting can then be checked against both kinds of channel.
  p->CreatePlayAndDestroy(Beep(0.1));
  for (int i = 0; i < 3; ++i) p->CreatePlayAndDestroy(Beep(2.5));
  RunSeconds(1.3);  // the short one's channel is free again
  ASSERT_EQ(p->pool_UNuse.size(), 1u);
  // A Ref reads as null once its component is destroyed, so these can be tested after muting
  // removes the channels, where a plain pointer would dangle.
  std::vector<Ref<AudioSource>> playing;
  for (auto& c : p->pool_USE) {
    ASSERT_TRUE(c->audioSource->isPlaying());
    playing.push_back(c->audioSource);
  }
  ASSERT_EQ(playing.size(), 3u);

  sound->ChangeValue(true);  // toggles to off
  EXPECT_TRUE(p->IsMute());
  EXPECT_TRUE(p->pool_USE.empty());
  // Right after muting a source may still exist or already be gone; either is fine as long as it
  // is not playing. The frame that follows must remove it.
  for (auto& s : playing) EXPECT_FALSE(s && s->isPlaying());
  world.Tick(0.02);
  for (auto& s : playing) EXPECT_FALSE(s);  // those channels are gone
  EXPECT_EQ(p->pool_UNuse.size(), 1u);      // a free channel stays

  sound->ChangeValue(true);  // back on
  EXPECT_FALSE(p->IsMute());
  // Effects cut off by muting are dropped, not paused, so frames after unmuting must bring none of
  // them back.
  RunSeconds(0.3);
  EXPECT_TRUE(p->pool_USE.empty());
  for (AudioSource* s : p->node()->GetComponents<AudioSource>()) EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundPlayer, SlotsPlayTheirOnlyClipOrPickAmongSeveral) {
  SoundManager* p = MakePlayer();
  SoundManager::SoundNew single{{Beep(0.1)}};
  SoundManager::SoundNew several{{Beep(0.1), Beep(0.1), Beep(0.1)}};
  // A fixed seed makes the 60 picks below repeatable, so the check that all three clips turn up
  // gives the same result on each run.
  p->SeedRandom(3);
  for (int i = 0; i < 5; ++i) {
    p->PlaySound(single, true, 0.5f);
    EXPECT_EQ(p->pool_USE.back()->audioSource->clip(), single.clips[0]);
  }
  std::set<AudioClip*> picked;
  for (int i = 0; i < 60; ++i) {
    p->PlaySound(several);
    picked.insert(p->pool_USE.back()->audioSource->clip().get());
  }
  EXPECT_EQ(picked.size(), 3u);
  SoundManager::SoundNew empty;
  p->PlaySound(empty);  // nothing to play, nothing happens
  // No frame runs in this test after the player is made, so no channel is freed: 5 and 60 plays
  // give 65, and the empty slot adds none.
  EXPECT_EQ(p->pool_USE.size(), 65u);
}

TEST_F(SoundPlayer, EveryAuthoredSlotHoldsAShortRealClip) {
  SoundManager* p = MakePlayer();
  // The names are generated from the same macro list that defines the slots, so a slot added there
  // is covered without editing this test.
  const char* names[] = {
#define BLOTBALL_SOUND_SLOT_NAME(n) #n,
      BLOTBALL_SOUND_SLOTS(BLOTBALL_SOUND_SLOT_NAME)
#undef BLOTBALL_SOUND_SLOT_NAME
  };
  for (const char* name : names) {
    SoundManager::SoundNew* slot = p->Slot(name);
    ASSERT_NE(slot, nullptr) << name;
    ASSERT_FALSE(slot->clips.empty()) << name;
    for (const auto& clip : slot->clips) {
      ASSERT_TRUE(clip) << name;
      EXPECT_GT(clip->length(), 0.02) << name;
      EXPECT_LT(clip->length(), 2.5) << name;
    }
  }
  // An unknown name gives null, which callers of Slot have to check.
  EXPECT_EQ(p->Slot("no_such_slot"), nullptr);
}

TEST_F(SoundPlayer, FaultySlotEntriesAreReportedAndTheRestLoads) {
  namespace fs = std::filesystem;
  const fs::path root = dataDir / "assets";
  fs::create_directories(root / "sounds");
  fs::copy_file(fs::path(BLOTBALL_ASSETS_DIR) / "sounds" / "ui_click.wav", root / "sounds" / "ui_click.wav");
  // One sound entry among several faults: click is valid, pop is a string where a list is needed,
  // nope is not a slot, and tap names an absent clip and then a number. The second file does not
  // parse at all.
  std::ofstream(root / "sounds" / "bad_slots.json")
      << R"({"click": ["sounds/ui_click"], "pop": "sounds/ui_click", "nope": ["sounds/ui_click"],
            "tap": ["sounds/missing", 5]})";
  std::ofstream(root / "sounds" / "broken_slots.json") << "{ not json";

  // The player is made while the real assets are still the root, so its normal slots load before
  // the faulty files come into play.
  SoundManager* p = MakePlayer();
  test_support::LogCapture log;
  Resources& r = Resources::Get();
  // Resources is shared by the whole process, so its root is saved and put back. The cache is
  // cleared after each switch, so that clips cached under one root are not served under the other.
  const std::string oldRoot = r.root();
  r.SetRoot(root.string());
  r.ClearCache();
  // Emptied first, so the single clip found afterwards must have come from bad_slots and not from
  // the authored asset.
  p->click.clips.clear();
  p->LoadSlots("sounds/bad_slots");
  p->LoadSlots("sounds/broken_slots");
  r.SetRoot(oldRoot);
  r.ClearCache();

  EXPECT_EQ(p->click.clips.size(), 1u);
  EXPECT_TRUE(log.Mentions("bad_slots.json", "'pop'")) << log.All();
  EXPECT_TRUE(log.Mentions("bad_slots.json", "'nope'"));
  EXPECT_TRUE(log.Mentions("bad_slots.json", "sounds/missing"));
  EXPECT_TRUE(log.Mentions("broken_slots", ""));
}

TEST_F(SoundPlayer, LaunchSoundPlaysMoreOfTheClipForAStrongerLaunch) {
  SoundManager* p = MakePlayer();
  auto clip = Beep(1.0);
  p->start.clips = {clip};
  struct Case {
    float value;
    double startAt;
  };
  // The expected positions fit skipping 1 - value of this one-second clip, held between 0 and half
  // its length: 0.2 would skip 0.8 but stops at 0.5, 0.75 skips 0.25, and 3.0 skips nothing.
  for (Case c : {Case{0.2f, 0.5}, Case{0.75f, 0.25}, Case{1.0f, 0.0}, Case{3.0f, 0.0}}) {
    p->IsPlaySoundBallStart(c.value);
    AudioSource* s = p->SoundBallStart.Get();
    ASSERT_NE(s, nullptr);
    // No frame has run since the call, so unlike pooled effects the launch sound starts
    // immediately.
    EXPECT_TRUE(s->isPlaying()) << c.value;
    EXPECT_NEAR(s->time(), c.startAt, 0.05) << c.value;
  }
  EXPECT_EQ(SourceCount(p), 1u);  // one launch channel, reused
  // The launch source is kept apart from the pools, so muting has to stop it too. It is stopped
  // but not removed, as the pointer is still used here.
  sound->SetValue(false);
  EXPECT_FALSE(p->SoundBallStart->isPlaying());
}

TEST_F(SoundPlayer, ASecondPlayerRemovesItselfAndTheFirstStaysSubscribed) {
  SoundManager* first = MakePlayer();
  SoundManager* second = world.CreateWith<SoundManager>("SoundManager");
  // The second player takes itself out during this frame and must leave both Instance and the
  // first player's subscription alone, which the setting change below confirms.
  world.Tick(0.02);
  EXPECT_EQ(SoundManager::Instance, first);
  EXPECT_TRUE(world.FindAll<SoundManager>().size() == 1u);
  (void)second;
  sound->SetValue(false);
  EXPECT_TRUE(first->IsMute());

  first->node()->Destroy();
  world.Tick(0.02);
  EXPECT_EQ(SoundManager::Instance, nullptr);
  // A destroyed player has to unsubscribe, or the next change of the setting would call into it.
  EXPECT_FALSE(sound->eventUpdateIndication.HasSubscribers());
  sound->SetValue(true);  // reaches no destroyed player
}

TEST_F(SoundPlayer, APlayerOutlivingTheModelsOwnerLeavesTheGoneModelAlone) {
  // At shutdown the object owning the model may go first; the player must not reach
  // into the model afterwards.
  SoundManager* p = world.CreateWith<SoundManager>("SoundManager");
  auto* owner = world.CreateWith<ModelOwnerStub>("ModelOwner");
  p->BindSoundSetting(model.get(), owner);
  world.Tick(0.02);
  ASSERT_TRUE(sound->eventUpdateIndication.HasSubscribers());
  // The fixture still holds the model; just the object named as its owner goes away. That is what
  // lets the test look at the setting's subscribers afterwards.
  owner->node()->Destroy();
  world.Tick(0.02);
  p->node()->Destroy();
  world.Tick(0.02);
  // The remaining subscriber is the evidence: with its owner gone, the player skipped
  // unsubscribing, which would have meant reaching into the model.
  EXPECT_TRUE(sound->eventUpdateIndication.HasSubscribers());  // not touched
}
