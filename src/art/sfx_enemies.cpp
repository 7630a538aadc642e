// Regular enemies' sounds. Enemy swings sit lower than the Spartan's so the two read apart;
// fire is low-passed noise, magic is FM shimmer with echo.
#include <cstdint>

#include "art/sfx.hpp"
#include "art/synth.hpp"

namespace hop::art::sfx {

using namespace synth;

namespace {

// A noise burst whose low-pass closes: the body of blasts and crashes.
void burst(Buffer& out, int rate, double at, double length, double from, double to, double gain,
           double grit, std::uint32_t seed) {
  // Decay and release are shares of `length`, so a longer burst keeps its shape: 0.4 gives a decay
  // of 0.1 and a release of 0.2. The attack stays at 0.001 to keep the hit sharp.
  addNoise(out, rate,
           {.at = at,
            .length = length,
            .gain = gain,
            .attack = 0.001,
            .decay = length * 0.25,
            .release = length * 0.5,
            .filter = FilterType::lowpass,
            .cutoff = from,
            .cutoffEnd = to,
            .holdHz = grit,
            .seed = seed});
}

// A sine that falls fast from `freq`: the boom under an impact.
void boom(Buffer& out, int rate, double at, double freq, double decay, double gain) {
  // The length follows from `decay`, so a caller must check that `at` + 4 * `decay` fits its
  // buffer: heavyHitGround's 0.12 needs 0.48 of 0.6. The pitch slides with a time constant of 0.4
  // * `decay`, so it has mostly settled near 0.35 of `freq` while the tone is still audible.
  addTone(out, rate,
          {.at = at,
           .length = decay * 4,
           .freq = freq,
           .freqEnd = freq * 0.35,
           .slideTau = decay * 0.4,
           .gain = gain,
           .attack = 0.002,
           .decay = decay,
           .release = decay * 1.5});
}

}  // namespace

void enemySwipe(int rate, std::vector<float>& out) {
  out = silence(0.25, rate);
  // The band rises from 400 to 1800, where the Spartan's main swipe goes from 700 to 3200. Moving
  // it up would blur the difference between the two swings.
  addNoise(out, rate,
           {.length = 0.24,
            .gain = 1.0,
            .attack = 0.07,
            .decay = 0.08,
            .release = 0.08,
            .filter = FilterType::bandpass,
            .cutoff = 400,
            .cutoffEnd = 1800,
            .q = 1.3,
            .seed = 201});
  finish(out, rate, 0.55);
}

void enemyDeath(int rate, std::vector<float>& out) {
  out = silence(0.5, rate);
  burst(out, rate, 0.0, 0.35, 3500, 300, 0.8, 5000, 211);
  // The filter closes along with the pitch, from 2000 over 320 to 300 over 55. About six harmonics
  // pass at the start and five at the end, so the tone sinks without turning much brighter or
  // duller.
  addTone(out, rate,
          {.wave = Wave::square,
           .length = 0.45,
           .freq = 320,
           .freqEnd = 55,
           .gain = 0.45,
           .attack = 0.002,
           .decay = 0.15,
           .release = 0.15,
           .filter = FilterType::lowpass,
           .cutoff = 2000,
           .cutoffEnd = 300});
  // With a decay of 0.05 this lasts 0.2 and drops from 140 towards 49, so it weights only the
  // start of the fall.
  boom(out, rate, 0.0, 140, 0.05, 0.6);
  saturate(out, 1.8);
  finish(out, rate, 0.75);
}

void heavyCharge(int rate, std::vector<float>& out) {
  out = silence(0.6, rate);
  // A rising growl: a low saw fluttering at a beat rate, its filter opening as the swing winds up.
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 0.6,
           .freq = 65,
           .freqEnd = 140,
           .gain = 0.8,
           .attack = 0.2,
           .release = 0.12,
           .tremoloHz = 17,
           .tremoloDepth = 0.6,
           .filter = FilterType::lowpass,
           .cutoff = 350,
           .cutoffEnd = 1600});
  // The noise swells over 0.4, twice the saw's attack, and its band climbs nearly in step with the
  // saw's filter. Breath therefore takes over a growing share of the sound towards the swing.
  addNoise(out, rate,
           {.length = 0.6,
            .gain = 0.35,
            .attack = 0.4,
            .release = 0.15,
            .filter = FilterType::bandpass,
            .cutoff = 300,
            .cutoffEnd = 1500,
            .q = 1.5,
            .seed = 221});
  finish(out, rate, 0.65);
}

