/*
 * Plays a clip on a channel taken from AudioDevice and remembers that channel together with a play
 * id. The pair shows whether the channel is still this source's, since it can pass to another
 * playback once the sound has ended. Play starts by clearing the previous playback, and wherever
 * Halt and FreeSubChunk both run, Halt goes first because the channel may still be reading the
 * view. The position is worked out from elapsed ticks, not asked of the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Node.h"
#include "engine/core/Sandbox.h"
#include "engine/core/World.h"

namespace engine {

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  Halt();
  FreeSubChunk();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Halt();
  FreeSubChunk();
  clip_ = std::move(clip);
  startTime_ = 0;
}

void AudioSource::Play() {
  Halt();
  FreeSubChunk();
  if (InSandbox() || !clip_ || !clip_->chunk() || !AudioDevice::Open()) return;
  if (node()) world().Service<Audio>();
  const std::size_t offset = clip_->ByteOffsetOf(startTime_);
  const std::size_t total = clip_->byteLength();
  if (offset >= total) return;  // nothing left to play
  Mix_Chunk* chunk = clip_->chunk();
  if (offset > 0) {
    // A view into the clip's samples from the start time on; the clip keeps the memory.
    subChunk_ = Mix_QuickLoad_RAW(chunk->abuf + offset, static_cast<Uint32>(total - offset));
    if (!subChunk_) return;
    chunk = subChunk_;
  }
  const std::uint64_t id = AudioDevice::NextPlayId();
  const int ch = AudioDevice::AcquireChannel(id);
  if (ch < 0) return;
  // A mixer channel keeps the volume of its previous sound, so it is set before playing. Volume
  // 0.5 gives 64 of 128.
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume_, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(ch, chunk, loop_ ? -1 : 0) < 0) {
    AudioDevice::ReleaseChannel(ch, id);
    return;
  }
  channel_ = ch;
  playId_ = id;
  startTicks_ = SDL_GetTicks64();
  // Taken from the byte offset and not from startTime_, so it matches the whole frame where the
  // sound begins. At 44100 Hz with 4 bytes a frame, offset 88200 is 0.5 s.
  playedFrom_ = static_cast<double>(offset) / std::max(1, AudioDevice::format().bytesPerFrame) /
                std::max(1, AudioDevice::format().frequency);
}

void AudioSource::Stop() {
  const bool wasPlaying = isPlaying();
  Halt();
  // Rewinds only a sound that was cut off; a start time set while silent survives Stop.
  if (wasPlaying) startTime_ = 0;
}

bool AudioSource::isPlaying() const {
  return !InSandbox() && playId_ != 0 && AudioDevice::IsPlaying(channel_, playId_);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (!InSandbox() && AudioDevice::Owns(channel_, playId_))
    Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

double AudioSource::time() const {
  if (!isPlaying() || !clip_) return startTime_;
  const double elapsed = static_cast<double>(SDL_GetTicks64() - startTicks_) / 1000.0;
  const double len = clip_->length();
  const double span = len - playedFrom_;
  if (span <= 0) return len;
  // A 3 s clip started at 1 s has a span of 2 s; after 5 s the remainder is 1, so the position is
  // 2 s.
  if (loop_) return playedFrom_ + std::fmod(elapsed, span);
  return std::min(len, playedFrom_ + elapsed);
}

void AudioSource::SetTime(double seconds) {
  const double len = clip_ ? clip_->length() : 0;
  startTime_ = std::clamp(seconds, 0.0, std::max(0.0, len));
  // Play reads startTime_, so the new time must be stored before this restart.
  if (isPlaying()) Play();
}

void AudioSource::OnDisable() { Halt(); }

void AudioSource::OnDestroy() {
  Halt();
  FreeSubChunk();
}

void AudioSource::Halt() {
  if (playId_ != 0 && !InSandbox()) AudioDevice::ReleaseChannel(channel_, playId_);
  channel_ = -1;
  playId_ = 0;
}

void AudioSource::FreeSubChunk() {
  if (subChunk_) {
    Mix_FreeChunk(subChunk_);  // frees the view only, not the clip's samples
    subChunk_ = nullptr;
  }
}

}  // namespace engine
