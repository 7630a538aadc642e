/*
 * Mixes pitched and noise voices into a caller's buffer. addTone and addNoise share one path:
 * audibleLength trims the voice, placeVoice fits it to the buffer, and runVoice adds it block by
 * block from a level, a filter and a source callback. A voice has two lengths, the full one that
 * shapes its envelope and sweeps and the count that fits the buffer, so cutting a voice does not
 * alter the part before the cut. Oscillator, noise and filter state lasts for one call.
 */
#include "art/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hop::art::synth {

namespace {

// Envelopes, pitch and filter sweeps are evaluated once per block and interpolated between:
// they change slowly next to the waveform, and this keeps the per-sample loop short.
constexpr std::size_t kBlock = 32;

// Subtracted at a waveform's jump so the edge is not a full-band step.
double polyBlep(double t, double dt) {
  // t is the phase and dt its advance, both in turns. The result runs from -1 to 0 just after the
  // jump and from 0 to 1 just before it, so a saw at t = 0 gives -1 - (-1) = 0, the middle of its
  // jump. With dt = 0 neither branch is taken, so nothing is divided by zero.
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

// Envelope level at any sample of an n-sample voice; exactly 0 at the first and last sample.
class EnvelopeShape {
 public:
  // Times become sample counts. Attack and release last at least one sample so that at() can
  // divide by them, and n must be at least 2, which placeVoice ensures.
  EnvelopeShape(const Envelope& env, std::size_t n, int rate)
      : attack_(std::max(1.0, env.attack * rate)),
        decay_(env.decay * rate),
        release_(std::max(1.0, env.release * rate)),
        last_(static_cast<double>(n - 1)) {}

  double at(std::size_t index) const {
    const auto i = static_cast<double>(index);
    // Attack and release are multiplied, so in a voice too short for both they overlap without a
    // jump. With a 4-sample attack, sample 2 has level 0.5.
    double level = std::min(1.0, i / attack_) * std::clamp((last_ - i) / release_, 0.0, 1.0);
    if (decay_ > 0 && i > attack_) level *= std::exp(-(i - attack_) / decay_);
    return level;
  }

 private:
  double attack_, decay_, release_, last_;
};

// A decaying voice is inaudible after about seven time constants: stop it there.
double audibleLength(double length, const Envelope& env) {
  if (env.decay <= 0) return length;
  // exp(-7) is about 0.0009. A 2 s voice with attack 0.004, decay 0.1 and release 0.02 stops at
  // 0.724 s, and sweeps that span the voice are squeezed into that shorter time.
  return std::min(length, env.attack + env.decay * 7.0 + env.release);
}

// Frequency of a tone at any sample: its slide, then its vibrato.
class PitchShape {
 public:
  // Keeps a reference to the tone, which must outlive this object. end_ is declared before
  // logRatio_ because it is used to compute it; a missing end pitch makes the ratio 0 and the
  // pitch steady. tone.freq must be positive for the logarithm.
  PitchShape(const Tone& tone, std::size_t n, int rate)
      : tone_(tone),
        end_(tone.freqEnd > 0 ? tone.freqEnd : tone.freq),
        logRatio_(std::log(end_ / tone.freq) / static_cast<double>(n)),
        tau_(tone.slideTau * rate),
        rate_(rate) {}

  double at(std::size_t index) const {
    const auto i = static_cast<double>(index);
    // With a slide time the pitch closes in on end_, with about 37% of the gap left after one tau.
    // Without one it moves by equal ratios: 880 to 440 Hz passes 622 Hz halfway.
    double f = tau_ > 0 ? end_ + (tone_.freq - end_) * std::exp(-i / tau_)
                        : tone_.freq * std::exp(logRatio_ * i);
    if (tone_.vibratoSemis != 0) {
      const double t = i / rate_;
      const double ramp = std::clamp((t - tone_.vibratoDelay) / 0.05, 0.0, 1.0);
      // Depth as a frequency fraction, linear in semitones: 1 semitone gives about 0.058. The ramp
      // brings it in over 0.05 s after the delay, so the pitch does not jump.
      const double depth = tone_.vibratoSemis * std::numbers::ln2 / 12.0 * ramp;
      f *= 1.0 + depth * sineTurns(tone_.vibratoHz * t);
    }
    return f;
  }

 private:
  const Tone& tone_;
  double end_, logRatio_, tau_;
  int rate_;
};

// A state-variable filter whose cutoff sweeps exponentially, refreshed once per block.
class SweptFilter {
 public:
  SweptFilter(const FilterSpec& shape, std::size_t n, int rate)
      : spec_(shape), n_(static_cast<double>(std::max<std::size_t>(1, n))), rate_(rate) {
    svf_.set(shape.cutoff, shape.q, rate);
  }

  bool active() const { return spec_.type != FilterType::none; }
  void moveTo(std::size_t index) {
    if (!active() || spec_.cutoffEnd <= 0) return;
    // Only the coefficients change here; the filter's memory carries over, so the sound stays
    // continuous across blocks.
    svf_.set(expSlide(spec_.cutoff, spec_.cutoffEnd, static_cast<double>(index) / n_), spec_.q,
             rate_);
  }
  float process(float x) { return svf_.process(x, spec_.type); }

 private:
  FilterSpec spec_;
  double n_;
  int rate_;
  Svf svf_;
};

// Where a voice lands in `out`: first sample and count, cut at the buffer's end.
bool placeVoice(const Buffer& out, int rate, double at, double length, std::size_t& start,
                std::size_t& count, std::size_t& fullLength) {
  if (at < 0) return false;
  start = static_cast<std::size_t>(std::lround(at * rate));
  // A voice needs two samples, since the envelope is 0 at both ends and uses n - 1. The start is
  // tested before the subtraction below, which would otherwise wrap around.
  fullLength = samplesFor(length, rate);
  if (start >= out.size() || fullLength < 2) return false;
  count = std::min(fullLength, out.size() - start);
  return true;
}

// The shared voice loop. `level(i)` (amplitude) and `stepAt(i)` (the waveform's advance per
// sample, in turns) are asked once per block and interpolated or held; `source(step)` gives
// each raw sample.
template <typename Level, typename Source, typename Step>
void runVoice(float* dst, std::size_t count, std::size_t n, SweptFilter& filter, Level level,
              Step stepAt, Source source) {
  // source must be called once per sample and in order, because it carries the phase or noise
  // state.
  double l0 = level(0);
  for (std::size_t b = 0; b < count; b += kBlock) {
    const std::size_t len = std::min(kBlock, count - b);
    // The ramp aims at the full voice's last sample, not at the cut. With n = 50 the second block
    // runs from 32 to 49 in 17 steps and lands on the final zero. When n = 33 the distance is 0,
    // hence the floor of 1 below.
    const std::size_t nextIndex = std::min(b + kBlock, n - 1);
    const double l1 = level(nextIndex);
    const double dl = (l1 - l0) / static_cast<double>(std::max<std::size_t>(1, nextIndex - b));
    // One step, taken mid-block, serves the whole block, so a slide is a fine staircase centred on
    // the true curve.
    const double step = stepAt(b + len / 2);
    filter.moveTo(b);
    double l = l0;
    if (filter.active()) {
      for (std::size_t j = 0; j < len; ++j, l += dl)
        dst[b + j] += filter.process(source(step)) * static_cast<float>(l);
    } else {
      for (std::size_t j = 0; j < len; ++j, l += dl)
        dst[b + j] += source(step) * static_cast<float>(l);
    }
    l0 = l1;
  }
}

}  // namespace

std::size_t samplesFor(double seconds, int rate) {
  // The negated test also turns away NaN.
  if (!(seconds > 0) || rate <= 0) return 0;
  return static_cast<std::size_t>(std::lround(seconds * rate));
}

Buffer silence(double seconds, int rate) {
  return Buffer(samplesFor(seconds, rate), 0.0f);
}

// Xorshift never leaves a zero state, so seed 0 is swapped for a fixed non-zero one.
Noise::Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly and map to -1 up to just below 1.
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

Oscillator::Oscillator(Wave wave, double pulseWidth, double phase)
    : wave_(wave), pulseWidth_(std::clamp(pulseWidth, 0.05, 0.95)), phase_(phase) {}

float Oscillator::step(double dt) {
  const double t = phase_;
  phase_ += dt;
  // One subtraction is enough while dt is at most 1; addTone caps it at 0.45.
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
      // Shifts the phase so that the falling edge at pulseWidth_ sits at 0, where polyBlep expects
      // a jump. It is subtracted because this edge falls, while the rising edge at 0 is added.
      double t2 = t + 1.0 - pulseWidth_;
      if (t2 >= 1.0) t2 -= 1.0;
      s -= polyBlep(t2, dt);
      return static_cast<float>(s);
    }
  }
  return 0.0f;
}