void heavySwing(int rate, std::vector<float>& out) {
  out = silence(0.4, rate);
  addNoise(out, rate,
           {.length = 0.39,
            .gain = 1.0,
            .attack = 0.1,
            .decay = 0.12,
            .release = 0.15,
            .filter = FilterType::bandpass,
            .cutoff = 220,
            .cutoffEnd = 1300,
            .q = 1.1,
            .seed = 231});
  // The low tone shares the noise's attack of 0.1, so the two swell as one movement; a shorter
  // attack here would sound like an impact before the swing.
  addTone(out, rate,
          {.length = 0.35,
           .freq = 80,
           .freqEnd = 110,
           .gain = 0.4,
           .attack = 0.1,
           .decay = 0.1,
           .release = 0.12});
  finish(out, rate, 0.7);
}

void heavyHitGround(int rate, std::vector<float>& out) {
  out = silence(0.6, rate);
  // Three layers start together but end in turn: the burst at 0.4, the boom at 0.48 and the rumble
  // at 0.58, all within the 0.6 buffer.
  boom(out, rate, 0.0, 120, 0.12, 1.0);
  burst(out, rate, 0.0, 0.4, 1800, 200, 0.6, 6000, 241);
  // Its cutoff stays at 160, so this layer adds only low rumble and leaves the crash itself to the
  // burst.
  addNoise(out, rate,
           {.length = 0.58,
            .gain = 0.5,
            .attack = 0.002,
            .decay = 0.2,
            .release = 0.25,
            .filter = FilterType::lowpass,
            .cutoff = 160,
            .seed = 242});
  saturate(out, 1.5);
  finish(out, rate, 0.85);
}

void bowCharge(int rate, std::vector<float>& out) {
  out = silence(0.5, rate);
  // Wood and string creaking: stick-slip pulses through a narrow band.
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 0.5,
           .freq = 85,
           .freqEnd = 125,
           .gain = 1.0,
           .attack = 0.08,
           .release = 0.1,
           .tremoloHz = 23,
           .tremoloDepth = 0.8,
           .filter = FilterType::bandpass,
           .cutoff = 1100,
           .cutoffEnd = 1500,
           .q = 5.0});
  addNoise(out, rate,
           {.length = 0.5,
            .gain = 0.15,
            .attack = 0.2,
            .release = 0.1,
            .filter = FilterType::bandpass,
            .cutoff = 2200,
            .q = 3.0,
            .seed = 251});
  finish(out, rate, 0.5);
}

void arrowShoot(int rate, std::vector<float>& out) {
  out = silence(0.35, rate);
  // The string's twang, then the arrow's hiss.
  addTone(out, rate,
          {.wave = Wave::triangle,
           .length = 0.25,
           .freq = 240,
           .freqEnd = 200,
           .slideTau = 0.03,
           .gain = 0.7,
           .attack = 0.001,
           .decay = 0.05,
           .release = 0.1});
  // An octave above the string's starting pitch, with a shorter decay (0.03 against 0.05), so it
  // brightens the pluck and then gets out of the way.
  addTone(
      out, rate,
      {.length = 0.2, .freq = 480, .gain = 0.25, .attack = 0.001, .decay = 0.03, .release = 0.08});
  // The delay of 0.015 lets the twang be heard first; the hiss then ends at 0.315, within the 0.35
  // buffer.
  addNoise(out, rate,
           {.at = 0.015,
            .length = 0.3,
            .gain = 0.6,
            .attack = 0.01,
            .decay = 0.07,
            .release = 0.12,
            .filter = FilterType::bandpass,
            .cutoff = 3500,
            .cutoffEnd = 1200,
            .q = 2.0,
            .seed = 261});
  finish(out, rate, 0.65);
}

