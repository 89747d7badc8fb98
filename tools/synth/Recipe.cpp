/*
 * Reads a JSON recipe file and turns each clip into a flat list of voices with defaults filled in.
 * LoadRecipes passes each clip to ParseClip, which runs ExpandLayer on its layers; that reads one
 * template voice through ParseVoice and multiplies it by notes, then repeats, then scatter. Bad
 * values throw, and the callers add their place to the message until LoadRecipes returns it as an
 * error string. Seeds are derived from clip to layer to voice, so the same recipe gives the same
 * voices.
 */
#include "Recipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

using nlohmann::json;

// Carries a message about one wrong value. ParseClip puts the layer index in front and LoadRecipes
// the path and clip name, ending in text such as: clip 'hit': layer 0: 'gain' must be a number.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Small deterministic generator for scattering (splitmix64).
struct Rng {
  std::uint64_t s;
  std::uint64_t Next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
  // is at least 0 and below 1.
  double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
};

// An absent key gives def, but a present key of another type, null included, throws. A j that is
// not an object contains no keys and so also gives def.
double Num(const json& j, const char* key, double def) {
  if (!j.contains(key)) return def;
  const json& v = j.at(key);
  if (!v.is_number()) throw RecipeError(std::string("'") + key + "' must be a number");
  return v.get<double>();
}

Wave ParseWave(const std::string& w) {
  if (w == "sine") return Wave::Sine;
  if (w == "square") return Wave::Square;
  if (w == "saw") return Wave::Saw;
  if (w == "triangle") return Wave::Triangle;
  if (w == "noise") return Wave::Noise;
  throw RecipeError("unknown wave '" + w + "' (sine, square, saw, triangle, noise)");
}

FilterType ParseFilter(const std::string& f) {
  if (f == "lowpass") return FilterType::LowPass;
  if (f == "highpass") return FilterType::HighPass;
  if (f == "bandpass") return FilterType::BandPass;
  throw RecipeError("unknown filter '" + f + "' (lowpass, highpass, bandpass)");
}

Curve ParseCurve(const json& j, const char* what) {
  Curve c;
  if (j.is_number()) {
    c.points.push_back({0.0, j.get<double>()});
    return c;
  }
  if (!j.is_array()) throw RecipeError(std::string("'") + what + "' must be a number or [[time, value], ...]");
  for (const json& p : j) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      throw RecipeError(std::string("'") + what + "' points must be [time, value]");
    c.points.push_back({p[0].get<double>(), p[1].get<double>()});
  }
  // Curve::At needs ascending times. Points that share a time keep their written order, so [0.1,
  // 2], [0.1, 3] makes a step: 2 at 0.1, and values that start from 3 just after it.
  std::stable_sort(c.points.begin(), c.points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return c;
}

double ParseFreq(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    if (auto f = NoteFrequency(j.get<std::string>())) return *f;
    throw RecipeError("bad note name '" + j.get<std::string>() + "'");
  }
  throw RecipeError("'freq' must be Hz or a note name");
}

