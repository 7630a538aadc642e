// The Spartan's sounds. Swings are filtered-noise whooshes, impacts a pitch-dropping sine under
// a noise burst, the clang an inharmonic FM pair.
#include <cstdint>

#include "art/sfx.hpp"
#include "art/synth.hpp"

namespace hop::art::sfx {

using namespace synth;

namespace {

// A band of noise sweeping between two centres: the body of every swing.
void whoosh(Buffer& out, int rate, double at, double length, double from, double to, double q,
            double gain, std::uint32_t seed) {
  // The three envelope times are shares of `length` that add up to 0.95, so the swing keeps its
  // shape at whatever length is asked for. A `length` of 0.38 gives 0.114, 0.133 and 0.114.
  addNoise(out, rate,
           {.at = at,
            .length = length,
            .gain = gain,
            .attack = length * 0.3,
            .decay = length * 0.35,
            .release = length * 0.3,
            .filter = FilterType::bandpass,
            .cutoff = from,
            .cutoffEnd = to,
            .q = q,
            .seed = seed});
}

// A short low sine that drops in pitch: the weight under a hit or a step.
void thump(Buffer& out, int rate, double at, double freq, double decay, double gain) {
  // The length is derived, so `decay` sets how long the thump occupies: walking's 0.012 gives 5 *
  // 0.012 = 0.06, exactly its buffer. The pitch falls towards 0.4 of `freq`, here 120 to 48, with
  // a time constant of half the decay.
  addTone(out, rate,
          {.at = at,
           .length = decay * 5,
           .freq = freq,
           .freqEnd = freq * 0.4,
           .slideTau = decay * 0.5,
           .gain = gain,
           .attack = 0.002,
           .decay = decay,
           .release = decay});
}

}  // namespace

void swipe(int rate, std::vector<float>& out) {
  out = silence(0.2, rate);
  // The main sweep carries the swing, and the thin 5000 to 7000 layer after it adds air. The
  // separate seeds keep the two from being bands of the same noise.
  whoosh(out, rate, 0.0, 0.19, 700, 3200, 1.6, 1.0, 11);
  whoosh(out, rate, 0.01, 0.12, 5000, 7000, 2.0, 0.3, 12);
  finish(out, rate, 0.6);
}

void swipeSuperDown(int rate, std::vector<float>& out) {
  out = silence(0.4, rate);
  // This and swipeSuperUp are a pair with the same lengths, `q`, saturation and final level, told
  // apart by direction: noise, tone and filter all fall here and all rise there. Keep shared
  // settings equal when tuning one.
  whoosh(out, rate, 0.0, 0.38, 3500, 350, 2.2, 1.0, 21);
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 0.36,
           .freq = 320,
           .freqEnd = 70,
           .gain = 0.35,
           .attack = 0.03,
           .decay = 0.12,
           .release = 0.1,
           .filter = FilterType::lowpass,
           .cutoff = 1500,
           .cutoffEnd = 300});
  saturate(out, 1.5);
  finish(out, rate, 0.75);
}

void swipeSuperUp(int rate, std::vector<float>& out) {
  out = silence(0.4, rate);
  whoosh(out, rate, 0.0, 0.38, 350, 4500, 2.2, 1.0, 31);
  // The filter opens from 500 to 3000 while the pitch climbs from 110 to 520, so the tone gains
  // brightness as it rises instead of losing its harmonics to a fixed cutoff.
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 0.36,
           .freq = 110,
           .freqEnd = 520,
           .gain = 0.3,
           .attack = 0.04,
           .decay = 0.14,
           .release = 0.1,
           .filter = FilterType::lowpass,
           .cutoff = 500,
           .cutoffEnd = 3000});
  saturate(out, 1.5);
  finish(out, rate, 0.75);
}

void swordHit(int rate, std::vector<float>& out) {
  out = silence(0.25, rate);
  // The clang on top, kept short so the body carries the weight.
  addTone(out, rate,
          {.length = 0.2,
           .freq = 1250,
           .gain = 0.3,
           .attack = 0.001,
           .decay = 0.05,
           .release = 0.05,
           .fmRatio = 1.41,
           .fmIndex = 3.5,
           .fmIndexEnd = 0.3});
  addTone(out, rate, {.length = 0.16, .freq = 2630, .gain = 0.1, .attack = 0.001, .decay = 0.03});
  // A burst of 0.04 kept above 2500 marks the moment of contact. It has its own register, clear of
  // the dull noise below, which starts at 900 and closes to 250.
  addNoise(out, rate,
           {.length = 0.04,
            .gain = 0.35,
            .attack = 0.0005,
            .decay = 0.008,
            .release = 0.01,
            .filter = FilterType::highpass,
            .cutoff = 2500,
            .seed = 41});
  // The body: a low thump and a dull thud of struck flesh under the click.
  thump(out, rate, 0.0, 120, 0.045, 0.9);
  // The second thump is about an octave lower and 0.004 late, so the first gives the knock and
  // this one the weight behind it.
  thump(out, rate, 0.004, 62, 0.05, 0.7);
  addNoise(out, rate,
           {.length = 0.12,
            .gain = 0.7,
            .attack = 0.002,
            .decay = 0.035,
            .release = 0.04,
            .filter = FilterType::lowpass,
            .cutoff = 900,
            .cutoffEnd = 250,
            .seed = 42});
  // Saturating the whole mix binds clang, click and thud into one hit; the layers' relative gains
  // decide which of them drives it.
  saturate(out, 1.4);
  finish(out, rate, 0.8);
}

