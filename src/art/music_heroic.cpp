// Shore and city: a bright march in D major at 132 bpm. Drum-and-brass intro (4 bars), the
// theme on brass over off-beat stabs (8), the theme again with strings and bells (8), a bridge
// in B minor (8) and a climb through G, A and C major (8) whose last A turns back into the
// intro's D.
#include "art/music.hpp"
#include "art/music_instruments.hpp"

namespace hop::art::music {

namespace {

// Each token lasts two steps, an eighth note, so eight tokens fill a bar and 64 fill the section.
// The bar lines are skipped like spaces and not checked: a missing token would shift everything
// after it and wrap the tune early.
constexpr std::string_view kTheme =
    "D5 . . A4 D5 . F#5 . | G5 . F#5 . E5 . D5 . | F#5 . . E5 D5 . A4 . | E5 . . D5 C#5 . A4 . "
    "| D5 . . A4 D5 . F#5 . | B5 . A5 . G5 . B5 . | A5 . F#5 . E5 . C#5 . | D5 . . . . . A4 .";
constexpr std::string_view kBridge =
    "F#5 . . . B5 . . . | B5 . A5 . G5 . . . | F#5 . . . A5 . . . | E5 . . . . . . . "
    "| F#5 . . . B5 . C#6 . | D6 . . . B5 . G5 . | G5 . . . E5 . G5 . | A5 . . . . . . .";
// The last two bars spell out the C and A major triads of the section's closing chords, so the
// tune and the chord row have to change together.
constexpr std::string_view kClimb =
    "B5 . . A5 G5 . D6 . | C#6 . . B5 A5 . E5 . | F#5 . . . A5 . C#6 . | D6 . . . B5 . . . "
    "| B5 . . A5 G5 . D6 . | E6 . . D6 C#6 . A5 . | C6 . . . G5 . E5 . | A5 . . . E5 . C#5 .";
// Its 64 characters cover the four bars once, one per sixteenth step: hits come every 8 steps,
// then every 4, then every 2 in the last half bar.
constexpr std::string_view kIntroTimpani =
    "x.......x.......x.......x.......x.......x.......x...x...x.x.x.x.";

// The enum values index both the sections and each line's patterns, so these must keep the same
// order. Chords take one token per half bar, 8 for 4 bars. With introSections at 1 the intro plays
// once, and the loop runs from the climb back to the theme.
Score heroicScore() {
  enum { intro, theme, themeAgain, bridge, climb };
  Score s{.bpm = 132,
          .sections = {{4, "D . C . G . A ."},
                       {8, "D . G . D . A . D . G . Bm A D ."},
                       {8, "D . G . D . A . D . G . Bm A D ."},
                       {8, "Bm . G . D . A . Bm . G . Em . A ."},
                       {8, "G . A . F#m . Bm . G . A . C . A ."}},
          .order = {intro, theme, themeAgain, bridge, climb},
          .introSections = 1,
          .lines = {},
          .roomSize = 0.45,
          .reverbMix = 0.5};
  // An empty pattern silences a line for that section; here the brass waits out the intro.
  s.lines.push_back({.instrument = brassLead,
                     .kind = LineKind::notes,
                     .gain = 0.5,
                     .reverbSend = 0.3,
                     .stepLen = 2,
                     .patterns = {"", kTheme, kTheme, kBridge, kClimb}});
  // Digits pick chord tones: over D, 3 wraps past the triad to the root an octave up, D6, and 4 to
  // the F# above it.
  s.lines.push_back({.instrument = bell,
                     .kind = LineKind::arpeggio,
                     .gain = 0.16,
                     .reverbSend = 0.5,
                     .stepLen = 2,
                     .octave = 5,
                     .patterns = {"", "", "0 2 1 3 2 4 3 1", "", "0 1 2 3 2 1 2 3"}});
  s.lines.push_back(
      {.instrument = strings,
       .kind = LineKind::chords,
       .gain = 0.25,
       .reverbSend = 0.5,
       .octave = 3,
       .patterns = {"", "", "x...............", "x...............", "x..............."}});
  // The dash ends a chord; without it the dots would hold each stab until the next x.
  s.lines.push_back({.instrument = stab,
                     .kind = LineKind::chords,
                     .gain = 0.22,
                     .reverbSend = 0.2,
                     .octave = 4,
                     .patterns = {"x.-...x.-.x.-...", "..x-..x-..x-..x-", "..x-..x-..x-..x-", "",
                                  "..x-..x-..x-..x-"}});
  s.lines.push_back({.instrument = bassPluck,
                     .kind = LineKind::arpeggio,
                     .gain = 0.5,
                     .reverbSend = 0.05,
                     .stepLen = 2,
                     .octave = 2,
                     .patterns = {"0 . . . 0 . 0 0", "0 3 2 3 0 3 2 3", "0 3 2 3 0 3 2 3",
                                  "0 . 2 . 3 . 2 .", "0 0 3 0 2 0 3 0"}});
  s.lines.push_back({.instrument = kick,
                     .kind = LineKind::hits,
                     .gain = 0.55,
                     .reverbSend = 0.0,
                     .patterns = {"x.......x.......", "x.......x.x.....", "x.......x.x.....",
                                  "x.......x.......", "x...x...x...x..."}});
  s.lines.push_back({.instrument = snare,
                     .kind = LineKind::hits,
                     .gain = 0.45,
                     .reverbSend = 0.2,
                     .patterns = {"....x.......x.xx", "....x.......x...", "....x.......x..o",
                                  "....x.......x...", "....x..o....x.oo"}});
  s.lines.push_back({.instrument = hatClosed,
                     .kind = LineKind::hits,
                     .gain = 0.4,
                     .reverbSend = 0.05,
                     .patterns = {"", "x.o.x.o.x.o.x.o.", "x.o.x.o.x.o.x.o.", "x.o.x.o.x.o.x.o.",
                                  "xoxoxoxoxoxoxoxo"}});
  // The > ends the line for the section, leaving a single hit; a bare x would repeat on every
  // step.
  s.lines.push_back({.instrument = timpani,
                     .kind = LineKind::hits,
                     .gain = 0.45,
                     .reverbSend = 0.3,
                     .patterns = {kIntroTimpani, "", "", "x>", ""}});
  s.lines.push_back({.instrument = crash,
                     .kind = LineKind::hits,
                     .gain = 0.35,
                     .reverbSend = 0.3,
                     .patterns = {"", "x>", "x>", "", "x>"}});
  return s;
}

}  // namespace

// Discards what `out` held and leaves the intro followed by one pass of the body, about 65 seconds
// in all.
void mapMusic1(int rate, std::vector<float>& out) {
  renderLoop(heroicScore(), rate, out);
}

}  // namespace hop::art::music
