// Boss sounds: bigger, lower and longer than the regular enemies'. Rock is gritty
// sample-and-hold noise; the minotaur and the lion are buzzy tones through vowel-like bands.
#include <cstdint>

#include "art/sfx.hpp"
#include "art/synth.hpp"

namespace hop::art::sfx {

using namespace synth;

namespace {

// A low grinding rumble of stone, swelling over `attack`.
void grind(Buffer& out, int rate, double length, double attack, double from, double to, double gain,
           std::uint32_t seed) {
  // The release scales with `length` but `attack` does not, so a caller has to leave room for
  // both: rockCharge uses 0.7 + 0.3 of 1.2, rockChargeSwipe 0.3 + 0.1125 of 0.45.
  addNoise(out, rate,
           {.length = length,
            .gain = gain,
            .attack = attack,
            .release = length * 0.25,
            .filter = FilterType::lowpass,
            .cutoff = from,
            .cutoffEnd = to,
            .holdHz = 2500,
            .seed = seed});
}

// A voiced cry: a saw at `freq` through one formant band, with vibrato and growl.
struct Cry {
  // Both users fill this by position, so reordering the fields would still compile and silently
  // swap pitches, bands and gains. {95, 72, 450, 350, 0, 0, 1.0} reads as pitch 95 to 72, band 450
  // to 350, no growl, gain 1.
  double freq, freqEnd, formant, formantEnd, growlHz, growlDepth, gain;
};

// Pitch and band slide separately, so the vowel can change at its own pace. Decay and release
// follow `length` (0.69 and 0.4025 for 1.15), while the attack stays at 0.06 however long the cry
// is.
void cry(Buffer& out, int rate, double at, double length, const Cry& c) {
  // C++ wants designated fields in the order the struct declares them, so a new setting must go in
  // its declared place; a field left out takes its default.
  addTone(out, rate,
          {.wave = Wave::saw,
           .at = at,
           .length = length,
           .freq = c.freq,
           .freqEnd = c.freqEnd,
           .gain = c.gain,
           .attack = 0.06,
           .decay = length * 0.6,
           .release = length * 0.35,
           .vibratoHz = 5.0,
           .vibratoSemis = 0.3,
           .tremoloHz = c.growlHz,
           .tremoloDepth = c.growlDepth,
           .filter = FilterType::bandpass,
           .cutoff = c.formant,
           .cutoffEnd = c.formantEnd,
           .q = 2.5});
}

}  // namespace

void rockCharge(int rate, std::vector<float>& out) {
  // The assignment replaces whatever `out` held and fixes the length, so it has to come before the
  // layers, which are mixed into the buffer.
  out = silence(1.2, rate);
  grind(out, rate, 1.2, 0.7, 90, 600, 1.0, 401);
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 1.2,
           .freq = 40,
           .freqEnd = 85,
           .gain = 0.6,
           .attack = 0.6,
           .release = 0.3,
           .tremoloHz = 12,
           .tremoloDepth = 0.5,
           .filter = FilterType::lowpass,
           .cutoff = 300});
  // Saturation acts on the summed layers, so raising one layer's gain also changes how hard the
  // other is driven.
  saturate(out, 1.5);
  finish(out, rate, 0.75);
}

void rockChargeSwipe(int rate, std::vector<float>& out) {
  out = silence(0.7, rate);
  grind(out, rate, 0.45, 0.3, 150, 700, 0.8, 411);
  // The swipe enters at 0.3, just as the grind's attack ends, and runs to 0.3 + 0.4 = 0.7, the
  // full buffer.
  addNoise(out, rate,
           {.at = 0.3,
            .length = 0.4,
            .gain = 1.0,
            .attack = 0.12,
            .decay = 0.1,
            .release = 0.15,
            .filter = FilterType::bandpass,
            .cutoff = 250,
            .cutoffEnd = 1100,
            .q = 1.0,
            .seed = 412});
  finish(out, rate, 0.65);
}

void rockBossHitGround(int rate, std::vector<float>& out) {
  out = silence(0.9, rate);
  addTone(out, rate,
          {.length = 0.9,
           .freq = 95,
           .freqEnd = 30,
           .slideTau = 0.08,
           .gain = 1.0,
           .attack = 0.002,
           .decay = 0.25,
           .release = 0.4});
  addNoise(out, rate,
           {.length = 0.7,
            .gain = 0.8,
            .attack = 0.001,
            .decay = 0.15,
            .release = 0.35,
            .filter = FilterType::lowpass,
            .cutoff = 2500,
            .cutoffEnd = 150,
            .holdHz = 5000,
            .seed = 421});
  // A click of 0.05 above the boom and rubble gives the impact its edge; both longer layers lose
  // their highs as they slide down.
  addNoise(out, rate,
           {.length = 0.05,
            .gain = 0.5,
            .attack = 0.0005,
            .decay = 0.01,
            .release = 0.02,
            .filter = FilterType::highpass,
            .cutoff = 2000,
            .seed = 422});
  // The order matters: saturating after the reverb would distort the tail along with the hit.
  saturate(out, 2.0);
  addReverb(out, rate, 0.5, 0.4);
  finish(out, rate, 0.88);
}

