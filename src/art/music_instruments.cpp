/*
 * Turns one note event into sound by describing tones and noise to the synth, which mixes them
 * into the caller's buffer. Pitched voices start from a common sustained tone, set its filter and
 * movement, add it, and often alter the same tone and add it again as a second layer. Drums
 * combine a falling sine with filtered noise, or use noise alone, at fixed pitches. Nothing is
 * kept between calls, which lets the sequencer render a note once and paste copies.
 */
#include "art/music_instruments.hpp"

#include <algorithm>

namespace hop::art::music {

using namespace synth;

namespace {

// A pitched voice sustained for the note and released over `release` after it.
Tone held(const NoteEvent& n, Wave wave, double gain, double attack, double release) {
  // The tone's length includes the release: a 0.5 second note with a 0.09 release runs 0.59
  // seconds. The sequencer's buffer leaves 2.5 seconds past the note, so a longer release would
  // not fit.
  return {.wave = wave,
          .at = n.at,
          .length = n.length + release,
          .freq = n.freq,
          .gain = n.velocity * gain,
          .attack = attack,
          .release = release};
}

// A short drum body: a sine dropping from `from` to `to`.
void drumBody(Buffer& out, int rate, const NoteEvent& n, double from, double to, double decay,
              double gain) {
  // Every time but the attack scales with `decay`, and the note's length plays no part: a decay of
  // 0.11 gives 0.44 seconds of sound with a slide constant of 0.044.
  addTone(out, rate,
          {.at = n.at,
           .length = decay * 4,
           .freq = from,
           .freqEnd = to,
           .slideTau = decay * 0.4,
           .gain = n.velocity * gain,
           .attack = 0.001,
           .decay = decay,
           .release = decay * 1.5});
}

void noiseBurst(Buffer& out, int rate, const NoteEvent& n, FilterType type, double cutoff,
                double decay, double gain, double attack = 0.0008) {
  // The floor on the length matters for very short decays: the kick's 0.003 would give 0.012
  // seconds and is raised to 0.02. The seed comes from the event, so the same event gives the same
  // request.
  addNoise(out, rate,
           {.at = n.at,
            .length = std::max(0.02, decay * 4),
            .gain = n.velocity * gain,
            .attack = attack,
            .decay = decay,
            .release = decay * 1.5,
            .filter = type,
            .cutoff = cutoff,
            .q = 0.8,
            .seed = n.seed});
}

}  // namespace

// The second layer reuses `t`, so it keeps the vibrato and the filter sweep, and its gain is half
// the first's. The detune of 1.004, about 7 cents, makes the two beat slowly. The cutoff cap takes
// effect above 1000 Hz: D6 would ask for about 8200.
void brassLead(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.5, 0.025, 0.09);
  t.vibratoHz = 5.5;
  t.vibratoSemis = 0.18;
  t.vibratoDelay = 0.18;
  t.filter = FilterType::lowpass;
  t.cutoff = std::min(7000.0, n.freq * 7);
  t.cutoffEnd = n.freq * 2.5;
  addTone(out, rate, t);
  t.wave = Wave::square;
  t.freq *= 1.004;
  t.pulseWidth = 0.42;
  t.gain *= 0.5;
  addTone(out, rate, t);
}

// The triangle layer has to switch the filter off, since `t` still carries the saw's lowpass.
void hornLead(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.55, 0.06, 0.18);
  t.vibratoHz = 5.0;
  t.vibratoSemis = 0.15;
  t.vibratoDelay = 0.3;
  t.filter = FilterType::lowpass;
  t.cutoff = n.freq * 3.5;
  t.cutoffEnd = n.freq * 2.0;
  addTone(out, rate, t);
  t.wave = Wave::triangle;
  t.filter = FilterType::none;
  t.gain *= 0.8;
  addTone(out, rate, t);
}

void sawLead(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.45, 0.008, 0.06);
  t.vibratoHz = 6.0;
  t.vibratoSemis = 0.2;
  t.vibratoDelay = 0.15;
  t.filter = FilterType::lowpass;
  t.cutoff = std::min(8000.0, n.freq * 9);
  t.cutoffEnd = n.freq * 3;
  t.q = 1.6;
  addTone(out, rate, t);
  t.freq *= 0.995;
  t.gain *= 0.7;
  addTone(out, rate, t);
}

// The second tone is a faint octave, 12 percent of the first. The breath noise is centred on that
// octave too, worked out from `n.freq` because `t.freq` is already doubled.
void flute(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::sine, 0.6, 0.07, 0.14);
  t.vibratoHz = 5.0;
  t.vibratoSemis = 0.22;
  t.vibratoDelay = 0.25;
  addTone(out, rate, t);
  t.freq *= 2.0;
  t.gain *= 0.12;
  addTone(out, rate, t);
  addNoise(out, rate,
           {.at = n.at,
            .length = n.length + 0.1,
            .gain = n.velocity * 0.12,
            .attack = 0.03,
            .decay = 0.25,
            .release = 0.1,
            .filter = FilterType::bandpass,
            .cutoff = n.freq * 2,
            .q = 2.5,
            .seed = n.seed});
}

// Longer notes also fade more slowly: one of 0.33 seconds gets a decay of about 0.35.
void pluck(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.45, 0.002, 0.5);
  t.decay = 0.25 + n.length * 0.3;
  t.filter = FilterType::lowpass;
  t.cutoff = std::min(9000.0, n.freq * 10);
  t.cutoffEnd = n.freq * 1.3;
  addTone(out, rate, t);
  t.wave = Wave::triangle;
  t.filter = FilterType::none;
  t.gain *= 0.6;
  addTone(out, rate, t);
}