Voice ParseVoice(const json& j) {
  if (!j.is_object()) throw RecipeError("a layer must be an object");
  Voice v;
  v.wave = ParseWave(j.value("wave", std::string("sine")));
  if (j.contains("freq")) v.freq = ParseFreq(j.at("freq"));
  if (j.contains("pitch")) v.pitch = ParseCurve(j.at("pitch"), "pitch");
  v.duty = Num(j, "duty", v.duty);
  v.start = Num(j, "start", v.start);
  v.length = Num(j, "length", v.length);
  v.gain = Num(j, "gain", v.gain);
  v.drive = Num(j, "drive", v.drive);
  if (j.contains("adsr")) {
    const json& e = j.at("adsr");
    if (e.is_array() && e.size() == 4) {
      // The array form has no place for the curve, so the default exponent stays. A non-number
      // here throws a json exception, which ParseClip catches alongside RecipeError.
      v.env = {e[0].get<double>(), e[1].get<double>(), e[2].get<double>(), e[3].get<double>(), v.env.curve};
    } else if (e.is_object()) {
      v.env.attack = Num(e, "a", v.env.attack);
      v.env.decay = Num(e, "d", v.env.decay);
      v.env.sustain = Num(e, "s", v.env.sustain);
      v.env.release = Num(e, "r", v.env.release);
      v.env.curve = Num(e, "curve", v.env.curve);
    } else {
      throw RecipeError("'adsr' must be [a, d, s, r] or {a, d, s, r, curve}");
    }
  }
  if (j.contains("filter")) {
    const json& f = j.at("filter");
    if (!f.is_object() || !f.contains("type") || !f.contains("cutoff"))
      throw RecipeError("'filter' needs 'type' and 'cutoff'");
    v.filter = ParseFilter(f.at("type").get<std::string>());
    v.cutoff = ParseCurve(f.at("cutoff"), "cutoff");
    v.q = Num(f, "q", v.q);
  }
  if (j.contains("fm")) {
    const json& f = j.at("fm");
    v.fmRatio = Num(f, "ratio", 1);
    v.fmIndex = Num(f, "index", 1);
    v.fmIndexEnd = Num(f, "indexEnd", v.fmIndex);
  }
  if (j.contains("vibrato")) {
    v.vibratoRate = Num(j.at("vibrato"), "rate", 5);
    v.vibratoDepth = Num(j.at("vibrato"), "depth", 0.01);
  }
  if (v.length <= 0) throw RecipeError("'length' must be above 0");
  if (v.freq <= 0) throw RecipeError("'freq' must be above 0");
  return v;
}

// A layer with notes, a repeat or a scatter becomes several voices.
void ExpandLayer(const json& j, std::uint64_t seed, std::vector<Voice>& out) {
  Voice base = ParseVoice(j);
  base.seed = seed;
  std::vector<Voice> voices;
  // With notes, the base voice is only a template and is not output itself. Each note replaces its
  // frequency and length, adds to its start and may scale its gain.
  if (j.contains("notes")) {
    int i = 0;
    for (const json& n : j.at("notes")) {
      if (!n.is_array() || n.size() < 3 || !n[1].is_number() || !n[2].is_number())
        throw RecipeError("'notes' entries must be [note, time, length] or [note, time, length, gain]");
      Voice v = base;
      v.freq = ParseFreq(n[0]);
      v.start = base.start + n[1].get<double>();
      v.length = n[2].get<double>();
      if (n.size() > 3) v.gain *= n[3].get<double>();
      v.seed = seed * 131 + static_cast<std::uint64_t>(i++);
      voices.push_back(v);
    }
  } else {
    voices.push_back(base);
  }
  if (j.contains("repeat")) {
    const json& r = j.at("repeat");
    const int count = static_cast<int>(Num(r, "count", 1));
    const double interval = Num(r, "interval", 0.1), growth = Num(r, "growth", 1);
    const double gainStep = Num(r, "gainStep", 1), pitchStep = Num(r, "pitchStep", 1);
    std::vector<Voice> rep;
    for (const Voice& v : voices) {
      // The gap itself grows after each copy: interval 0.1, growth 2 and count 4 place copies 0,
      // 0.1, 0.3 and 0.7 s after the voice's start. Gain and frequency factors compound too, and
      // the first copy differs only in its seed.
      double t = 0, step = interval, g = 1, p = 1;
      for (int i = 0; i < count; ++i) {
        Voice c = v;
        c.start += t;
        c.gain *= g;
        c.freq *= p;
        c.seed = v.seed * 977 + static_cast<std::uint64_t>(i);
        rep.push_back(c);
        t += step;
        step *= growth;
        g *= gainStep;
        p *= pitchStep;
      }
    }
    voices = std::move(rep);
  }
  if (j.contains("scatter")) {
    const json& s = j.at("scatter");
    const int count = static_cast<int>(Num(s, "count", 4));
    const double spread = Num(s, "spread", 0.1), pj = Num(s, "pitchJitter", 0), gj = Num(s, "gainJitter", 0);
    // Seeded from the layer seed alone, so every run scatters alike. Each copy takes four draws in
    // a fixed order (start, pitch, gain, seed); adding or moving one changes what later copies
    // get.
    Rng rng{seed * 7919 + 17};
    std::vector<Voice> sc;
    for (const Voice& v : voices)
      for (int i = 0; i < count; ++i) {
        Voice c = v;
        c.start += spread * rng.Unit();
        // The jitter counts octaves: a pitchJitter of 1 gives factors from 0.5 up to 2, spread
        // evenly in pitch.
        c.freq *= std::pow(2.0, pj * (2 * rng.Unit() - 1));
        c.gain *= 1 - gj * rng.Unit();
        c.seed = rng.Next() | 1;
        sc.push_back(c);
      }
    voices = std::move(sc);
  }
  out.insert(out.end(), voices.begin(), voices.end());
}

