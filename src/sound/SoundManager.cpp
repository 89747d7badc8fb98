/*
 * Plays one-shot effects on channels kept in two pools: pool_USE for those claimed by a running
 * sequence, pool_UNuse for those ready to be taken again. Awake makes the first live instance the
 * shared one and fills its slots, and Start ties the mute flag to the model's sound setting. A
 * request arrives through Play or the playEffect hook, PlaySound picks a clip, and
 * CreatePlayAndDestroy takes a channel whose ChannelSequence plays the clip and later returns the
 * channel. Muting tears down the channels in use.
 */
#include "sound/SoundManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Core.h"
#include "core/DataGameDefines.h"
#include "core/GameLinks.h"
#include "core/Model.h"
#include "core/ValuesIndication.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"

// A second instance removes its node (the world frees it once the hook has returned).
void SoundManager::RemoveDuplicate() { node()->Destroy(); }

void SoundManager::Awake() {
  if (Instance && Instance != this && Instance->IsAlive()) {
    // Start still checks this flag, so a duplicate does not subscribe to the sound setting.
    duplicate_ = true;
    RemoveDuplicate();
    return;
  }
  Instance = this;
  if (!node()->parent()) world().DontDestroyOnLoad(node());
  LoadSlots();
}

void SoundManager::Start() {
  // A binding made earlier through BindSoundSetting wins over the game's own model.
  if (duplicate_ || boundModel_) return;
  if (Core* core = Core::Q(); core && core->Model) BindSoundSetting(core->Model, core);
}

void SoundManager::OnDestroy() {
  UnbindSoundSetting();
  // A duplicate being destroyed must not clear the pointer to the surviving player.
  if (Instance == this) Instance = nullptr;
}

void SoundManager::BindSoundSetting(Model* model, engine::Component* modelOwner) {
  // Dropping the former binding first keeps this player listening to one model at most.
  UnbindSoundSetting();
  if (!model) return;
  modelOwner_ = modelOwner;
  // An empty modelOwner_ could mean that no owner was given or that the owner has gone; this flag
  // tells the two apart in UnbindSoundSetting.
  ownerTracked_ = modelOwner != nullptr;
  const TypeIndicationValue* type = model->data().typesIndication.INDICATION_SOUND;
  if (!type) return;
  boundModel_ = model;
  boundType_ = type;
  // Subscribing tells the listeners at once, so the mute state follows the stored setting.
  model->SetListerIndicationValue(type, this, &SoundManager::callBackFunctionSound);
}

void SoundManager::UnbindSoundSetting() {
  const bool modelAlive = !ownerTracked_ || modelOwner_;
  if (boundModel_ && boundType_ && modelAlive)
    boundModel_->SetListerIndicationValueRemove(boundType_, static_cast<const void*>(this));
  modelOwner_.Reset();
  ownerTracked_ = false;
  boundModel_ = nullptr;
  boundType_ = nullptr;
}

void SoundManager::callBackFunctionSound(ValuesIndication* obj) {
  // The setting stores true for sound on, hence the negation.
  if (obj) IsMute(!obj->GetBool(0));
}

void SoundManager::PlaySound(const SoundNew& sound, bool, float) {
  if (isMute || sound.clips.empty()) return;
  std::size_t index = 0;
  // Three clips give an index from 0 to 2 with equal chance. A single clip draws no random number,
  // so it does not shift a seeded sequence.
  if (sound.clips.size() >= 2) index = std::uniform_int_distribution<std::size_t>(0, sound.clips.size() - 1)(random_);
  if (sound.clips[index]) CreatePlayAndDestroy(sound.clips[index]);
}

void SoundManager::IsMute(bool value) {
  // Only the change from sounding to muted clears channels; repeating the mute or lifting it just
  // stores the flag, and cut-off sounds do not resume.
  if (!isMute && value) {
    for (const auto& channel : pool_USE) {
      // Stopped before the source goes, so the sequence cannot wake later and put a channel with a
      // destroyed source into pool_UNuse.
      channel->sequence.Stop();
      if (engine::AudioSource* s = channel->audioSource.Get()) {
        s->Stop();
        s->Destroy();
      }
    }
    pool_USE = {};
    // The launch source is only stopped, since IsPlaySoundBallStart reuses it.
    if (engine::AudioSource* s = SoundBallStart.Get()) s->Stop();
  }
  isMute = value;
}

engine::AudioSource* SoundManager::CreateAudioSource() {
  auto* source = node()->AddComponent<engine::AudioSource>();
  source->SetLoop(false);
  return source;
}

void SoundManager::DestroyAudioSource(AudioPlayerCustom* audioPlayerCustom) {
  if (!audioPlayerCustom) return;
  audioPlayerCustom->sequence.Stop();
  if (engine::AudioSource* s = audioPlayerCustom->audioSource.Get()) {
    s->Stop();
    s->Destroy();
  }
}

