// The menu theme: harp arpeggios over strings in D minor, a horn and then a flute singing the
// tune, soft frame drums. Intro 4 bars, theme 8, second theme 8, coda 4; the coda's A major
// chord turns back into the intro's D minor.
#include "art/music.hpp"
#include "art/music_instruments.hpp"

namespace hop::art::music {

namespace {

// Sections, enum and patterns share one numbering. A step is a sixteenth note, 1/6 second at 90
// bpm, so the intro's 4 bars take about 10.7 seconds. It is played once; the loop then runs from
// the coda back to the theme.
Score menuScore() {
  enum { intro, theme, second, coda };
  Score s{.bpm = 90,
          .sections = {{4, "Dm . Bb . C . A ."},
                       {8, "Dm . Bb . C . A . Dm . Bb . Gm A Dm ."},
                       {8, "F . C . Dm . Bb . Gm . Dm . Bb C A ."},
                       {4, "Dm . Bb . C . A ."}},
          .order = {intro, theme, second, coda},
          .introSections = 1,
          .lines = {},
          .roomSize = 0.6,
          .reverbMix = 0.7};
  // A held chord is struck again when the harmony moves under the dots, so the theme's seventh bar
  // changes from Gm to A halfway through.
  s.lines.push_back({.instrument = strings,
                     .kind = LineKind::chords,
                     .gain = 0.35,
                     .reverbSend = 0.5,
                     .octave = 3,
                     .patterns = {"x...............", "x...............", "x...............",
                                  "x..............."}});
  // The coda's four tokens fill only half a bar, so the figure plays twice in each. Over Dm, 4 is
  // the third an octave up, F5.
  s.lines.push_back(
      {.instrument = pluck,
       .kind = LineKind::arpeggio,
       .gain = 0.28,
       .reverbSend = 0.45,
       .stepLen = 2,
       .octave = 4,
       .patterns = {"0 1 2 3 4 3 2 1", "0 1 2 3 4 3 2 1", "0 2 1 3 2 4 3 1", "0 2 4 2"}});
  // The closing dashes release D5 after 12 steps, 2 seconds, and leave the last quarter of the bar
  // to rest.
  s.lines.push_back({.instrument = hornLead,
                     .kind = LineKind::notes,
                     .gain = 0.5,
                     .reverbSend = 0.4,
                     .stepLen = 2,
                     .patterns = {"",
                                  "A4 . . . D5 . E5 . | F5 . . . D5 . Bb4 . | C5 . . . E5 . G5 . "
                                  "| E5 . . . C#5 . A4 . | A4 . . . D5 . E5 . | F5 . . . G5 . A5 . "
                                  "| Bb5 . A5 . G5 . E5 . | D5 . . . . . - -",
                                  "", ""}});
  // Rests while the horn plays and enters when it stops, so the two tunes do not overlap by
  // section.
  s.lines.push_back(
      {.instrument = flute,
       .kind = LineKind::notes,
       .gain = 0.45,
       .reverbSend = 0.5,
       .stepLen = 2,
       .patterns = {"", "",
                    "A5 . . . C6 . A5 . | G5 . . . E5 . C5 . | F5 . E5 . D5 . A4 . "
                    "| Bb4 . . . D5 . F5 . | G5 . . . Bb5 . G5 . | F5 . . . E5 . D5 . "
                    "| D5 . F5 . E5 . G5 . | A5 . . . E5 . C#5 .",
                    "D5 . . . . . . . | F5 . . . . . . . | E5 . . . G5 . . . "
                    "| A5 . . . . . - -"}});
  // Four steps per token makes these quarter notes. The chord is read only when a digit starts a
  // note, so a dot would hold the old bass through a chord change.
  s.lines.push_back({.instrument = bassPluck,
                     .kind = LineKind::arpeggio,
                     .gain = 0.45,
                     .reverbSend = 0.1,
                     .stepLen = 4,
                     .octave = 2,
                     .patterns = {"0 . . .", "0 . 2 .", "0 . 2 3", "0 . . ."}});
  s.lines.push_back({.instrument = frameDrum,
                     .kind = LineKind::hits,
                     .gain = 0.5,
                     .reverbSend = 0.25,
                     .patterns = {"", "x.......o.....o.", "x.....o.x...o.o.", "x......."}});
  s.lines.push_back({.instrument = shaker,
                     .kind = LineKind::hits,
                     .gain = 0.4,
                     .reverbSend = 0.2,
                     .patterns = {"", "", "..o...o...o...o.", ""}});
  // The row of dots sets the second hit bars after the first, and > keeps the pattern from
  // wrapping round to strike again.
  s.lines.push_back(
      {.instrument = timpani,
       .kind = LineKind::hits,
       .gain = 0.4,
       .reverbSend = 0.4,
       .patterns = {"", "x>", "x...............................................x.>", ""}});
  return s;
}

}  // namespace

// Replaces the contents of `out` with 64 seconds of samples: the intro, then one pass of the
// 20-bar body.
void menuMusic(int rate, std::vector<float>& out) {
  renderLoop(menuScore(), rate, out);
}

}  // namespace hop::art::music
