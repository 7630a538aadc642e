// Menu, pickup and reward sounds: clean tones, mostly square and triangle, so they read as
// interface rather than as the fight.
#include "art/sfx.hpp"
#include "art/synth.hpp"

namespace hop::art::sfx {

using namespace synth;

namespace {

// One bright arpeggio note with a quick decay.
void chime(Buffer& out, int rate, Wave wave, double at, double freq, double length, double gain) {
  // Decay and release are both 0.4 of `length`, so short notes are plucked and long ones ring:
  // 0.07 gives 0.028, 0.22 gives 0.088. The pulse width is passed for triangle notes as well as
  // square ones.
  addTone(out, rate,
          {.wave = wave,
           .at = at,
           .length = length,
           .freq = freq,
           .gain = gain,
           .attack = 0.002,
           .decay = length * 0.4,
           .release = length * 0.4,
           .pulseWidth = 0.25,
           .filter = FilterType::lowpass,
           .cutoff = 6000});
}

}  // namespace

void buttonPressPause(int rate, std::vector<float>& out) {
  out = silence(0.08, rate);
  // The quick drop from 1500 to 900 makes this a press rather than a note, and the decay of 0.018
  // ends it before a pitch can settle in the ear.
  addTone(out, rate,
          {.length = 0.075,
           .freq = 1500,
           .freqEnd = 900,
           .gain = 0.8,
           .attack = 0.001,
           .decay = 0.018,
           .release = 0.03});
  // A tick of 0.015 above 4000 supplies the mechanical contact; the tone alone would be a soft
  // blip.
  addNoise(out, rate,
           {.length = 0.015,
            .gain = 0.4,
            .attack = 0.0005,
            .decay = 0.003,
            .release = 0.006,
            .filter = FilterType::highpass,
            .cutoff = 4000,
            .seed = 101});
  finish(out, rate, 0.5);
}

void cantSelect(int rate, std::vector<float>& out) {
  out = silence(0.3, rate);
  for (double at : {0.0, 0.15}) {
    // The buzzes run from 0 to 0.13 and from 0.15 to 0.28, so a gap of 0.02 separates them.
    // Lengthening them past 0.15 would merge the double refusal into one sound.
    addTone(out, rate,
            {.wave = Wave::square,
             .at = at,
             .length = 0.13,
             .freq = 140,
             .freqEnd = 125,
             .gain = 0.6,
             .attack = 0.003,
             .release = 0.03,
             .filter = FilterType::lowpass,
             .cutoff = 1000});
  }
  finish(out, rate, 0.4);
}

void selectCharacter(int rate, std::vector<float>& out) {
  out = silence(0.4, rate);
  // A blade drawn from its sheath: a narrow rising hiss, then a ring.
  addNoise(out, rate,
           {.length = 0.25,
            .gain = 0.7,
            .attack = 0.03,
            .decay = 0.08,
            .release = 0.08,
            .filter = FilterType::bandpass,
            .cutoff = 2500,
            .cutoffEnd = 7500,
            .q = 4.0,
            .seed = 111});
  // The ring starts at 0.06, while the hiss is still sounding, so the blade seems to sing as it
  // leaves the sheath. The modulator at 1760 * 2.76 = 4857.6 makes it metallic, and the falling
  // index leaves a purer tone.
  addTone(out, rate,
          {.at = 0.06,
           .length = 0.33,
           .freq = 1760,
           .gain = 0.45,
           .attack = 0.002,
           .decay = 0.1,
           .release = 0.15,
           .fmRatio = 2.76,
           .fmIndex = 2.0,
           .fmIndexEnd = 0.2});
  // 2637 is about 1.5 times 1760, a fifth above the ring. It starts at the same 0.06 and must move
  // with it.
  addTone(out, rate,
          {.at = 0.06, .length = 0.3, .freq = 2637, .gain = 0.2, .decay = 0.08, .release = 0.1});
  finish(out, rate, 0.65);
}

void coinGrab(int rate, std::vector<float>& out) {
  out = silence(0.25, rate);
  chime(out, rate, Wave::square, 0.0, 987.77, 0.07, 0.5);
  // The second note, a fourth higher, comes in at 0.055 before the first ends at 0.07, so the step
  // has no gap. It ends at 0.245, just inside the 0.25 buffer.
  chime(out, rate, Wave::square, 0.055, 1318.51, 0.19, 0.5);
  finish(out, rate, 0.5);
}

void health(int rate, std::vector<float>& out) {
  out = silence(0.4, rate);
  constexpr double kNotes[] = {523.25, 659.26, 783.99, 1046.5};
  // A C major arpeggio with notes 0.06 apart and 0.22 long, so several ring at once. The last ends
  // at 0.18 + 0.22 = 0.4, exactly the buffer; a fifth note would need a longer one.
  for (int i = 0; i < 4; ++i) chime(out, rate, Wave::triangle, 0.06 * i, kNotes[i], 0.22, 0.5);
  addEcho(out, rate, 0.07, 0.3, 0.6);
  finish(out, rate, 0.55);
}

void expCounter(int rate, std::vector<float>& out) {
  out = silence(0.045, rate);
  // This is the shortest sound here, at 0.045, and has the lowest final level, 0.35, which suits a
  // tick that may be repeated quickly.
  addTone(out, rate,
          {.length = 0.044,
           .freq = 2093,
           .gain = 0.6,
           .attack = 0.001,
           .decay = 0.008,
           .release = 0.02});
  // A fifth above the main tone but gone sooner, with a length of 0.03 against 0.044, so it
  // colours only the onset.
  addTone(out, rate,
          {.wave = Wave::triangle,
           .length = 0.03,
           .freq = 3136,
           .gain = 0.3,
           .attack = 0.001,
           .decay = 0.005,
           .release = 0.015});
  finish(out, rate, 0.35);
}

void levelUp(int rate, std::vector<float>& out) {
  out = silence(1.1, rate);
  constexpr double kRun[] = {392.0, 523.25, 659.26, 783.99};
  // The run steps by 0.08, so its four notes start at 0, 0.08, 0.16 and 0.24. The chord's start of
  // 0.32 is the next step; change the spacing and that start has to change too.
  for (int i = 0; i < 4; ++i) chime(out, rate, Wave::square, 0.08 * i, kRun[i], 0.16, 0.35);
  // The held top note over a major chord, with a little vibrato for a brassy finish.
  constexpr double kChord[] = {523.25, 659.26, 783.99, 1046.5};
  for (double f : kChord) {
    // The test on `f` picks out only 1046.5, which gets twice the gain of the other three so that
    // the melody's top note stands out. The chord ends at 1.02, leaving 0.08 of the buffer.
    addTone(out, rate,
            {.wave = Wave::saw,
             .at = 0.32,
             .length = 0.7,
             .freq = f,
             .gain = f > 1000 ? 0.3 : 0.15,
             .attack = 0.01,
             .decay = 0.35,
             .release = 0.3,
             .vibratoHz = 6.0,
             .vibratoSemis = 0.15,
             .vibratoDelay = 0.1,
             .filter = FilterType::lowpass,
             .cutoff = 4000,
             .cutoffEnd = 1200});
  }
  addReverb(out, rate, 0.5, 0.5);
  finish(out, rate, 0.75);
}

void levelStartTitle(int rate, std::vector<float>& out) {
  out = silence(1.4, rate);
  // A drum boom, a brass stab on D major and a cymbal wash: the curtain going up.
  addTone(out, rate,
          {.length = 1.0,
           .freq = 95,
           .freqEnd = 42,
           .slideTau = 0.1,
           .gain = 0.9,
           .attack = 0.002,
           .decay = 0.3,
           .release = 0.4});
  constexpr double kStab[] = {146.83, 220.0, 293.66, 369.99, 440.0};
  for (double f : kStab) {
    // Five saws at 0.22 each could sum to 1.1 before the drum and the cymbal are added, so adding
    // a chord note calls for a lower gain. The vibrato waits 0.2, which keeps the attack of the
    // stab steady.
    addTone(out, rate,
            {.wave = Wave::saw,
             .length = 1.1,
             .freq = f,
             .gain = 0.22,
             .attack = 0.01,
             .decay = 0.4,
             .release = 0.5,
             .vibratoHz = 5.0,
             .vibratoSemis = 0.08,
             .vibratoDelay = 0.2,
             .filter = FilterType::lowpass,
             .cutoff = 3500,
             .cutoffEnd = 600});
  }
  addNoise(out, rate,
           {.length = 1.2,
            .gain = 0.2,
            .attack = 0.002,
            .decay = 0.35,
            .release = 0.5,
            .filter = FilterType::highpass,
            .cutoff = 5000,
            .seed = 171});
  // The reverb covers drum, brass and cymbal together, placing them in one space, and precedes
  // `finish` so that the tail is part of the final mix.
  addReverb(out, rate, 0.7, 0.6);
  finish(out, rate, 0.8);
}

}  // namespace hop::art::sfx