// The modulation index falls to zero, so a clangorous strike settles into a plain sine. The ratio
// of 3.5 is not whole, which puts overtones off the harmonic series.
void bell(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::sine, 0.4, 0.002, 1.0);
  t.decay = 0.45;
  t.fmRatio = 3.5;
  t.fmIndex = 2.2;
  t.fmIndexEnd = 0.0;
  addTone(out, rate, t);
}

// Each pass builds a fresh tone, so the detunings do not multiply. Scaling the vibrato rate as
// well keeps the two voices from wavering in step.
void strings(Buffer& out, int rate, const NoteEvent& n) {
  for (double detune : {0.996, 1.004}) {
    Tone t = held(n, Wave::saw, 0.22, 0.35, 0.6);
    t.freq *= detune;
    t.vibratoHz = 4.5 * detune;
    t.vibratoSemis = 0.08;
    t.filter = FilterType::lowpass;
    t.cutoff = std::min(1800.0, n.freq * 5);
    addTone(out, rate, t);
  }
}

// The upper layer sits just sharp of the octave, at 2.003, so it drifts against the lower one
// instead of locking to it.
void choir(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::triangle, 0.35, 0.6, 0.9);
  t.tremoloHz = 3.0;
  t.tremoloDepth = 0.2;
  t.filter = FilterType::lowpass;
  t.cutoff = 1200;
  addTone(out, rate, t);
  t.wave = Wave::sine;
  t.freq *= 2.003;
  t.gain *= 0.4;
  t.filter = FilterType::none;
  addTone(out, rate, t);
}

void stab(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.35, 0.004, 0.12);
  t.decay = 0.12;
  t.filter = FilterType::lowpass;
  t.cutoff = 3500;
  t.cutoffEnd = 700;
  addTone(out, rate, t);
}

// The unfiltered triangle keeps the fundamental steady while the lowpass closes on the saw, from 5
// to 1.8 times the pitch.
void bassPluck(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.5, 0.004, 0.07);
  t.decay = 0.3;
  t.filter = FilterType::lowpass;
  t.cutoff = n.freq * 5;
  t.cutoffEnd = n.freq * 1.8;
  addTone(out, rate, t);
  t.wave = Wave::triangle;
  t.filter = FilterType::none;
  t.gain *= 0.8;
  addTone(out, rate, t);
}

// The square sounds an octave below the note but keeps the saw's filter sweep and resonance.
void bassDrive(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::saw, 0.45, 0.003, 0.04);
  t.decay = 0.2;
  t.filter = FilterType::lowpass;
  t.cutoff = 1100;
  t.cutoffEnd = 380;
  t.q = 1.4;
  addTone(out, rate, t);
  t.wave = Wave::square;
  t.pulseWidth = 0.3;
  t.freq *= 0.5;
  t.gain *= 0.5;
  addTone(out, rate, t);
}

void subBass(Buffer& out, int rate, const NoteEvent& n) {
  Tone t = held(n, Wave::sine, 0.7, 0.02, 0.2);
  addTone(out, rate, t);
  t.wave = Wave::triangle;
  t.gain *= 0.25;
  addTone(out, rate, t);
}

void kick(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 150, 48, 0.11, 1.0);
  noiseBurst(out, rate, n, FilterType::highpass, 3000, 0.003, 0.25);
}

// Both noise layers get the same seed and differ in filter, decay and gain.
void snare(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 200, 165, 0.04, 0.5);
  noiseBurst(out, rate, n, FilterType::bandpass, 2200, 0.06, 0.75);
  noiseBurst(out, rate, n, FilterType::highpass, 6000, 0.04, 0.3);
}

void hatClosed(Buffer& out, int rate, const NoteEvent& n) {
  noiseBurst(out, rate, n, FilterType::highpass, 7500, 0.014, 0.6);
}

void hatOpen(Buffer& out, int rate, const NoteEvent& n) {
  noiseBurst(out, rate, n, FilterType::highpass, 7000, 0.09, 0.3);
}

void tomLow(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 115, 78, 0.16, 0.9);
  noiseBurst(out, rate, n, FilterType::lowpass, 1200, 0.015, 0.3);
}

void tomHigh(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 175, 125, 0.13, 0.8);
  noiseBurst(out, rate, n, FilterType::lowpass, 1800, 0.012, 0.3);
}

void frameDrum(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 88, 64, 0.2, 0.9);
  noiseBurst(out, rate, n, FilterType::bandpass, 700, 0.03, 0.35);
}

void handDrumTek(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 430, 380, 0.025, 0.6);
  noiseBurst(out, rate, n, FilterType::bandpass, 3200, 0.018, 0.8);
}

// The last argument replaces the default attack with one 15 times slower, softening the onset.
void shaker(Buffer& out, int rate, const NoteEvent& n) {
  noiseBurst(out, rate, n, FilterType::highpass, 5500, 0.022, 0.8, 0.012);
}

// The two bodies lie roughly a fifth apart and do not follow the chords. The lower one runs 2
// seconds, close to the 2.5 the sequencer is sure to leave.
void timpani(Buffer& out, int rate, const NoteEvent& n) {
  drumBody(out, rate, n, 78, 72, 0.5, 0.9);
  drumBody(out, rate, n, 118, 110, 0.3, 0.3);
  noiseBurst(out, rate, n, FilterType::lowpass, 500, 0.05, 0.3);
}

void crash(Buffer& out, int rate, const NoteEvent& n) {
  noiseBurst(out, rate, n, FilterType::highpass, 4000, 0.45, 0.5, 0.002);
}

}  // namespace hop::art::music
