#pragma once
// Writes 16-bit PCM mono WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace synth
