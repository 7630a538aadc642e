// Whole-buffer effects of the synthesis kit: echo, reverb, saturation, DC removal, fades, peaks.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/synth.hpp"

namespace hop::art::synth {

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
    // One-pole lowpass inside the loop: each pass round the line loses more treble than bass, so
    // the tail darkens as it fades.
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
  // Returns the delayed value minus the input, so sound passes at once and again after each trip
  // round the line, at half strength per trip.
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
  // Room size maps to 0.70 to 0.95, so 0.5 gives 0.825. Staying below 1 is what makes the tail die
  // away.
  const auto feedback = static_cast<float>(0.70 + 0.25 * std::clamp(roomSize, 0.0, 1.0));
  std::vector<Comb> combs;
  for (double s : kCombs) combs.emplace_back(samplesFor(s, rate), feedback, 0.3f);
  std::vector<Allpass> allpasses;
  for (double s : kAllpasses) allpasses.emplace_back(samplesFor(s, rate));
  // The quarter averages the four combs summed below, which run side by side before the allpasses
  // smear their sum in series.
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
  // Scales so that an input of 1 still gives 1. With drive 2, 0.5 becomes about 0.79, so quiet
  // parts gain most. The early return also keeps tanh(0) out of this division.
  const double norm = 1.0 / std::tanh(drive);
  for (float& x : buf) x = static_cast<float>(std::tanh(drive * x) * norm);
}

void softLimit(Buffer& buf, double knee, double ceiling) {
  // The floor avoids dividing by zero when the ceiling is not above the knee.
  const double room = std::max(1e-6, ceiling - knee);
  for (float& x : buf) {
    const double a = std::abs(x);
    if (a <= knee) continue;
    // The curve leaves the knee with slope 1, so there is no corner: with knee 0.8 and ceiling 1,
    // an input of 1 becomes about 0.952.
    const double bent = knee + room * std::tanh((a - knee) / room);
    x = static_cast<float>(x < 0 ? -bent : bent);
  }
}

void scaleToRms(Buffer& buf, double rms) {
  double sum = 0;
  for (float x : buf) sum += static_cast<double>(x) * x;
  // Silence has no level to scale, and a NaN or infinite sum would spoil every sample.
  if (buf.empty() || !(sum > 0) || !std::isfinite(sum)) return;
  const auto g = static_cast<float>(rms / std::sqrt(sum / static_cast<double>(buf.size())));
  for (float& x : buf) x *= g;
}

void removeDc(Buffer& buf, int rate) {
  if (rate <= 0) return;
  // Feedback factor for a high-pass with its corner near 20 Hz, about 0.997 at 44100. An offset
  // fades over roughly 8 ms rather than vanishing at the first sample.
  const double r = 1.0 - 2.0 * std::numbers::pi * 20.0 / rate;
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
  // A ramp of at least one sample forces the end samples to zero even for a zero fade time. Four
  // samples give 0, 0.25, 0.5 and 0.75.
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

// The order matters. The DC filter alters every sample, so it must precede the fades that pin the
// ends to zero; the fades can lower the peak, so scaling comes last, and it leaves zeros at zero.
void finish(Buffer& buf, int rate, double peak) {
  removeDc(buf, rate);
  fadeEdges(buf, rate, 0.002, 0.006);
  scaleToPeak(buf, peak);
}

}  // namespace hop::art::synth