void SoundManager::CreatePlayAndDestroy(const std::shared_ptr<engine::AudioClip>& audioClip) {
  if (!audioClip || !node()) return;
  std::shared_ptr<AudioPlayerCustom> channel;
  if (!pool_UNuse.empty()) {
    channel = pool_UNuse.back();
    pool_UNuse.pop_back();
    channel->sequence.Stop();
  }
  // Covers both an empty pool and a pooled channel whose source has since been destroyed.
  if (!channel || !channel->audioSource) {
    channel = std::make_shared<AudioPlayerCustom>();
    channel->audioSource = CreateAudioSource();
  }
  channel->audioSource->SetClip(audioClip);
  pool_USE.push_back(channel);
  channel->sequence = StartRoutine(ChannelSequence(channel, audioClip->length()));
}

// Holds the channel by shared pointer, so it stays valid when a mute empties pool_USE. A clip of
// 0.5 s occupies its channel for 1.5 s after it starts.
engine::Routine SoundManager::ChannelSequence(std::shared_ptr<AudioPlayerCustom> channel, double clipLength) {
  co_await engine::NextFrame();
  if (engine::AudioSource* s = channel->audioSource.Get()) s->Play();
  // Real time: the mixer plays in real time whatever the game's time scale is.
  co_await engine::SecondsRealtime(clipLength + 1.0);
  if (engine::AudioSource* s = channel->audioSource.Get()) s->SetClip(nullptr);
  auto it = std::find(pool_USE.begin(), pool_USE.end(), channel);
  if (it != pool_USE.end()) pool_USE.erase(it);
  pool_UNuse.push_back(channel);
}

void SoundManager::IsPlaySoundBallStart(float value) {
  if (isMute) return;
  // The value picks the starting point: for a 2 s clip, 1.0 starts at 0 s, 0.75 at 0.5 s and 0.5
  // at 1 s. The clamp thus keeps the start within the first half.
  value = std::clamp(value, 0.5f, 1.0f);
  if (!SoundBallStart) {
    if (start.clips.empty() || !start.clips.front()) return;
    engine::AudioSource* s = CreateAudioSource();
    s->SetClip(start.clips.front());
    SoundBallStart = s;
  }
  engine::AudioSource* s = SoundBallStart.Get();
  if (!s->clip()) return;
  s->Stop();
  s->SetTime((1.0 - value) * s->clip()->length());
  s->Play();
}

// The macro expands to one comparison per slot, so a name must match its field exactly, including
// case.
SoundManager::SoundNew* SoundManager::Slot(std::string_view name) {
#define BLOTBALL_SOUND_SLOT_MATCH(n) \
  if (name == #n) return &n;
  BLOTBALL_SOUND_SLOTS(BLOTBALL_SOUND_SLOT_MATCH)
#undef BLOTBALL_SOUND_SLOT_MATCH
  return nullptr;
}

void SoundManager::LoadSlots(std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".json";
  auto doc = engine::Resources::Get().LoadJson(resourcePath);
  if (!doc) return;  // the loader has logged the missing or malformed file
  if (!doc->is_object()) {
    engine::LogError(file + ": sound slots must be an object of slot name to clip list");
    return;
  }
  for (const auto& [name, clips] : doc->items()) {
    SoundNew* slot = Slot(name);
    if (!slot) {
      engine::LogError(file + ": unknown sound slot '" + name + "'");
      continue;
    }
    if (!clips.is_array()) {
      engine::LogError(file + ": slot '" + name + "' must list clip paths");
      continue;
    }
    // A slot named in the file is replaced as a whole, while a slot the file leaves out keeps its
    // clips.
    slot->clips.clear();
    for (const auto& path : clips) {
      if (!path.is_string()) {
        engine::LogError(file + ": slot '" + name + "' holds a value that is not a clip path");
        continue;
      }
      if (auto clip = engine::AudioClip::Load(path.get<std::string>())) slot->clips.push_back(std::move(clip));
      else engine::LogError(file + ": slot '" + name + "': clip '" + path.get<std::string>() + "' did not load");
    }
  }
// Runs over the full slot list after loading, so slots the file never mentions are reported too.
#define BLOTBALL_SOUND_SLOT_CHECK(n) \
  if (n.clips.empty()) engine::LogWarning(file + ": sound slot '" #n "' has no clip");
  BLOTBALL_SOUND_SLOTS(BLOTBALL_SOUND_SLOT_CHECK)
#undef BLOTBALL_SOUND_SLOT_CHECK
}

void SoundManager::Play(SoundNew SoundManager::*slot) {
  if (SoundManager* s = Instance) s->PlaySound(s->*slot);
}

// The core plays its effects (coins, the steam clock) through this player.
namespace {
// Initialising this constant installs the hook during static initialisation. The hook looks up
// Instance at each call, so it may be installed before a player exists, and calls without one play
// nothing.
[[maybe_unused]] const bool kEffectsLinked = [] {
  game_links::Installed().playEffect = [](std::string_view slot) {
    if (SoundManager* sound = SoundManager::Instance)
      if (SoundManager::SoundNew* effect = sound->Slot(slot)) sound->PlaySound(*effect);
  };
  return true;
}();
}  // namespace
