/*
 * Turns encoded sound bytes into mixer chunks and measures them in the output format. Files,
 * generated samples and resource paths all end up in FromMemory, which opens the device first,
 * because the mixer converts while loading and must know the output format by then. A clip owns
 * its chunk and frees it on destruction, so anything pointing into the samples must go before the
 * last shared pointer does.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace engine {

// Takes ownership of the chunk. The length follows from the converted bytes: 176400 bytes at 4
// bytes per frame and 44100 Hz is 1 second. It stays 0 when no output format is known.
AudioClip::AudioClip(Mix_Chunk* chunk, std::string name) : chunk_(chunk), name_(std::move(name)) {
  const AudioFormat& f = AudioDevice::format();
  if (f.bytesPerFrame > 0 && f.frequency > 0)
    length_ = static_cast<double>(chunk_->alen) / f.bytesPerFrame / f.frequency;
}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::size_t AudioClip::byteLength() const { return chunk_ ? chunk_->alen : 0; }

// At 44100 Hz and 4 bytes per frame, 0.5 seconds is frame 22050, byte 88200. Rounding down to a
// whole frame keeps a sample from being split or the channels from being swapped. The negated test
// also sends NaN to 0.
std::size_t AudioClip::ByteOffsetOf(double seconds) const {
  const AudioFormat& f = AudioDevice::format();
  if (!chunk_ || f.bytesPerFrame <= 0 || !(seconds > 0)) return 0;
  const double frames = std::floor(seconds * f.frequency);
  const std::size_t total = chunk_->alen / f.bytesPerFrame;
  // Compares as doubles before converting, because casting a double too large for size_t is
  // undefined.
  const std::size_t frame = frames >= static_cast<double>(total) ? total : static_cast<std::size_t>(frames);
  return frame * f.bytesPerFrame;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(const void* data, std::size_t size, std::string name) {
  if (!AudioDevice::Open()) {
    LogError("Audio: cannot load clip '" + name + "': no audio output");
    return nullptr;
  }
  if (!data || size == 0) {
    LogError("Audio: clip '" + name + "' is empty");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes the loader close rw, whether or not decoding succeeds.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    LogError("Audio: clip '" + name + "' is not a readable WAV or OGG file: " + SDL_GetError());
    return nullptr;
  }
  return std::shared_ptr<AudioClip>(new AudioClip(chunk, std::move(name)));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& filePath, std::string name) {
  auto bytes = files::ReadBytes(filePath);
  if (!bytes) {
    LogError("Audio: cannot read clip file " + filePath);
    return nullptr;
  }
  return FromMemory(bytes->data(), bytes->size(), name.empty() ? filePath : std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<std::int16_t>& samples, int sampleRate,
                                                  std::string name) {
  const std::vector<std::uint8_t> wav = EncodeWav16(samples, sampleRate);
  return FromMemory(wav.data(), wav.size(), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  static std::atomic<bool> registered{false};
  Resources& r = Resources::Get();
  if (!registered.exchange(true)) RegisterAudioClipLoader(r);
  return r.Load<AudioClip>(path);
}

void RegisterAudioClipLoader(Resources& resources) {
  resources.RegisterLoader<AudioClip>([](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
    auto file = r.FindFile(path, {".wav", ".ogg"});
    if (!file) return nullptr;
    return AudioClip::FromFile(*file, path);
  });
}

std::vector<std::uint8_t> EncodeWav16(const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  // Shifting writes the low byte first on any host, as WAV requires.
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  // Counts the bytes after this field: the 44-byte header less its first 8, plus the samples.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(sampleRate));
  put32(static_cast<std::uint32_t>(sampleRate) * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace engine
