#pragma once
// A sound recipe as read from the recipe file: a clip is a set of layers, each layer one
// voice (oscillator or noise) with its pitch curve, envelope, filter and placement.
// Layers with notes, repeats or scattering are expanded into plain voices on loading.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

// Piecewise curve of (time, value) points; values between points are interpolated on a
// log scale when every value is positive (pitch, cutoff), linearly otherwise.
struct Curve {
  std::vector<std::pair<double, double>> points;
  double At(double t) const;
  bool empty() const { return points.empty(); }
};

struct Envelope {
  double attack = 0.002, decay = 0.05, sustain = 0.6, release = 0.05;
  double curve = 2.0;  // >1 makes decay and release fall faster at first
};

struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440;    // Hz
  Curve pitch;          // multiplier of freq over the voice's time
  double duty = 0.5;    // square
  double start = 0;     // s from clip start
  double length = 0.2;  // s, release included
  double gain = 1;
  Envelope env;
  FilterType filter = FilterType::None;
  Curve cutoff;  // Hz over the voice's time
  double q = 0.707;
  double fmRatio = 0, fmIndex = 0, fmIndexEnd = -1;  // sine FM; index fades to fmIndexEnd
  double vibratoRate = 0, vibratoDepth = 0;          // Hz, fraction of pitch
  double drive = 0;                                  // tanh saturation amount
  double pan = 0;                                    // unused in mono; kept for layering
  std::uint64_t seed = 1;
};

struct Echo {
  double delay = 0, feedback = 0, mix = 0;
};

struct Clip {
  std::string name;
  std::vector<Voice> voices;
  double tail = 0;     // extra seconds after the last voice (echo ring-out)
  double peak = 0.85;  // normalised peak, 0..1 of full scale
  Echo echo;
  double duration() const;
};

struct Recipes {
  int sampleRate = 44100;
  std::vector<Clip> clips;
};

// Reads the recipe file; errors name the clip and the field at fault.
std::optional<Recipes> LoadRecipes(const std::string& path, std::string& error);
// Frequency of a note name such as "C5", "F#4", "Bb3" (A4 = 440 Hz); nothing when malformed.
std::optional<double> NoteFrequency(const std::string& note);

}  // namespace synth