void minatorChargeSwipe(int rate, std::vector<float>& out) {
  out = silence(0.7, rate);
  // Two snorts, then the axe drawn back.
  for (int i = 0; i < 2; ++i) {
    // The snorts start at 0 and 0.17 and last 0.14, leaving a gap of 0.03. They use seeds 431 and
    // 432, which is why the next layer takes 433; a third snort would repeat its noise.
    addNoise(out, rate,
             {.at = 0.17 * i,
              .length = 0.14,
              .gain = 0.8,
              .attack = 0.01,
              .decay = 0.05,
              .release = 0.05,
              .filter = FilterType::bandpass,
              .cutoff = 900,
              .cutoffEnd = 600,
              .q = 2.0,
              .seed = 431u + static_cast<std::uint32_t>(i)});
  }
  // This starts at 0.3, slightly before the second snort ends at 0.31, so there is no hole between
  // breath and axe. The slow attack puts its peak near 0.55.
  addNoise(out, rate,
           {.at = 0.3,
            .length = 0.4,
            .gain = 0.9,
            .attack = 0.25,
            .release = 0.12,
            .filter = FilterType::bandpass,
            .cutoff = 300,
            .cutoffEnd = 1400,
            .q = 1.4,
            .seed = 433});
  finish(out, rate, 0.6);
}

void minatorSwipe(int rate, std::vector<float>& out) {
  out = silence(0.35, rate);
  addNoise(out, rate,
           {.length = 0.34,
            .gain = 1.0,
            .attack = 0.04,
            .decay = 0.09,
            .release = 0.12,
            .filter = FilterType::bandpass,
            .cutoff = 300,
            .cutoffEnd = 2200,
            .q = 1.3,
            .seed = 441});
  // A ratio of 1.37 puts the modulator at about 849 against a carrier of 620. The sidebands miss
  // the harmonic series, which sounds like metal.
  addTone(out, rate,
          {.at = 0.05,
           .length = 0.28,
           .freq = 620,
           .gain = 0.15,
           .attack = 0.01,
           .decay = 0.08,
           .release = 0.1,
           .fmRatio = 1.37,
           .fmIndex = 2.0});
  finish(out, rate, 0.7);
}

void minatorChargeSuper(int rate, std::vector<float>& out) {
  out = silence(1.2, rate);
  // A bull's bellow: low and hollow, falling at the end.
  cry(out, rate, 0.0, 1.15, {95, 72, 450, 350, 0, 0, 1.0});
  // Both pitches are double those of the first cry, so the voices stay an octave apart throughout
  // the fall. Change one pair and the other must follow.
  cry(out, rate, 0.0, 1.15, {190, 144, 1100, 800, 0, 0, 0.4});
  addNoise(out, rate,
           {.length = 1.1,
            .gain = 0.25,
            .attack = 0.1,
            .decay = 0.6,
            .release = 0.3,
            .filter = FilterType::bandpass,
            .cutoff = 700,
            .q = 1.5,
            .seed = 451});
  saturate(out, 2.0);
  finish(out, rate, 0.8);
}

void lionChargeSuper(int rate, std::vector<float>& out) {
  out = silence(1.2, rate);
  // A roar: higher and rougher than the bellow, a fast growl in its amplitude.
  cry(out, rate, 0.0, 1.15, {150, 95, 950, 550, 31, 0.6, 1.0});
  // Again an octave above the first voice at both ends, but 0.02 late; the 1.1 length still ends
  // it at 1.12, inside the 1.2 buffer.
  cry(out, rate, 0.02, 1.1, {300, 190, 2200, 1400, 31, 0.6, 0.35});
  addNoise(out, rate,
           {.length = 1.1,
            .gain = 0.4,
            .attack = 0.04,
            .decay = 0.5,
            .release = 0.3,
            .filter = FilterType::bandpass,
            .cutoff = 1300,
            .cutoffEnd = 700,
            .q = 1.2,
            .holdHz = 6000,
            .seed = 461});
  saturate(out, 2.5);
  finish(out, rate, 0.8);
}

}  // namespace hop::art::sfx
