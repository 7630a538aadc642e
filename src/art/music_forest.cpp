// The forest: slow and mysterious, A minor at 80 bpm. Bells over a choir drone (4 bars), a
// flute tune with hand drums (8), a quieter passage on F major 7 and C (6), and a short return
// (4) whose E major leads back to the opening A minor.
#include "art/music.hpp"
#include "art/music_instruments.hpp"

namespace hop::art::music {

namespace {

// Eight bars of eight entries, one bar per chord of the tune section. The fourth bar rests on B
// and G#, both notes of the E chord below it.
constexpr std::string_view kTune =
    "E5 . . . A4 . B4 C5 | D5 . . . . . B4 . | C5 . . . F5 . E5 . | B4 . . . G#4 . . . "
    "| A4 . C5 . E5 . A5 . | G5 . . . F#5 . D5 . | F5 . . . E5 . D5 . | E5 . . . . . . -";
// Six bars, because the quiet section is six bars long; the melody and the section's bar count
// have to be changed together.
constexpr std::string_view kQuiet =
    "A4 . . . C5 . . . | G4 . . . E5 . . . | F5 . . . D5 . . . | E5 . . . C5 . . . "
    "| A5 . . . . . G5 F5 | E5 . . . . . . .";
constexpr std::string_view kReturn =
    "E5 . . . . . . . | C5 . . . . . . . | D5 . . . F5 . . . | E5 . . . . . . -";

// Same scheme as the driving score: the enum gives positions in sections, and each line lists four
// patterns in that order.
Score forestScore() {
  enum { intro, tune, quiet, ret };
  // The sections add up to 4 + 8 + 6 + 4 = 22 bars, which at 80 bpm and four beats a bar is 66
  // seconds. roomSize and reverbMix are set well above the driving piece's 0.4 and 0.45.
  Score s{.bpm = 80,
          .sections = {{4, "Amadd9 . Fmaj7 . Amadd9 . E ."},
                       {8, "Am . G . Fmaj7 . E . Am . G . Dm . E ."},
                       {6, "Fmaj7 . C . Dm . Am . Fmaj7 . E ."},
                       {4, "Am . Fmaj7 . Dm . E ."}},
          .order = {intro, tune, quiet, ret},
          .introSections = 1,
          .lines = {},
          .roomSize = 0.7,
          .reverbMix = 0.8};
  s.lines.push_back({.instrument = flute,
                     .kind = LineKind::notes,
                     .gain = 0.5,
                     .reverbSend = 0.55,
                     .stepLen = 2,
                     .patterns = {"", kTune, kQuiet, kReturn}});
  // In the tune the bells climb in a zigzag from 0 to 5, and in the quiet passage they come back
  // down from 4.
  s.lines.push_back(
      {.instrument = bell,
       .kind = LineKind::arpeggio,
       .gain = 0.18,
       .reverbSend = 0.7,
       .stepLen = 2,
       .octave = 5,
       .patterns = {"0 . 2 . 4 . 3 .", "0 2 1 3 2 4 3 5", "4 2 3 1 2 0 1 .", "0 . 2 . 4 . 3 ."}});
  // One chord every 16 steps fits the chord strings, where each chord lasts one bar.
  s.lines.push_back({.instrument = choir,
                     .kind = LineKind::chords,
                     .gain = 0.32,
                     .reverbSend = 0.6,
                     .octave = 3,
                     .patterns = {"x...............", "x...............", "x...............",
                                  "x..............."}});
  // With stepLen 4, four entries fill a bar and land on steps 0, 4, 8 and 12. The second note
  // therefore comes on step 12 in the tune but on 8 in the quiet passage.
  s.lines.push_back({.instrument = subBass,
                     .kind = LineKind::arpeggio,
                     .gain = 0.3,
                     .reverbSend = 0.1,
                     .stepLen = 4,
                     .octave = 2,
                     .patterns = {"0 . . .", "0 . . 2", "0 . 2 .", "0 . . 2"}});
  // The beat falls on steps 0, 6 and 10, and the quiet passage drops the 6.
  s.lines.push_back({.instrument = frameDrum,
                     .kind = LineKind::hits,
                     .gain = 0.45,
                     .reverbSend = 0.25,
                     .patterns = {"", "x.....x...x.....", "x.........x.....", "x.....x...x....."}});
  // Mostly fills the spaces around the frame drum: of its steps 2, 4, 8, 10, 12 and 15, only 10
  // coincides with a drum beat. The quiet passage keeps 4 and 12.
  s.lines.push_back({.instrument = handDrumTek,
                     .kind = LineKind::hits,
                     .gain = 0.4,
                     .reverbSend = 0.25,
                     .patterns = {"", "..o.o...o.o.o..o", "....o.......o...", "..o.o...o.o.o..o"}});
  s.lines.push_back({.instrument = shaker,
                     .kind = LineKind::hits,
                     .gain = 0.3,
                     .reverbSend = 0.2,
                     .patterns = {"", "o.o.o.o.o.o.o.o.", "o.o.o.o.o.o.o.o.", ""}});
  return s;
}

}  // namespace

// Rendering happens on each call, so a caller that needs the track again should keep the samples.
void mapMusic3(int rate, std::vector<float>& out) {
  renderLoop(forestScore(), rate, out);
}

}  // namespace hop::art::music
