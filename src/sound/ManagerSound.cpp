/*
 * Plays a music playlist, four looping ambience channels and a few effects through audio sources
 * that StartCustom adds to this component's node. StartCustom has to come first: it loads the
 * clips from the JSON asset when none were set, makes the sources and raises started_, which the
 * play calls test before acting. Music moves on through a real-time routine that calls
 * IsPlayMusic(true) again once the current track's remaining length has passed. Ambience loudness
 * is recomputed from one volume and one mix value when either of them is set.
 */
#include "sound/ManagerSound.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/SettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// A document that cannot be loaded leaves the current clips alone. Once it is loaded every clip
// field is overwritten, so an absent key clears what was set before.
void ManagerSound::LoadContent(std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".json";
  auto doc = settings_file::LoadObject(resourcePath, "ambience content");
  if (!doc) return;
  auto one = [&](const char* key) -> Clip {
    auto it = doc->find(key);
    if (it == doc->end()) return nullptr;
    if (!it->is_string()) {
      engine::LogError(file + ": '" + key + "' must be a clip path");
      return nullptr;
    }
    auto clip = engine::AudioClip::Load(it->get<std::string>());
    if (!clip) engine::LogError(file + ": '" + key + "': clip '" + it->get<std::string>() + "' did not load");
    return clip;
  };
  // Entries that are not strings or do not load are left out, so the lists built here hold no null
  // clips and may be shorter than the authored arrays.
  auto list = [&](const char* key) {
    std::vector<Clip> out;
    auto it = doc->find(key);
    if (it == doc->end()) return out;
    if (!it->is_array()) {
      engine::LogError(file + ": '" + key + "' must list clip paths");
      return out;
    }
    for (const auto& p : *it)
      if (p.is_string())
        if (auto clip = engine::AudioClip::Load(p.get<std::string>())) out.push_back(std::move(clip));
    return out;
  };
  music = list("music");
  bodyfell = list("bodyfell");
  low_flapping = one("low_flapping");
  hard_flaping = one("hard_flaping");
  low_wind = one("low_wind");
  hard_wind = one("hard_wind");
  bonus_live_back = one("bonus_live_back");
  take_cash = one("take_cash");
  move_force = one("move_force");
}

engine::AudioSource* ManagerSound::NewSource(const Clip& clip, bool loop) {
  auto* s = node()->AddComponent<engine::AudioSource>();
  s->SetClip(clip);
  s->SetLoop(loop);
  return s;
}

void ManagerSound::StartCustom() {
  // A second run would add another full set of sources to the node.
  if (started_) return;
  started_ = true;
  const bool noContent = music.empty() && bodyfell.empty() && !low_flapping && !hard_flaping && !low_wind &&
                         !hard_wind && !bonus_live_back && !take_cash && !move_force;
  // Even one clip set beforehand counts as content and keeps the asset from being read.
  if (noContent) LoadContent();
  // Three tracks give a start index from 0 to 2. The empty case is split off because a
  // distribution from 0 to -1 has invalid bounds.
  indexMusic_ = music.empty() ? 0 : std::uniform_int_distribution<int>(0, static_cast<int>(music.size()) - 1)(random_);
  sourceMusic_ = NewSource(nullptr, false);
  // Even indexes hold the low channels and odd ones the hard channels; ApplyAmbienceVolumes relies
  // on this order.
  ambience_[0] = NewSource(low_flapping, true);
  ambience_[1] = NewSource(hard_flaping, true);
  ambience_[2] = NewSource(low_wind, true);
  ambience_[3] = NewSource(hard_wind, true);
  sourceCrash_ = NewSource(bodyfell.empty() ? nullptr : bodyfell.front(), false);
  sourceBonusLiveBack_ = NewSource(bonus_live_back, false);
  sourceTakeCash_ = NewSource(take_cash, false);
  sourceForceMove_ = NewSource(move_force, false);
  mix_wind_flapping = 0;
  ApplyAmbienceVolumes();
}

void ManagerSound::Init() {
  if (!started_) return;
  mix_wind_flapping = 0;
  ApplyAmbienceVolumes();
}

engine::AudioSource* ManagerSound::ambienceSource(int i) const {
  return i >= 0 && i < 4 ? ambience_[i].Get() : nullptr;
}

void ManagerSound::IsPlayMusic(bool play) {
  engine::AudioSource* s = sourceMusic_.Get();
  if (!started_ || !s) return;
  if (play) {
    s->Stop();
    if (music.empty()) return;
    // The playlist is a public field and may have shrunk since the index was worked out.
    indexMusic_ = std::clamp(indexMusic_, 0, static_cast<int>(music.size()) - 1);
    s->SetClip(music[indexMusic_]);
    s->Play();
    // Advanced as soon as the track starts, so index_music() gives the next track: with three
    // tracks, playing number 2 leaves 0 here.
    indexMusic_ = (indexMusic_ + 1) % static_cast<int>(music.size());
    // Drops the timer of the previous track, which would otherwise fire during this one and cut it
    // short.
    musicSchedule_.Stop();
    const double left = s->clip() ? s->clip()->length() - s->time() : 0;
    musicSchedule_ = StartRoutine(NextTrackAfter(std::max(0.0, left)));
  } else if (s->isPlaying()) {
    musicSchedule_.Stop();
    s->Stop();
  }
}

