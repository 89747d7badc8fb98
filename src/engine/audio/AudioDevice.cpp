/*
 * Keeps one mutex-guarded record of the mixer and of which playback holds each channel. A source
 * takes an id from NextPlayId, claims a channel with it, and presents the same pair to later
 * calls. When a channel is handed on, the stored id changes, so the earlier holder's calls stop
 * matching and cannot touch the new sound. Open must succeed before channels can be claimed, and
 * Close forgets the owners.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kInitialMixerChannels = 16;

struct DeviceState {
  // Recursive because IsPlaying calls Owns while it already holds the lock.
  std::recursive_mutex mutex;
  bool open = false;
  bool atexitSet = false;
  AudioFormat format;
  std::vector<std::uint64_t> owners;  // per mixer channel: play id, 0 when free
  std::uint64_t lastPlayId = 0;
};

// Built on first use, and so before Open registers its exit handler. Exit undoes the two in
// reverse order, so Close still finds a live state.
DeviceState& State() {
  static DeviceState s;
  return s;
}

bool TryOpenMixer() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
  return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkSize) == 0;
}

int BytesPerSample(std::uint16_t fmt) { return SDL_AUDIO_BITSIZE(fmt) / 8; }

}  // namespace

bool AudioDevice::Open() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.open) return true;
  Mix_Init(MIX_INIT_OGG);
  if (!TryOpenMixer()) {
    LogWarning(std::string("Audio: no sound device (") + SDL_GetError() + "), using the silent driver");
    // SDL keeps the failed driver; start the audio subsystem again on "dummy".
    if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_AudioQuit();
    // The override beats an SDL_AUDIODRIVER naming a driver that does not work here.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (!TryOpenMixer()) {
      LogError(std::string("Audio: the silent driver failed too: ") + SDL_GetError());
      return false;
    }
  }
  int freq = 0, chans = 0;
  Uint16 fmt = 0;
  Mix_QuerySpec(&freq, &fmt, &chans);
  // Takes what the mixer reports rather than the constants asked for. 16-bit stereo gives 16 / 8 *
  // 2 = 4 bytes per frame.
  s.format = {freq, fmt, chans, BytesPerSample(fmt) * chans};
  Mix_AllocateChannels(kInitialMixerChannels);
  s.owners.assign(kInitialMixerChannels, 0);
  s.open = true;
  if (!s.atexitSet) {
    s.atexitSet = true;
    std::atexit([] { AudioDevice::Close(); });
  }
  return true;
}

bool AudioDevice::IsOpen() {
  std::lock_guard lock(State().mutex);
  return State().open;
}

void AudioDevice::Close() {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  s.owners.clear();
  s.open = false;
}

const AudioFormat& AudioDevice::format() { return State().format; }

std::string AudioDevice::driverName() {
  const char* d = SDL_GetCurrentAudioDriver();
  return d ? d : "";
}

int AudioDevice::AcquireChannel(std::uint64_t playId) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.open || playId == 0) return -1;
  const int n = static_cast<int>(s.owners.size());
  for (int c = 0; c < n; ++c) {
    // A finished sound leaves its owner id behind, so a silent channel counts as free too.
    // Overwriting the id makes the old playback's stale.
    if (s.owners[c] == 0 || !Mix_Playing(c)) {
      Mix_HaltChannel(c);
      s.owners[c] = playId;
      return c;
    }
  }
  // With 16 channels busy this asks for 32, and channel 16, the first new one, goes to the caller.
  const int grown = Mix_AllocateChannels(n * 2);
  s.owners.resize(static_cast<std::size_t>(grown), 0);
  if (grown <= n) return -1;
  s.owners[n] = playId;
  return n;
}

void AudioDevice::ReleaseChannel(int channel, std::uint64_t playId) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.open || channel < 0 || channel >= static_cast<int>(s.owners.size())) return;
  // A mismatched id means the channel now belongs to another playback, which must keep sounding.
  if (s.owners[channel] != playId) return;
  Mix_HaltChannel(channel);
  s.owners[channel] = 0;
}

bool AudioDevice::Owns(int channel, std::uint64_t playId) {
  DeviceState& s = State();
  std::lock_guard lock(s.mutex);
  return s.open && channel >= 0 && channel < static_cast<int>(s.owners.size()) && playId != 0 &&
         s.owners[channel] == playId;
}

bool AudioDevice::IsPlaying(int channel, std::uint64_t playId) {
  std::lock_guard lock(State().mutex);
  return Owns(channel, playId) && Mix_Playing(channel) != 0;
}

int AudioDevice::channelCount() {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(State().owners.size());
}

std::uint64_t AudioDevice::NextPlayId() {
  std::lock_guard lock(State().mutex);
  // Increments first, so ids start at 1 and 0 stays free to mean no owner.
  return ++State().lastPlayId;
}

}  // namespace engine
