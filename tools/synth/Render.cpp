/*
 * Synthesises clips sample by sample. RenderVoice runs each voice through oscillator, filter,
 * saturation and envelope, with time counted from the voice's own start. RenderClip adds the
 * voices at their offsets into a double buffer, then applies echo, offset removal, scaling and
 * fades in that order, and converts to 16 bits last. Oscillator phase, noise and filter state are
 * local to one RenderVoice call, so voices do not affect each other.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limiting correction at the jump of a saw or square (poly-BLEP).
double PolyBlep(double t, double dt) {
  // t is the phase in 0..1 and dt its step per sample, so only samples within one step of the wrap
  // change. The result climbs to 1 just before the wrap and restarts at -1 just after it;
  // subtracted from a saw, both sides of the jump meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Xorshift generator. The state must not be 0, since shifts and xors would then keep it at 0 for
// good.
struct Noise {
  std::uint64_t s;
  double Next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<double>(s >> 11) / 4503599627370496.0 - 1.0;  // -1..1
  }
};

// Envelope level at time t of a voice of the given length (release included).
double EnvelopeAt(const Envelope& e, double t, double length) {
  const double gateEnd = std::max(0.0, length - e.release);
  auto held = [&](double u) {
    if (u < e.attack) return e.attack > 0 ? u / e.attack : 1.0;
    u -= e.attack;
    if (u < e.decay) return e.sustain + (1 - e.sustain) * std::pow(1 - u / e.decay, e.curve);
    return e.sustain;
  };
  if (t < gateEnd) return held(t);
  // Release starts from the level reached, not from sustain, which avoids a jump. With attack 0.1,
  // length 0.1 and release 0.05, the gate ends at 0.05 and the fall begins at 0.5.
  const double level = held(gateEnd);
  const double r = t - gateEnd;
  if (e.release <= 0 || r >= e.release) return 0;
  return level * std::pow(1 - r / e.release, e.curve);
}

// Topology-preserving state-variable filter.
struct Svf {
  double ic1 = 0, ic2 = 0;
  double Process(double x, double cutoff, double q, FilterType type, int sr) {
    // tan() below grows without bound towards half the sample rate, so the cutoff is held under
    // it.
    const double fc = std::clamp(cutoff, 10.0, sr * 0.45);
    const double g = std::tan(3.141592653589793 * fc / sr);
    const double k = 1 / std::max(0.05, q);
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::LowPass: return v2;
      case FilterType::BandPass: return v1;
      case FilterType::HighPass: return x - k * v1 - v2;
      case FilterType::None: break;
    }
    return x;
  }
};

}  // namespace

std::vector<float> RenderVoice(const Voice& v, int sr) {
  const std::size_t n = static_cast<std::size_t>(std::ceil(v.length * sr));
  std::vector<float> out(n);
  // The multiplier is odd, so a non-zero seed cannot wrap to 0 here; a zero seed gets a fixed
  // state instead.
  Noise noise{v.seed ? v.seed * 2654435761ull : 88172645463325252ull};
  Svf filter;
  double phase = 0, modPhase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / sr;
    double f = v.freq * (v.pitch.empty() ? 1 : v.pitch.At(t));
    if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
    const double dt = std::min(0.5, f / sr);
    double s = 0;
    switch (v.wave) {
      case Wave::Sine: {
        double pm = 0;
        if (v.fmIndex != 0 || v.fmIndexEnd > 0) {
          const double idx = v.fmIndex + (v.fmIndexEnd - v.fmIndex) * (t / v.length);
          pm = idx * std::sin(kTwoPi * modPhase);
          modPhase += f * v.fmRatio / sr;
          modPhase -= std::floor(modPhase);
        }
        s = std::sin(kTwoPi * phase + pm);
        break;
      }
      case Wave::Square: {
        s = phase < v.duty ? 1 : -1;
        s += PolyBlep(phase, dt);
        s -= PolyBlep(std::fmod(phase + 1 - v.duty, 1.0), dt);
        break;
      }
      case Wave::Saw: s = 2 * phase - 1 - PolyBlep(phase, dt); break;
      case Wave::Triangle: s = 4 * std::abs(phase - 0.5) - 1; break;
      case Wave::Noise: s = noise.Next(); break;
    }
    // Phase is summed rather than computed from t, so a changing pitch bends the wave without
    // breaks.
    phase += dt;
    phase -= std::floor(phase);
    if (v.filter != FilterType::None) s = filter.Process(s, v.cutoff.At(t), v.q, v.filter, sr);
    // Dividing by tanh(1 + drive) keeps an input of 1 at 1 while raising quieter ones: with drive
    // 1, 0.5 becomes about 0.79.
    if (v.drive > 0) s = std::tanh(s * (1 + v.drive)) / std::tanh(1 + v.drive);
    out[i] = static_cast<float>(s * v.gain * EnvelopeAt(v.env, t, v.length));
  }
  return out;
}

std::vector<std::int16_t> RenderClip(const Clip& clip, int sr) {
  const std::size_t n = static_cast<std::size_t>(std::ceil(clip.duration() * sr));
  std::vector<double> mix(n, 0.0);
  for (const Voice& v : clip.voices) {
    const std::vector<float> voice = RenderVoice(v, sr);
    const std::size_t at = static_cast<std::size_t>(std::llround(std::max(0.0, v.start) * sr));
    for (std::size_t i = 0; i < voice.size() && at + i < n; ++i) mix[at + i] += voice[i];
  }
  if (clip.echo.delay > 0 && clip.echo.mix > 0) {
    const std::size_t d = std::max<std::size_t>(1, static_cast<std::size_t>(clip.echo.delay * sr));
    std::vector<double> wet(n, 0.0);
    // Reading wet back makes each repeat feed the next. The division by feedback below undoes its
    // first factor, so feedback 0.5 and mix 0.3 give repeats at 0.3, 0.15 and 0.075.
    for (std::size_t i = d; i < n; ++i) wet[i] = (mix[i - d] + wet[i - d]) * clip.echo.feedback;
    for (std::size_t i = 0; i < n; ++i) mix[i] += wet[i] * clip.echo.mix / std::max(0.05, clip.echo.feedback);
  }
  // Remove any offset, then normalise to the clip's peak.
  double mean = 0;
  for (double s : mix) mean += s;
  mean = n ? mean / n : 0;
  double peak = 0;
  for (double& s : mix) {
    s -= mean;
    peak = std::max(peak, std::abs(s));
  }
  const double scale = peak > 1e-9 ? clip.peak / peak : 0;
  // The quarter limit keeps the two fades from overlapping in short clips. Under four samples both
  // are 0, and the conditions below then skip the divisions.
  const std::size_t fadeIn = std::min<std::size_t>(n / 4, sr / 2000 + 1);  // ~0.5 ms
  const std::size_t fadeOut = std::min<std::size_t>(n / 4, sr / 200 + 1);  // ~5 ms
  std::vector<std::int16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double g = scale;
    if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
    if (i + fadeOut > n) g *= static_cast<double>(n - i) / fadeOut;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * g, -1.0, 1.0) * 32767));
  }
  return out;
}

}  // namespace synth
