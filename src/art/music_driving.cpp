// Countryside and volcano: a driving E minor piece at 150 bpm. Bass and kick intro (4 bars), a
// saw-lead riff (8), a darker A minor / F major passage (8), a tom break (4), the riff again
// with stabs (8) and a final climb (8) ending on B major, the dominant that leads back to Em.
#include "art/music.hpp"
#include "art/music_instruments.hpp"

namespace hop::art::music {

namespace {

// Bars are split by "|" and hold eight entries each. At stepLen 2 that makes 16 steps, the same
// bar length as the drum strings. The eight bars match the length of the riff sections, and the
// last one uses B, D# and F#, the notes of the B chord beneath it.
constexpr std::string_view kRiff =
    "E5 . G5 . B5 . A5 G5 | E5 . . . C5 . D5 E5 | F#5 . A5 . D5 . F#5 . | E5 . . . . . B4 . "
    "| E5 . G5 . B5 . E6 . | D6 . C6 . B5 . G5 . | A5 . F#5 . D5 . A5 . | B5 . . . D#5 . F#5 .";
constexpr std::string_view kDark =
    "A4 . . . C5 . E5 . | B4 . . . . . G4 . | A4 . . . C5 . F5 . | E5 . . . . . . . "
    "| A5 . . . G5 . E5 . | G5 . . . F#5 . E5 . | F5 . E5 . C5 . A4 . | B4 . . . D#5 . F#5 .";
// The last two bars lie over B major and use its notes D#, F# and B, which pull back to E minor
// when the piece starts again.
constexpr std::string_view kClimb =
    "G5 . . . E5 . G5 . | A5 . . . F#5 . A5 . | B5 . . A5 G5 . E5 . | B4 . E5 . G5 . B5 . "
    "| C6 . . . B5 . G5 . | A5 . . . D6 . C6 . | B5 . . . A5 . F#5 . | D#5 . . . B4 . . .";

// Builds the whole score as data; renderLoop turns it into samples. The enum values are positions
// in sections, and the patterns of each line follow the same order, six entries per line. Adding
// or moving a section means changing the enum, sections, order and the patterns of all lines
// together.
Score drivingScore() {
  enum { intro, riff, dark, brk, riffAgain, climb };
  // Chord strings have two entries per bar, so four bars need eight and eight bars sixteen. One
  // pass is 40 bars, which at four beats each and 150 bpm lasts 64 seconds.
  Score s{.bpm = 150,
          .sections = {{4, "Em . F . Em . D ."},
                       {8, "Em . C . D . Em . Em . C . D . B ."},
                       {8, "Am . Em . F . Em . Am . Em . F . B ."},
                       {4, "Em . F . Em . F ."},
                       {8, "Em . C . D . Em . Em . C . D . B ."},
                       {8, "C . D . Em . Em . C . D . B . B ."}},
          .order = {intro, riff, dark, brk, riffAgain, climb},
          .introSections = 1,
          .lines = {},
          .roomSize = 0.4,
          .reverbMix = 0.45};
  s.lines.push_back({.instrument = sawLead,
                     .kind = LineKind::notes,
                     .gain = 0.42,
                     .reverbSend = 0.25,
                     .stepLen = 2,
                     .patterns = {"", kRiff, kDark, "", kRiff, kClimb}});
  // The bass patterns are digits, not note names, so one short figure can follow the changing
  // chords of a section.
  s.lines.push_back({.instrument = bassDrive,
                     .kind = LineKind::arpeggio,
                     .gain = 0.55,
                     .reverbSend = 0.0,
                     .stepLen = 2,
                     .octave = 2,
                     .patterns = {"0 0 3 0 0 3 0 3", "0 0 3 0 0 3 0 3", "0 0 0 0 2 2 3 3",
                                  "0 . . .", "0 0 3 0 0 3 0 3", "0 0 3 0 2 0 3 0"}});
  s.lines.push_back(
      {.instrument = choir,
       .kind = LineKind::chords,
       .gain = 0.3,
       .reverbSend = 0.5,
       .octave = 3,
       .patterns = {"", "", "x...............", "x...............", "", "x..............."}});
  // Stabs fall on steps 0, 6 and 12 of the 16, groups of 6, 6 and 4 that push against the kick on
  // 0, 4, 8 and 12.
  s.lines.push_back({.instrument = stab,
                     .kind = LineKind::chords,
                     .gain = 0.2,
                     .reverbSend = 0.2,
                     .octave = 4,
                     .patterns = {"", "", "", "", "x.-...x.-...x.-.", "x.-...x.-...x.-."}});
  // One kick on each beat; the climb adds one on step 14 to lead into the next bar, and the break
  // has just the first.
  s.lines.push_back({.instrument = kick,
                     .kind = LineKind::hits,
                     .gain = 0.5,
                     .reverbSend = 0.0,
                     .patterns = {"x...x...x...x...", "x...x...x...x...", "x...x...x...x...",
                                  "x...............", "x...x...x...x...", "x...x...x...x.x."}});
  // Patterns may differ in length. The climb's is 32 steps, two bars: a plain first bar with hits
  // on 4 and 12, then a fill on 4, 10, 12, 14 and 15.
  s.lines.push_back({.instrument = snare,
                     .kind = LineKind::hits,
                     .gain = 0.5,
                     .reverbSend = 0.15,
                     .patterns = {"", "....x.......x...", "....x.......x...", "",
                                  "....x.......x..x", "....x.......x.......x.....x.x.xx"}});
  // In the intro the hat falls on steps 2, 6, 10 and 14, halfway between the kicks. In the climb
  // it fills all 16 steps.
  s.lines.push_back({.instrument = hatClosed,
                     .kind = LineKind::hits,
                     .gain = 0.35,
                     .reverbSend = 0.05,
                     .patterns = {"..x...x...x...x.", "o.x.o.x.o.x.o.x.", "o.x.o.x.o.x.o.x.", "",
                                  "o.x.o.x.o.x.o.x.", "oxoxoxoxoxoxoxox"}});
  s.lines.push_back({.instrument = tomLow,
                     .kind = LineKind::hits,
                     .gain = 0.5,
                     .reverbSend = 0.2,
                     .patterns = {"", "", "", "x..x..x...x..x..", "", ""}});
  // Written to interlock with the low tom: that one plays on 0, 3, 6, 10 and 13, this one on 4,
  // 11, 13 and 15, so they meet only on 13.
  s.lines.push_back({.instrument = tomHigh,
                     .kind = LineKind::hits,
                     .gain = 0.45,
                     .reverbSend = 0.2,
                     .patterns = {"", "", "", "....x......x.x.x", "", ""}});
  s.lines.push_back({.instrument = crash,
                     .kind = LineKind::hits,
                     .gain = 0.35,
                     .reverbSend = 0.3,
                     .patterns = {"", "x>", "x>", "", "x>", "x>"}});
  return s;
}

}  // namespace

// The score is built anew on each call and nothing is kept between calls.
void mapMusic2(int rate, std::vector<float>& out) {
  renderLoop(drivingScore(), rate, out);
}

}  // namespace hop::art::music
