#pragma once
// The process-wide sound output: opens SDL_mixer once (falling back to SDL's silent
// "dummy" driver when no sound device can be opened), and hands out mixer channels to
// the audio sources that play on them. The channel count grows whenever every channel
// is busy, so overlapping sounds never steal each other's channel.
#include <cstdint>
#include <string>

namespace engine {

struct AudioFormat {
  int frequency = 0;
  std::uint16_t sdlFormat = 0;
  int channels = 0;
  int bytesPerFrame = 0;  // bytes of one sample frame over all channels
};

class AudioDevice {
 public:
  // Opens the mixer (idempotent). False only when even the dummy driver fails.
  static bool Open();
  static bool IsOpen();
  // Halts every channel and closes the mixer.
  static void Close();
  static const AudioFormat& format();
  // Name of the SDL audio driver in use ("dummy" after the fallback), or empty.
  static std::string driverName();

  // A channel for a new playback identified by playId (> 0): a channel nobody owns or
  // whose sound has ended; grows the mixer when there is none. -1 when closed.
  static int AcquireChannel(std::uint64_t playId);
  // Halts the channel when playId still owns it, and frees it.
  static void ReleaseChannel(int channel, std::uint64_t playId);
  static bool Owns(int channel, std::uint64_t playId);
  // Owned and still sounding.
  static bool IsPlaying(int channel, std::uint64_t playId);
  static int channelCount();
  // A fresh id for one playback.
  static std::uint64_t NextPlayId();
};

}  // namespace engine
