#pragma once
// A music and ambience player: a looping music playlist, four looping ambience channels
// (low and hard flapping, low and hard wind) cross-faded by one mix value, and a few
// effect channels. Nothing in the game starts it; StartCustom() must run before any other
// operation, which does nothing until then. Content comes from the ambience asset
// (sounds/ambience) unless set before StartCustom.
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ManagerSound : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr const char* kContentResource = "sounds/ambience";

  // Authored content.
  std::vector<Clip> music;
  Clip low_flapping, hard_flaping, low_wind, hard_wind, bonus_live_back, take_cash, move_force;
  std::vector<Clip> bodyfell;

  float _volumeSound = 1.0f;
  float volume_wind_flapping = 1.0f;
  float music_koef = 0.3f;
  float mix_wind_flapping = 0.0f;

  std::vector<engine::Ref<engine::AudioSource>> list_take_cash;

  // Reads content from an asset {"music": [...], "low_flapping": "sounds/x", ...}.
  void LoadContent(std::string_view resourcePath = kContentResource);

  void StartCustom();
  void Init();
  bool isStarted() const { return started_; }

  void IsPlayMusic(bool play);
  void MusicVolume(float volume);
  float PitchMusic() const;
  void PitchMusic(float pitch);

  float MixWindFlapping() const { return mix_wind_flapping; }
  void MixWindFlapping(float mix);
  float VolumeWindFlapping() const { return volume_wind_flapping; }
  void VolumeWindFlapping(float volume);
  void IsPlaySoundWindFlapping(bool play);

  void IsPlaySoundCrash(bool play);
  void IsPlaySoundBonusLiveBack(bool play);
  void IsPlaySoundBonusForceMove(bool play);
  void IsPlaySoundTakeCash(bool play);

  float VolumeSound() const { return _volumeSound; }
  void VolumeSound(float volume);

  // The sources made by StartCustom (null before).
  engine::AudioSource* musicSource() const { return sourceMusic_.Get(); }
  engine::AudioSource* ambienceSource(int i) const;  // 0 low flapping, 1 hard flapping, 2 low wind, 3 hard wind
  int index_music() const { return indexMusic_; }

 private:
  engine::AudioSource* NewSource(const Clip& clip, bool loop);
  void ApplyAmbienceVolumes();
  engine::Routine NextTrackAfter(double seconds);
  engine::Routine DestroyAfter(engine::Ref<engine::AudioSource> source, double seconds);

  bool started_ = false;
  int indexMusic_ = 0;
  engine::RoutineHandle musicSchedule_;
  engine::Ref<engine::AudioSource> sourceMusic_;
  engine::Ref<engine::AudioSource> ambience_[4];
  engine::Ref<engine::AudioSource> sourceCrash_, sourceBonusLiveBack_, sourceTakeCash_, sourceForceMove_;
  std::mt19937 random_{7u};
};