engine::Routine ManagerSound::NextTrackAfter(double seconds) {
  co_await engine::SecondsRealtime(seconds);
  IsPlayMusic(true);
}

// music_koef sets the ceiling for music: with its default of 0.3, a volume of 0.5 reaches the
// source as 0.15.
void ManagerSound::MusicVolume(float volume) {
  if (engine::AudioSource* s = sourceMusic_.Get()) s->SetVolume(music_koef * Clamp01(volume));
}

float ManagerSound::PitchMusic() const {
  engine::AudioSource* s = sourceMusic_.Get();
  return s ? s->pitch() : 1.0f;
}

void ManagerSound::PitchMusic(float pitch) {
  if (engine::AudioSource* s = sourceMusic_.Get()) s->SetPitch(pitch);
}

// Shares one volume between the low and hard channels: volume 0.8 with mix 0.25 gives 0.6 to the
// low ones and 0.2 to the hard ones. The products are clamped because neither stored value is
// limited to 0..1.
void ManagerSound::ApplyAmbienceVolumes() {
  const float low = Clamp01(volume_wind_flapping * (1 - mix_wind_flapping));
  const float hard = Clamp01(volume_wind_flapping * mix_wind_flapping);
  for (int i = 0; i < 4; ++i)
    if (engine::AudioSource* s = ambience_[i].Get()) s->SetVolume(i % 2 == 0 ? low : hard);
}

void ManagerSound::MixWindFlapping(float mix) {
  mix_wind_flapping = mix;
  if (started_) ApplyAmbienceVolumes();
}

void ManagerSound::VolumeWindFlapping(float volume) {
  volume_wind_flapping = volume;
  if (started_) ApplyAmbienceVolumes();
}

void ManagerSound::IsPlaySoundWindFlapping(bool play) {
  if (!started_) return;
  for (auto& a : ambience_)
    if (engine::AudioSource* s = a.Get()) {
      if (play) s->Play();
      else s->Stop();
    }
}

void ManagerSound::IsPlaySoundCrash(bool play) {
  engine::AudioSource* s = sourceCrash_.Get();
  if (!started_ || !s) return;
  if (!play) return s->Stop();
  // A crash that is still sounding runs on instead of being restarted by a new hit.
  if (s->isPlaying() || bodyfell.empty()) return;
  s->SetClip(bodyfell.front());
  s->Play();
}

void ManagerSound::IsPlaySoundBonusLiveBack(bool play) {
  engine::AudioSource* s = sourceBonusLiveBack_.Get();
  if (!started_ || !s) return;
  // Stopping and rewinding makes each request start from the beginning, unlike the force-move
  // sound, which is left running if it already plays.
  s->Stop();
  if (play) {
    s->SetTime(0);
    s->Play();
  }
}

void ManagerSound::IsPlaySoundBonusForceMove(bool play) {
  engine::AudioSource* s = sourceForceMove_.Get();
  if (!started_ || !s) return;
  if (!play) s->Stop();
  else if (!s->isPlaying()) s->Play();
}

void ManagerSound::IsPlaySoundTakeCash(bool play) {
  if (!started_) return;
  if (!play) {
    for (auto& ref : list_take_cash)
      if (engine::AudioSource* s = ref.Get()) {
        s->Stop();
        s->Destroy();
      }
    list_take_cash.clear();
    return;
  }
  if (!take_cash) return;
  // Each take-cash sound gets its own source so they may overlap.
  std::erase_if(list_take_cash, [](const engine::Ref<engine::AudioSource>& r) { return !r; });
  engine::AudioSource* s = NewSource(take_cash, false);
  engine::AudioSource* base = sourceTakeCash_.Get();
  // The shared take-cash source never plays here; it serves as the holder of the current effect
  // volume for the sources made per sound.
  s->SetVolume(base ? base->volume() : Clamp01(_volumeSound));
  s->Play();
  list_take_cash.emplace_back(s);
  // The routine keeps a Ref, so a source already destroyed by IsPlaySoundTakeCash(false) is simply
  // skipped when the time is up.
  StartRoutine(DestroyAfter(s, take_cash->length()));
}

engine::Routine ManagerSound::DestroyAfter(engine::Ref<engine::AudioSource> source, double seconds) {
  co_await engine::SecondsRealtime(seconds);
  if (engine::AudioSource* s = source.Get()) s->Destroy();
}

void ManagerSound::VolumeSound(float volume) {
  // The raw value is kept for the getter, while the sources receive the clamped one.
  _volumeSound = volume;
  const float v = Clamp01(volume);
  for (auto* ref : {&sourceCrash_, &sourceBonusLiveBack_, &sourceTakeCash_, &sourceForceMove_})
    if (engine::AudioSource* s = ref->Get()) s->SetVolume(v);
  for (auto& ref : list_take_cash)
    if (engine::AudioSource* s = ref.Get()) s->SetVolume(v);
  if (started_) ApplyAmbienceVolumes();
}