void flyerCharge(int rate, std::vector<float>& out) {
  out = silence(1.0, rate);
  // Fire drawn in: a flickering roar that swells and brightens.
  addNoise(out, rate,
           {.length = 1.0,
            .gain = 1.0,
            .attack = 0.75,
            .release = 0.2,
            .filter = FilterType::lowpass,
            .cutoff = 300,
            .cutoffEnd = 2800,
            .seed = 271});
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 1.0,
           .freq = 55,
           .freqEnd = 95,
           .gain = 0.4,
           .attack = 0.6,
           .release = 0.2,
           .tremoloHz = 11,
           .tremoloDepth = 0.5,
           .filter = FilterType::lowpass,
           .cutoff = 400});
  finish(out, rate, 0.6);
}

void flyerAtt(int rate, std::vector<float>& out) {
  out = silence(0.45, rate);
  // The band falls from 2600 to 500 after an attack of 0.01, the reverse of the rising swings with
  // their slow onset, so this reads as something released rather than swung.
  addNoise(out, rate,
           {.length = 0.44,
            .gain = 1.0,
            .attack = 0.01,
            .decay = 0.14,
            .release = 0.15,
            .filter = FilterType::bandpass,
            .cutoff = 2600,
            .cutoffEnd = 500,
            .q = 0.9,
            .seed = 281});
  addTone(out, rate,
          {.wave = Wave::saw,
           .length = 0.4,
           .freq = 200,
           .freqEnd = 70,
           .gain = 0.35,
           .attack = 0.005,
           .decay = 0.12,
           .release = 0.15,
           .filter = FilterType::lowpass,
           .cutoff = 900});
  saturate(out, 1.3);
  finish(out, rate, 0.7);
}

void flyerBlast(int rate, std::vector<float>& out) {
  out = silence(0.5, rate);
  // The burst nearly fills the buffer (0.48 of 0.5), while the boom below lasts 4 * 0.07 = 0.28.
  // The end of the sound is therefore noise alone.
  burst(out, rate, 0.0, 0.48, 4500, 250, 1.0, 9000, 291);
  boom(out, rate, 0.0, 110, 0.07, 0.8);
  saturate(out, 2.0);
  finish(out, rate, 0.75);
}

void wizardCharge(int rate, std::vector<float>& out) {
  out = silence(0.7, rate);
  // Rising, wavering bell tones a fifth apart, with a sparkling hiss.
  for (double ratio : {1.0, 1.5, 2.0}) {
    // One ratio scales start and end pitch, giving 380, 570 and 760 rising to 1500, 2250 and 3000,
    // so the intervals hold during the glide. Dividing the gain by it gives 0.3, 0.2 and 0.15,
    // which keeps the higher tones from dominating.
    addTone(out, rate,
            {.length = 0.62,
             .freq = 380 * ratio,
             .freqEnd = 1500 * ratio,
             .gain = 0.3 / ratio,
             .attack = 0.25,
             .release = 0.2,
             .vibratoHz = 9,
             .vibratoSemis = 0.4,
             .fmRatio = 2.0,
             .fmIndex = 0.4,
             .fmIndexEnd = 1.5});
  }
  addNoise(out, rate,
           {.length = 0.62,
            .gain = 0.2,
            .attack = 0.4,
            .release = 0.15,
            .filter = FilterType::bandpass,
            .cutoff = 3000,
            .cutoffEnd = 8000,
            .q = 3.0,
            .seed = 301});
  // The echo goes in before `finish`, which comes last in each of these sounds and so works on the
  // complete mix, repeats included.
  addEcho(out, rate, 0.09, 0.35, 0.5);
  finish(out, rate, 0.55);
}

void wizardBlast(int rate, std::vector<float>& out) {
  out = silence(0.6, rate);
  // A zap falling through the octaves into a burst.
  addTone(out, rate,
          {.wave = Wave::square,
           .length = 0.35,
           .freq = 1400,
           .freqEnd = 90,
           .gain = 0.4,
           .attack = 0.002,
           .decay = 0.12,
           .release = 0.1,
           .filter = FilterType::lowpass,
           .cutoff = 5000,
           .cutoffEnd = 600});
  // Burst and boom both start at 0.02 so that the zap's onset is heard first; move them together
  // or the impact splits in two. The 0 is the grit, where the other bursts pass 5000 to 9000.
  burst(out, rate, 0.02, 0.4, 6000, 400, 0.7, 0, 311);
  boom(out, rate, 0.02, 100, 0.06, 0.6);
  addEcho(out, rate, 0.11, 0.3, 0.5);
  finish(out, rate, 0.75);
}

}  // namespace hop::art::sfx