Clip ParseClip(const std::string& name, const json& j) {
  if (!j.is_object() || !j.contains("layers") || !j.at("layers").is_array() || j.at("layers").empty())
    throw RecipeError("needs a non-empty 'layers' list");
  Clip c;
  c.name = name;
  c.tail = Num(j, "tail", 0);
  c.peak = std::clamp(Num(j, "peak", c.peak), 0.05, 1.0);
  const auto seed = static_cast<std::uint64_t>(Num(j, "seed", 1));
  if (j.contains("echo")) {
    const json& e = j.at("echo");
    // Feedback stays below 1 so that each echo is quieter than the last. An empty echo object
    // still turns the echo on, through the defaults given here.
    c.echo = {Num(e, "delay", 0.1), std::clamp(Num(e, "feedback", 0.3), 0.0, 0.95), Num(e, "mix", 0.3)};
  }
  int i = 0;
  for (const json& layer : j.at("layers")) {
    try {
      ExpandLayer(layer, seed * 1000003 + static_cast<std::uint64_t>(i), c.voices);
    } catch (const RecipeError& e) {
      throw RecipeError("layer " + std::to_string(i) + ": " + e.what());
    } catch (const json::exception& e) {
      throw RecipeError("layer " + std::to_string(i) + ": " + e.what());
    }
    ++i;
  }
  return c;
}

}  // namespace

double Curve::At(double t) const {
  if (points.empty()) return 1;
  if (t <= points.front().first) return points.front().second;
  if (t >= points.back().first) return points.back().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto& [t1, v1] = points[i];
    if (t > t1) continue;
    const auto& [t0, v0] = points[i - 1];
    const double u = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
    // Chosen per segment from its two end values. Halfway from 400 to 100 this gives 400 *
    // 0.25^0.5 = 200, an equal step in octaves, where the linear form would give 250.
    if (v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, u);
    return v0 + (v1 - v0) * u;
  }
  return points.back().second;
}

double Clip::duration() const {
  double end = 0;
  for (const Voice& v : voices) end = std::max(end, v.start + v.length);
  return end + tail;
}

std::optional<double> NoteFrequency(const std::string& note) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return std::nullopt;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  // Semitones count from C because octave numbers change there. An accidental may leave 0..11
  // without harm: Cb4 gives -1, which lands on B3.
  int semi = kSemis[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++semi;
    ++i;
  } else if (note[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= note.size()) return std::nullopt;
  int octave = 0;
  try {
    std::size_t used = 0;
    octave = std::stoi(note.substr(i), &used);
    if (used != note.size() - i) return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
  // MIDI numbering, with A4 at 69. Bb3 has semi 10, so 4 * 12 + 10 = 58, which is 11 semitones
  // below A4, about 233.1 Hz.
  const int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<Recipes> LoadRecipes(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot open";
    return std::nullopt;
  }
  json root;
  try {
    root = json::parse(in);
  } catch (const json::exception& e) {
    error = path + ": not valid JSON: " + e.what();
    return std::nullopt;
  }
  Recipes r;
  try {
    r.sampleRate = static_cast<int>(Num(root, "sampleRate", 44100));
    if (!root.contains("clips") || !root.at("clips").is_object()) throw RecipeError("needs a 'clips' object");
  } catch (const RecipeError& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
  // The json type keeps object keys sorted, so clips come in name order, not file order. The first
  // bad clip ends the load and the clips already read are dropped.
  for (const auto& [name, clip] : root.at("clips").items()) {
    try {
      r.clips.push_back(ParseClip(name, clip));
    } catch (const std::exception& e) {
      error = path + ": clip '" + name + "': " + e.what();
      return std::nullopt;
    }
  }
  return r;
}

}  // namespace synth
