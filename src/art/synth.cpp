#include "art/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hop::art::synth {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kSineSize = 4096;

const std::array<float, kSineSize + 1>& sineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = static_cast<float>(std::sin(kTau * i / kSineSize));
    return t;
  }();
  return table;
}

// Subtracted at a waveform's jump so the edge is not a full-band step.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Walks an Envelope one sample at a time without calling exp per sample.
class EnvelopeWalker {
 public:
  EnvelopeWalker(const Envelope& env, std::size_t length, int rate)
      : attack_(std::max(1.0, env.attack * rate)),
        release_(std::max(1.0, env.release * rate)),
        decayFactor_(env.decay > 0 ? std::exp(-1.0 / (env.decay * rate)) : 1.0),
        length_(length) {}

  double at(std::size_t i) {
    const double a = std::min(1.0, static_cast<double>(i) / attack_);
    const double r = std::min(1.0, static_cast<double>(length_ - 1 - i) / release_);
    if (static_cast<double>(i) >= attack_) level_ *= decayFactor_;
    return a * r * level_;
  }

 private:
  double attack_, release_, decayFactor_;
  std::size_t length_;
  double level_ = 1.0;
};

// Walks a filter sweep, refreshing the coefficients every few samples.
class FilterWalker {
 public:
  FilterWalker(const FilterSpec& spec, std::size_t length, int rate)
      : spec_(spec), length_(std::max<std::size_t>(1, length)), rate_(rate) {
    svf_.set(spec.cutoff, spec.q, rate);
  }

  float process(float x, std::size_t i) {
    if (spec_.type == FilterType::none) return x;
    if (spec_.cutoffEnd > 0 && i % 16 == 0) {
      const double f = static_cast<double>(i) / static_cast<double>(length_);
      svf_.set(expSlide(spec_.cutoff, spec_.cutoffEnd, f), spec_.q, rate_);
    }
    return svf_.process(x, spec_.type);
  }

 private:
  FilterSpec spec_;
  std::size_t length_;
  int rate_;
  Svf svf_;
};

// Where a voice lands in `out`: first sample and count, cut at the buffer's end.
bool placeVoice(const Buffer& out, int rate, double at, double length, std::size_t& start,
                std::size_t& count, std::size_t& fullLength) {
  if (at < 0) return false;
  start = static_cast<std::size_t>(std::lround(at * rate));
  fullLength = samplesFor(length, rate);
  if (start >= out.size() || fullLength < 2) return false;
  count = std::min(fullLength, out.size() - start);
  return true;
}

}  // namespace