void Svf::set(double cutoff, double q, int rate) {
  // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
  const double fc = std::clamp(cutoff, 10.0, 0.45 * rate);
  const double g = std::tan(std::numbers::pi * fc / rate);
  const double k = 1.0 / std::max(0.1, q);
  k_ = static_cast<float>(k);
  a1_ = static_cast<float>(1.0 / (1.0 + g * (g + k)));
  a2_ = static_cast<float>(g) * a1_;
  a3_ = static_cast<float>(g) * a2_;
}

double expSlide(double from, double to, double fraction) {
  // A ratio needs two positive ends, so other ranges are interpolated linearly. From 100 to 1600,
  // the halfway point is 400.
  if (from <= 0 || to <= 0) return from + (to - from) * fraction;
  return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

void addTone(Buffer& out, int rate, const Tone& tone) {
  const Envelope env{tone.attack, tone.decay, tone.release};
  std::size_t start = 0, count = 0, n = 0;
  if (!(tone.freq > 0) ||
      !placeVoice(out, rate, tone.at, audibleLength(tone.length, env), start, count, n)) {
    return;
  }
  const EnvelopeShape shape(env, n, rate);
  const PitchShape pitch(tone, n, rate);
  SweptFilter filter({tone.filter, tone.cutoff, tone.cutoffEnd, tone.q}, n, rate);
  const double invRate = 1.0 / rate;
  auto level = [&](std::size_t i) {
    double l = shape.at(i) * tone.gain;
    if (tone.tremoloDepth > 0) {
      // The gain swings between 1 and 1 - tremoloDepth: a depth of 0.5 moves between full and half
      // level.
      l *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * sineTurns(tone.tremoloHz * i * invRate));
    }
    return l;
  };
  auto stepAt = [&](std::size_t i) { return std::clamp(pitch.at(i) * invRate, 0.0, 0.45); };
  float* dst = out.data() + start;
  // A positive fmRatio takes precedence over tone.wave. Indexes are given in radians and divided
  // by 2 pi into turns, so 2 becomes about 0.318; a negative end index holds the start value.
  if (tone.fmRatio > 0) {
    const double fmEnd = tone.fmIndexEnd >= 0 ? tone.fmIndexEnd : tone.fmIndex;
    const double indexStep =
        (fmEnd - tone.fmIndex) / static_cast<double>(n) / (2 * std::numbers::pi);
    double phase = 0, modPhase = 0, index = tone.fmIndex / (2 * std::numbers::pi);
    runVoice(dst, count, n, filter, level, stepAt, [&](double step) {
      const float s = sineTurns(phase + index * sineTurns(modPhase));
      phase += step;
      modPhase += step * tone.fmRatio;
      if (phase >= 1.0) phase -= 1.0;
      // The modulator can pass several turns in one sample: a step of 0.45 at ratio 5 is 2.25, so
      // whole turns are removed with floor.
      if (modPhase >= 1.0) modPhase -= std::floor(modPhase);
      index += indexStep;
      return s;
    });
  } else if (tone.wave == Wave::sine) {
    double phase = 0;
    runVoice(dst, count, n, filter, level, stepAt, [&](double step) {
      const float s = sineTurns(phase);
      phase += step;
      if (phase >= 1.0) phase -= 1.0;
      return s;
    });
  } else {
    Oscillator osc(tone.wave, tone.pulseWidth);
    runVoice(dst, count, n, filter, level, stepAt, [&](double step) { return osc.step(step); });
  }
}

void addNoise(Buffer& out, int rate, const NoiseHit& hit) {
  const Envelope env{hit.attack, hit.decay, hit.release};
  std::size_t start = 0, count = 0, n = 0;
  if (!placeVoice(out, rate, hit.at, audibleLength(hit.length, env), start, count, n)) return;
  const EnvelopeShape shape(env, n, rate);
  SweptFilter filter({hit.filter, hit.cutoff, hit.cutoffEnd, hit.q}, n, rate);
  Noise noise(hit.seed);
  const double holdStep = hit.holdHz > 0 ? hit.holdHz / rate : 1.0;
  // Starting at 1 makes the first call draw a value. With holdStep 0.25 a new value then comes
  // every 4 samples or so; with 1, the setting for no hold, every sample draws.
  double hold = 1.0;
  float value = 0.0f;
  runVoice(
      out.data() + start, count, n, filter, [&](std::size_t i) { return shape.at(i) * hit.gain; },
      [](std::size_t) { return 0.0; },
      [&](double) {
        hold += holdStep;
        if (hold >= 1.0) {
          hold -= 1.0;
          value = noise.next();
        }
        return value;
      });
}

}  // namespace hop::art::synth
