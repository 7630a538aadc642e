/*
 * Measures how loud a recording sounds and scales recordings to a wanted level. Samples run in
 * order through two filters, are squared and averaged over overlapping blocks, and two gates then
 * drop the quiet blocks before the final mean. levelTo repeats that measurement after a round of
 * limiting, because bending peaks down also lowers the level.
 */
#include "art/loudness.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "art/synth.hpp"

namespace hop::art {

namespace {

// z1 and z2 carry the filter's memory from sample to sample, so each recording needs a fresh
// Biquad and its samples in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double process(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The head's effect on loudness: about +4 dB above 2 kHz.
Biquad highShelf(int rate) {
  constexpr double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double vh = std::pow(10.0, gainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / q + k * k;
  return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// Little below about 40 Hz counts.
Biquad lowCut(int rate) {
  constexpr double f0 = 38.13547087602444, q = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * f0 / rate);
  const double a0 = 1.0 + k / q + k * k;
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufsOf(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : kSilentLufs;
}

}  // namespace

double integratedLoudness(std::span<const float> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return kSilentLufs;
  Biquad shelf = highShelf(sampleRate), cut = lowCut(sampleRate);
  std::vector<double> squared(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // One NaN or infinity would stay in the filter memory and spoil the rest, so such samples
    // count as 0.
    const double y = cut.process(shelf.process(std::isfinite(samples[i]) ? samples[i] : 0.0f));
    squared[i] = y * y;
  }
  // Running sums make each block's mean square one subtraction.
  std::vector<double> sum(squared.size() + 1, 0.0);
  for (std::size_t i = 0; i < squared.size(); ++i) sum[i + 1] = sum[i] + squared[i];
  const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(0.4 * sampleRate));
  const std::size_t hop = std::max<std::size_t>(1, block / 4);
  const std::size_t len = std::min(block, squared.size());
  std::vector<double> blocks;
  // At 48000 Hz a block is 19200 samples and starts every 4800; a clip of 4800 samples gets one
  // block of its own length.
  for (std::size_t start = 0; start + len <= squared.size(); start += hop) {
    blocks.push_back((sum[start + len] - sum[start]) / static_cast<double>(len));
  }
  auto gatedMean = [&](double gateLufs) {
    double total = 0;
    int n = 0;
    for (double ms : blocks) {
      if (lufsOf(ms) > gateLufs) total += ms, ++n;
    }
    return n > 0 ? total / n : 0.0;
  };
  const double absolute = gatedMean(-70.0);
  if (absolute <= 0) return kSilentLufs;
  // Blocks with mean squares 0.01 and 0.00001 read -20.7 and -50.7 and average to -23.7; the gate
  // at -33.7 drops the second, and the result is -20.7.
  return lufsOf(gatedMean(lufsOf(absolute) - 10.0));
}

void levelTo(std::vector<float>& samples, int sampleRate, double lufs, float ceiling) {
  for (int pass = 0; pass < 3; ++pass) {
    const double now = integratedLoudness(samples, sampleRate);
    if (now <= kSilentLufs) return;
    const auto gain = static_cast<float>(std::pow(10.0, (lufs - now) / 20.0));
    float peak = 0;
    for (float& x : samples) peak = std::max(peak, std::fabs(x *= gain));
    if (peak <= ceiling) return;
    // After a third limiting the loop ends without another gain, so the ceiling wins over the
    // target level.
    synth::softLimit(samples, ceiling * 0.7, ceiling);
  }
}

}  // namespace hop::art