std::size_t samplesFor(double seconds, int rate) {
  if (!(seconds > 0) || rate <= 0) return 0;
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

Buffer silence(double seconds, int rate) {
  return Buffer(samplesFor(seconds, rate), 0.0f);
}

float sineTurns(double phase) {
  const double p = (phase - std::floor(phase)) * kSineSize;
  const auto i = static_cast<int>(p);
  const auto frac = static_cast<float>(p - i);
  const auto& t = sineTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

Oscillator::Oscillator(Wave wave, double pulseWidth, double phase)
    : wave_(wave), pulseWidth_(std::clamp(pulseWidth, 0.05, 0.95)), phase_(phase) {}

float Oscillator::next(double freq, int rate) {
  const double dt = std::clamp(freq / rate, 0.0, 0.45);
  const double t = phase_;
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  switch (wave_) {
    case Wave::sine:
      return sineTurns(t);
    case Wave::triangle:
      return static_cast<float>(4.0 * std::abs(t - 0.5) - 1.0);
    case Wave::saw:
      return static_cast<float>(2.0 * t - 1.0 - polyBlep(t, dt));
    case Wave::square: {
      double s = t < pulseWidth_ ? 1.0 : -1.0;
      s += polyBlep(t, dt);
      double t2 = t + 1.0 - pulseWidth_;
      t2 -= std::floor(t2);
      s -= polyBlep(t2, dt);
      return static_cast<float>(s);
    }
  }
  return 0.0f;
}

void Svf::set(double cutoff, double q, int rate) {
  const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
  const double g = std::tan(std::numbers::pi * fc / rate);
  const double k = 1.0 / std::max(0.1, q);
  g_ = static_cast<float>(g);
  k_ = static_cast<float>(k);
  a1_ = static_cast<float>(1.0 / (1.0 + g * (g + k)));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

float Svf::process(float in, FilterType type) {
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

double expSlide(double from, double to, double fraction) {
  if (from <= 0 || to <= 0) return from + (to - from) * fraction;
  return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

void addTone(Buffer& out, int rate, const Tone& tone) {
  std::size_t start = 0, count = 0, n = 0;
  if (!placeVoice(out, rate, tone.at, tone.length, start, count, n)) return;
  EnvelopeWalker env({tone.attack, tone.decay, tone.release}, n, rate);
  FilterWalker filter({tone.filter, tone.cutoff, tone.cutoffEnd, tone.q}, n, rate);
  Oscillator osc(tone.wave, tone.pulseWidth);
  const double end = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
  const double ratio = std::pow(end / tone.freq, 1.0 / static_cast<double>(n));
  const double approach = tone.slideTau > 0 ? std::exp(-1.0 / (tone.slideTau * rate)) : 0.0;
  const double vibDepth = tone.vibratoSemis * std::numbers::ln2 / 12.0;
  const double vibRamp = std::max(1.0, (tone.vibratoDelay + 0.05) * rate);
  const double fmEnd = tone.fmIndexEnd >= 0 ? tone.fmIndexEnd : tone.fmIndex;
  double freq = tone.freq, gap = tone.freq - end, phase = 0, fmPhase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double f = tone.slideTau > 0 ? end + gap : freq;
    if (vibDepth != 0) {
      const double depth =
          vibDepth * std::clamp((i - tone.vibratoDelay * rate) / vibRamp, 0.0, 1.0);
      f *= 1.0 + depth * sineTurns(tone.vibratoHz * t);
    }
    float s;
    if (tone.fmRatio > 0) {
      const double idx = tone.fmIndex + (fmEnd - tone.fmIndex) * static_cast<double>(i) / n;
      s = sineTurns(phase + idx / kTau * sineTurns(fmPhase));
      phase += f / rate;
      fmPhase += f * tone.fmRatio / rate;
      phase -= std::floor(phase);
      fmPhase -= std::floor(fmPhase);
    } else {
      s = osc.next(f, rate);
    }
    double a = env.at(i) * tone.gain;
    if (tone.tremoloDepth > 0)
      a *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * sineTurns(tone.tremoloHz * t));
    out[start + i] += static_cast<float>(filter.process(s, i) * a);
    freq *= ratio;
    gap *= approach;
  }
}

void addNoise(Buffer& out, int rate, const NoiseHit& hit) {
  std::size_t start = 0, count = 0, n = 0;
  if (!placeVoice(out, rate, hit.at, hit.length, start, count, n)) return;
  EnvelopeWalker env({hit.attack, hit.decay, hit.release}, n, rate);
  FilterWalker filter({hit.filter, hit.cutoff, hit.cutoffEnd, hit.q}, n, rate);
  Noise noise(hit.seed);
  const double holdStep = hit.holdHz > 0 ? hit.holdHz / rate : 1.0;
  double hold = 1.0;
  float value = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    hold += holdStep;
    if (hold >= 1.0) {
      hold -= 1.0;
      value = noise.next();
    }
    out[start + i] += static_cast<float>(filter.process(value, i) * env.at(i) * hit.gain);
  }
}

void addEcho(Buffer& buf, int rate, double delay, double feedback, double mix) {
  const std::size_t d = std::max<std::size_t>(1, samplesFor(delay, rate));
  Buffer wet(buf.size(), 0.0f);
  for (std::size_t i = d; i < buf.size(); ++i) {
    wet[i] = static_cast<float>((buf[i - d] + wet[i - d]) * feedback);
  }
  for (std::size_t i = 0; i < buf.size(); ++i) buf[i] += static_cast<float>(wet[i] * mix);
}

namespace {

// Feedback comb with a damped loop (one Freeverb-style tank line).
class Comb {
 public:
  Comb(std::size_t length, float feedback, float damp)
      : line_(std::max<std::size_t>(1, length), 0.0f), feedback_(feedback), damp_(damp) {}
  float process(float x) {
    const float y = line_[pos_];
    store_ = y + (store_ - y) * damp_;
    line_[pos_] = x + store_ * feedback_;
    if (++pos_ == line_.size()) pos_ = 0;
    return y;
  }

 private:
  Buffer line_;
  std::size_t pos_ = 0;
  float feedback_, damp_, store_ = 0.0f;
};

class Allpass {
 public:
  explicit Allpass(std::size_t length) : line_(std::max<std::size_t>(1, length), 0.0f) {}
  float process(float x) {
    const float b = line_[pos_];
    line_[pos_] = x + b * 0.5f;
    if (++pos_ == line_.size()) pos_ = 0;
    return b - x;
  }

 private:
  Buffer line_;
  std::size_t pos_ = 0;
};

}  // namespace

void addReverb(Buffer& buf, int rate, double roomSize, double mix) {
  // Delay lengths in seconds, mutually prime-ish so the echoes do not line up.
  constexpr std::array kCombs{0.0297, 0.0371, 0.0411, 0.0437};
  constexpr std::array kAllpasses{0.0050, 0.0017};
  const auto feedback = static_cast<float>(0.70 + 0.25 * std::clamp(roomSize, 0.0, 1.0));
  std::vector<Comb> combs;
  for (double s : kCombs) combs.emplace_back(samplesFor(s, rate), feedback, 0.3f);
  std::vector<Allpass> allpasses;
  for (double s : kAllpasses) allpasses.emplace_back(samplesFor(s, rate));
  const auto wetGain = static_cast<float>(mix * 0.25);
  for (float& x : buf) {
    float wet = 0.0f;
    for (Comb& c : combs) wet += c.process(x);
    for (Allpass& a : allpasses) wet = a.process(wet);
    x += wet * wetGain;
  }
}

void saturate(Buffer& buf, double drive) {
  if (drive <= 0) return;
  const double norm = 1.0 / std::tanh(drive);
  for (float& x : buf) x = static_cast<float>(std::tanh(drive * x) * norm);
}

void removeDc(Buffer& buf, int rate) {
  if (rate <= 0) return;
  const double r = 1.0 - kTau * 20.0 / rate;
  double x1 = 0, y1 = 0;
  for (float& x : buf) {
    const double y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    x = static_cast<float>(y);
  }
}

void fadeEdges(Buffer& buf, int rate, double fadeIn, double fadeOut) {
  const std::size_t n = buf.size();
  if (n == 0) return;
  const std::size_t in = std::min(n, std::max<std::size_t>(1, samplesFor(fadeIn, rate)));
  const std::size_t out = std::min(n, std::max<std::size_t>(1, samplesFor(fadeOut, rate)));
  for (std::size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) buf[n - 1 - i] *= static_cast<float>(i) / out;
}

float peakOf(const Buffer& buf) {
  float p = 0.0f;
  for (float x : buf) p = std::max(p, std::abs(x));
  return p;
}

void scaleToPeak(Buffer& buf, double peak) {
  const float p = peakOf(buf);
  if (p <= 0.0f || !std::isfinite(p)) return;
  const auto g = static_cast<float>(peak / p);
  for (float& x : buf) x *= g;
}

void finish(Buffer& buf, int rate, double peak) {
  removeDc(buf, rate);
  fadeEdges(buf, rate, 0.002, 0.006);
  scaleToPeak(buf, peak);
}

}  // namespace hop::art::synth
