#pragma once
// A decoded sound (WAV or OGG) held in the mixer's output format, ready to play on any
// channel. Clips load by resource path ("sounds/pop" finds sounds/pop.wav or .ogg) and
// are shared: every source playing the same path plays the same decoded samples.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace engine {

class Resources;

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes WAV or OGG data; null with one log line naming the clip when it cannot.
  static std::shared_ptr<AudioClip> FromMemory(const void* data, std::size_t size, std::string name);
  // name defaults to the file path.
  static std::shared_ptr<AudioClip> FromFile(const std::string& filePath, std::string name = {});
  // Mono 16-bit samples at a sample rate (generated sounds, tests).
  static std::shared_ptr<AudioClip> FromSamples(const std::vector<std::int16_t>& samples, int sampleRate,
                                                std::string name);
  // Through the resource cache; registers the clip loader on first use.
  static std::shared_ptr<AudioClip> Load(std::string_view path);

  const std::string& name() const { return name_; }
  // Length in seconds.
  double length() const { return length_; }
  std::size_t byteLength() const;
  // Byte offset of a moment of the clip, on a whole sample frame, clamped to the clip.
  std::size_t ByteOffsetOf(double seconds) const;
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  AudioClip(Mix_Chunk* chunk, std::string name);
  Mix_Chunk* chunk_;
  std::string name_;
  double length_ = 0;
};

// Lets Resources load engine::AudioClip by path (.wav, then .ogg).
void RegisterAudioClipLoader(Resources& resources);

// A complete 16-bit PCM WAV file image of mono samples.
std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace engine
