#pragma once
// A small synthesis kit: oscillators, seeded noise, envelopes, pitch slides, filters and a few
// whole-buffer effects. Everything is deterministic: the same arguments give the same samples.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hop::art::synth {

using Buffer = std::vector<float>;

// Number of samples in `seconds` at `rate` (0 for a non-positive length or rate).
std::size_t samplesFor(double seconds, int rate);
// A silent buffer `seconds` long.
Buffer silence(double seconds, int rate);

namespace detail {

inline constexpr int kSineSize = 4096;

// sin(2 pi x) for |x| <= 1/4 by its Taylor series; exact enough for a float table.
constexpr double quarterSine(double x) {
  const double a = 6.283185307179586 * x;
  double term = a, sum = a;
  for (int k = 1; k < 12; ++k) {
    term *= -a * a / ((2.0 * k) * (2.0 * k + 1.0));
    sum += term;
  }
  return sum;
}

constexpr std::array<float, kSineSize + 1> makeSineTable() {
  std::array<float, kSineSize + 1> t{};
  for (int i = 0; i <= kSineSize; ++i) {
    double x = static_cast<double>(i) / kSineSize;  // [0, 1]
    if (x > 0.5) x -= 1.0;                          // [-0.5, 0.5]
    if (x > 0.25) x = 0.5 - x;                      // fold onto [-0.25, 0.25]
    if (x < -0.25) x = -0.5 - x;
    t[static_cast<std::size_t>(i)] = static_cast<float>(quarterSine(x));
  }
  return t;
}

inline constexpr std::array<float, kSineSize + 1> kSineTable = makeSineTable();

}  // namespace detail

// Sine of a phase given in turns (0..1 is one cycle), from a table built at compile time;
// inline because oscillators call it once a sample.
inline float sineTurns(double phase) {
  double turn = phase - static_cast<double>(static_cast<long long>(phase));
  if (turn < 0) turn += 1.0;
  if (turn >= 1.0) turn = 0.0;  // a tiny negative phase rounds up to exactly 1
  const double p = turn * detail::kSineSize;
  const auto i = static_cast<std::size_t>(p);
  const auto frac = static_cast<float>(p - static_cast<double>(i));
  const float a = detail::kSineTable[i];
  return a + (detail::kSineTable[i + 1] - a) * frac;
}

// White noise in [-1, 1] from a seeded xorshift generator.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  float next();

 private:
  std::uint32_t state_;
};

enum class Wave { sine, triangle, saw, square };

// Phase-accumulating oscillator; saw and square edges are smoothed (polyBLEP) against aliasing.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double pulseWidth = 0.5, double phase = 0.0);
  float step(double turns);  // the next sample, advancing `turns` of a cycle (freq / rate)

 private:
  Wave wave_;
  double pulseWidth_;
  double phase_;
};

// Zero at the start, a linear attack, an optional exponential decay (time constant, 0 = hold)
// and a linear release that reaches zero at the end of the voice.
struct Envelope {
  double attack = 0.004;
  double decay = 0.0;
  double release = 0.02;
};

enum class FilterType { none, lowpass, bandpass, highpass };

struct FilterSpec {
  FilterType type = FilterType::none;
  double cutoff = 1000.0;
  double cutoffEnd = 0.0;  // 0: no sweep; otherwise an exponential sweep over the voice
  double q = 0.707;
};

// Topology-preserving state-variable filter (stable under fast cutoff sweeps).
class Svf {
 public:
  void set(double cutoff, double q, int rate);
  float process(float in, FilterType type) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (type) {
      case FilterType::lowpass:
        return v2;
      case FilterType::bandpass:
        return v1 * k_;  // unity gain at the centre
      case FilterType::highpass:
        return in - k_ * v1 - v2;
      case FilterType::none:
        break;
    }
    return in;
  }

 private:
  float k_ = 1.414f, a1_ = 1, a2_ = 0, a3_ = 0;
  float ic1_ = 0, ic2_ = 0;
};

// Interpolates exponentially from `from` to `to` as `fraction` goes 0..1.
double expSlide(double from, double to, double fraction);

// A pitched voice added into a buffer. Flat fields so that designated initialisers can leave any
// of them out.
struct Tone {
  Wave wave = Wave::sine;
  double at = 0.0;      // start, seconds
  double length = 0.1;  // seconds, release included
  double freq = 440.0;
  double freqEnd = 0.0;   // 0: steady pitch
  double slideTau = 0.0;  // 0: exponential slide over the whole voice; else approach time
  double gain = 0.5;
  double attack = 0.004, decay = 0.0, release = 0.02;  // as in Envelope
  double vibratoHz = 0.0, vibratoSemis = 0.0, vibratoDelay = 0.0;
  double tremoloHz = 0.0, tremoloDepth = 0.0;
  double fmRatio = 0.0, fmIndex = 0.0, fmIndexEnd = -1.0;  // sine phase modulation
  double pulseWidth = 0.5;
  FilterType filter = FilterType::none;  // as in FilterSpec
  double cutoff = 1000.0, cutoffEnd = 0.0, q = 0.707;
};
void addTone(Buffer& out, int rate, const Tone& tone);

// A noise voice added into a buffer.
struct NoiseHit {
  double at = 0.0;
  double length = 0.1;
  double gain = 0.5;
  double attack = 0.004, decay = 0.0, release = 0.02;  // as in Envelope
  FilterType filter = FilterType::none;                // as in FilterSpec
  double cutoff = 1000.0, cutoffEnd = 0.0, q = 0.707;
  double holdHz = 0.0;  // >0: sample-and-hold the noise at this rate for a gritty texture
  std::uint32_t seed = 1;
};
void addNoise(Buffer& out, int rate, const NoiseHit& hit);

// Whole-buffer effects.
void addEcho(Buffer& buf, int rate, double delay, double feedback, double mix);
void addReverb(Buffer& buf, int rate, double roomSize, double mix);
void saturate(Buffer& buf, double drive);
// Leaves samples below `knee` alone and bends larger ones smoothly so none exceeds `ceiling`.
void softLimit(Buffer& buf, double knee, double ceiling);
// Scales the buffer to the given RMS level (silence stays silent).
void scaleToRms(Buffer& buf, double rms);
void removeDc(Buffer& buf, int rate);
void fadeEdges(Buffer& buf, int rate, double fadeIn, double fadeOut);
void scaleToPeak(Buffer& buf, double peak);
float peakOf(const Buffer& buf);
// The usual last step of an effect: no DC, zero at both ends, peak at `peak`.
void finish(Buffer& buf, int rate, double peak);

}  // namespace hop::art::synth
