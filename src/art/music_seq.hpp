#pragma once
// A small step sequencer: a score of sections, each with a chord progression and one pattern per
// line; lines play notes, held chords, arpeggios over the chords, or drum hits.
#include <cstdint>
#include <string_view>
#include <vector>

#include "art/synth.hpp"

namespace hop::art::music {

// One note handed to an instrument; `velocity` already includes the line's gain.
struct NoteEvent {
  double at = 0;      // seconds from the start of the buffer
  double length = 0;  // seconds the note is held (instruments add their own release)
  double freq = 0;    // Hz (0 for unpitched hits)
  double velocity = 1;
  std::uint32_t seed = 1;  // differs per note, for noise-based instruments
};

using Instrument = void (*)(synth::Buffer& out, int rate, const NoteEvent& note);

enum class LineKind {
  notes,   // tokens: note names ("A4", "C#5", "Bb3"), "." holds, "-" rests; "!" / "?" louder/softer
  chords,  // characters per step: "x"/"o" strike the section's chord, "." hold, "-" release
  arpeggio,  // tokens: chord-tone indices ("0" root, "3" root an octave up on a triad), ".", "-"
  hits,      // characters per step: "x" full, "o" soft, anything else silent
};
// In chords and hits patterns ">" ends the pattern: the rest of the section stays silent
// instead of the pattern repeating (so "x>" is one hit on the section's first step).

struct Line {
  Instrument instrument = nullptr;
  LineKind kind = LineKind::notes;
  double gain = 0.5;
  double reverbSend = 0.2;                 // share of the line sent through the reverb
  int stepLen = 1;                         // sixteenth-steps per token (chords and hits: always 1)
  int octave = 3;                          // octave of chord roots for chords and arpeggio lines
  std::vector<std::string_view> patterns;  // one per section, repeated to fill it; "" is silent
};

struct Section {
  int bars = 4;
  std::string_view chords;  // chord symbols, one per half bar; "." keeps the previous chord
};

struct Score {
  double bpm = 120;
  std::vector<Section> sections;
  std::vector<int> order;  // sections in playing order
  int introSections = 0;   // the first ones play once; the end loops back to the one after them
  std::vector<Line> lines;
  double roomSize = 0.5;
  double reverbMix = 0.5;
  double loudness = 0.16;  // RMS of the finished loop
  double peak = 0.85;      // peaks are bent smoothly to stay below this
};

// Length of one pass through the order, and of its intro alone.
double loopSeconds(const Score& score);
double introSeconds(const Score& score);
// Renders the intro and one seamless loop body after it: whatever rings past the end is folded
// onto the body's start, where playing goes on after the end.
void renderLoop(const Score& score, int rate, synth::Buffer& out);

// Frequency of a note name such as "A4" or "C#5"; 0 when it is not one.
double noteFreq(std::string_view name);
// Semitone offsets above the root of a chord symbol such as "Dm", "A7", "Fmaj7"; empty if unknown.
// `root` receives the root's MIDI number in `octave`.
std::vector<int> chordTones(std::string_view symbol, int octave, int& root);

}  // namespace hop::art::music
