#pragma once
// The game's effects player. One instance lives across both scenes (Instance); callers
// name an effect slot and the player plays one of its clips once on a pooled channel.
// Channels are made on demand and handed back one second after their clip ends. The
// persisted sound setting (INDICATION_SOUND, bool 0 = sound on) mutes all effects.
// Which clips fill which slot is authored in the sound-slot asset (sounds/slots).
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "sound/AudioPlayerCustom.h"

class Model;
class ValuesIndication;
struct TypeIndicationValue;

// clang-format off
#define BLOTBALL_SOUND_SLOTS(X)                                                              \
  X(click) X(but1) X(open) X(close) X(cash) X(coinln) X(cristal) X(coinln2) X(clock) X(win)  \
  X(lose) X(pinball_buttons) X(flipperDown1) X(flipperDown) X(paint) X(tap) X(gate1) X(five) \
  X(dead) X(click1) X(pop) X(bass) X(techno_kick) X(rulet) X(start) X(ballrun) X(ballRoll4)  \
  X(bust) X(star) X(Bumper7)
// clang-format on

class SoundManager : public engine::Component {
 public:
  // One effect slot: the clips it may play.
  struct SoundNew {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
  };

  static constexpr const char* kSlotsResource = "sounds/slots";

  static inline SoundManager* Instance = nullptr;

  std::vector<std::shared_ptr<AudioPlayerCustom>> pool_USE;
  std::vector<std::shared_ptr<AudioPlayerCustom>> pool_UNuse;
  engine::Ref<engine::AudioSource> SoundBallStart;
  bool isMute = false;

#define BLOTBALL_SOUND_SLOT_FIELD(name) SoundNew name;
  BLOTBALL_SOUND_SLOTS(BLOTBALL_SOUND_SLOT_FIELD)
#undef BLOTBALL_SOUND_SLOT_FIELD

  // Plays one clip of the slot once (a random one when it holds several). The volume
  // arguments are accepted for the callers' sake and change nothing.
  void PlaySound(const SoundNew& sound, bool autoVolume = false, float maxVolumeScale = 1.0f);
  // Plays one of the live player's slots (SoundManager::Play(&SoundManager::click));
  // nothing when no player exists. The one way the game plays an effect.
  static void Play(SoundNew SoundManager::*slot);
  bool IsMute() const { return isMute; }
  void IsMute(bool value);
  void CreatePlayAndDestroy(const std::shared_ptr<engine::AudioClip>& audioClip);
  // The launch sound: a stronger launch (value towards 1) plays more of the clip's end.
  void IsPlaySoundBallStart(float value);
  engine::AudioSource* CreateAudioSource();
  void DestroyAudioSource(AudioPlayerCustom* audioPlayerCustom);
  void callBackFunctionSound(ValuesIndication* obj);

  // The slot of that name, or null.
  SoundNew* Slot(std::string_view name);
  // Fills the slots from an authored asset {"slot": ["sounds/clip", ...], ...}. Every
  // problem (unknown slot, missing clip, empty slot) logs one line naming the file.
  void LoadSlots(std::string_view resourcePath = kSlotsResource);
  // Follows the sound setting of this model (done on start with the game's model when
  // nothing was bound before). With an owner given, the binding is dropped without
  // touching the model once the owner is gone (the model goes with it).
  void BindSoundSetting(Model* model, engine::Component* modelOwner = nullptr);
  // Seeds the clip choice of multi-clip slots.
  void SeedRandom(unsigned seed) { random_.seed(seed); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine ChannelSequence(std::shared_ptr<AudioPlayerCustom> channel, double clipLength);
  void UnbindSoundSetting();

  Model* boundModel_ = nullptr;
  engine::Ref<engine::Component> modelOwner_;
  bool ownerTracked_ = false;
  const TypeIndicationValue* boundType_ = nullptr;
  void RemoveDuplicate();
  bool duplicate_ = false;
  std::mt19937 random_{20240601u};
};
