#pragma once
// A component that plays one audio clip on a mixer channel of its own: play, stop, ask
// whether it still sounds, start part-way into the clip, set the volume and looping.
// It does not play on creation; disabling or destroying it stops it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Plays the clip from time(); a source already playing starts again.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Mixer channel of the current playback, -1 when none.
  int channel() const { return isPlaying() ? channel_ : -1; }

  // 0..1, applied at once while playing.
  float volume() const { return volume_; }
  void SetVolume(float v);
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  // Kept for callers that read it back; the mixer plays at the clip's own pitch.
  float pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = p; }

  // Playback position in seconds: while playing, where the sound is now; otherwise the
  // moment the next Play starts from. A looping source with a start time loops the part
  // from that time to the end.
  double time() const;
  // Moves the position; a playing source continues from there.
  void SetTime(double seconds);

  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Halt();
  void FreeSubChunk();

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  double startTime_ = 0;
  int channel_ = -1;
  std::uint64_t playId_ = 0;
  std::uint64_t startTicks_ = 0;   // SDL ticks (ms) when playback began
  double playedFrom_ = 0;          // clip time at which the current playback began
  Mix_Chunk* subChunk_ = nullptr;  // view into the clip from a start time on
};

}  // namespace engine