void jump(int rate, std::vector<float>& out) {
  out = silence(0.18, rate);
  // The pitch rises from 210 to 560, about an octave and a third, which is what makes it read as a
  // leap. The narrow pulse and the fixed cutoff of 2500 keep it from sounding harsh.
  addTone(out, rate,
          {.wave = Wave::square,
           .length = 0.17,
           .freq = 210,
           .freqEnd = 560,
           .gain = 0.5,
           .attack = 0.003,
           .decay = 0.07,
           .release = 0.05,
           .pulseWidth = 0.35,
           .filter = FilterType::lowpass,
           .cutoff = 2500});
  addNoise(out, rate,
           {.length = 0.06,
            .gain = 0.25,
            .attack = 0.002,
            .decay = 0.015,
            .release = 0.02,
            .filter = FilterType::bandpass,
            .cutoff = 1200,
            .q = 1.0,
            .seed = 51});
  finish(out, rate, 0.5);
}

void walking(int rate, std::vector<float>& out) {
  out = silence(0.06, rate);
  addNoise(out, rate,
           {.length = 0.055,
            .gain = 0.8,
            .attack = 0.001,
            .decay = 0.012,
            .release = 0.02,
            .filter = FilterType::lowpass,
            .cutoff = 1400,
            .cutoffEnd = 300,
            .seed = 61});
  // The thump dies away as fast as the noise (both decay in 0.012), so a footstep stays one tap. A
  // longer decay would also run past the 0.06 buffer.
  thump(out, rate, 0.0, 120, 0.012, 0.7);
  finish(out, rate, 0.4);
}

void playerIsHit(int rate, std::vector<float>& out) {
  out = silence(0.3, rate);
  thump(out, rate, 0.0, 190, 0.05, 1.0);
  addNoise(out, rate,
           {.length = 0.12,
            .gain = 0.7,
            .attack = 0.001,
            .decay = 0.025,
            .release = 0.05,
            .filter = FilterType::lowpass,
            .cutoff = 3000,
            .cutoffEnd = 600,
            .seed = 71});
  // A short grunt: a buzzy tone through a vowel-like band.
  addTone(out, rate,
          {.wave = Wave::saw,
           .at = 0.02,
           .length = 0.2,
           .freq = 170,
           .freqEnd = 115,
           .gain = 0.7,
           .attack = 0.01,
           .decay = 0.07,
           .release = 0.06,
           .filter = FilterType::bandpass,
           .cutoff = 650,
           .q = 3.0});
  saturate(out, 2.0);
  finish(out, rate, 0.8);
}

void death(int rate, std::vector<float>& out) {
  out = silence(1.6, rate);
  thump(out, rate, 0.0, 150, 0.08, 0.9);
  // A falling minor arpeggio, the last note left to ring and waver.
  constexpr double kNotes[] = {329.63, 261.63, 220.0, 164.81};
  // The starts are paired with the notes by index. Adding a note means extending both arrays, the
  // loop bound and the test for the last index. The last note ends at 0.65 + 0.9 = 1.55, so the
  // 1.6 buffer has little room left.
  constexpr double kStarts[] = {0.05, 0.25, 0.45, 0.65};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // Notes start 0.2 apart and last 0.35, so neighbours overlap by 0.15 and the line flows. Only
    // the last is given an end pitch, 164.81 * 0.94 = about 154.9, and a vibrato depth above zero.
    addTone(out, rate,
            {.wave = Wave::square,
             .at = kStarts[i],
             .length = last ? 0.9 : 0.35,
             .freq = kNotes[i],
             .freqEnd = last ? kNotes[i] * 0.94 : 0.0,
             .gain = 0.35,
             .attack = 0.01,
             .decay = last ? 0.35 : 0.12,
             .release = last ? 0.4 : 0.1,
             .vibratoHz = 5.5,
             .vibratoSemis = last ? 0.3 : 0.0,
             .pulseWidth = 0.4,
             .filter = FilterType::lowpass,
             .cutoff = 1800,
             .cutoffEnd = 500});
  }
  addReverb(out, rate, 0.6, 0.6);
  finish(out, rate, 0.8);
}

}  // namespace hop::art::sfx
