#pragma once
// Turns a clip recipe into 16-bit mono samples: every voice is rendered and mixed, the
// echo applied, the mix normalised to the clip's peak and its ends faded against clicks.
#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace synth {

std::vector<float> RenderVoice(const Voice& v, int sampleRate);
std::vector<std::int16_t> RenderClip(const Clip& clip, int sampleRate);

}  // namespace synth
