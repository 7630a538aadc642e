#pragma once
// The tables behind the audio catalogs: one row per name with its synthesis function.
#include <span>
#include <string_view>
#include <vector>

namespace hop::art {

// Fills `out` (already empty) with the sound at `sampleRate`.
using SynthFn = void (*)(int sampleRate, std::vector<float>& out);

struct AudioDef {
  std::string_view name;
  double seconds;           // nominal length; the stand-in uses it
  SynthFn synth;            // nullptr: a plain stand-in beep until the real sound exists
  double introSeconds = 0;  // music: the opening that plays once before the loop body
};

std::span<const AudioDef> soundTable();
std::span<const AudioDef> musicTable();

// A short beep (or, for music, a simple looping arpeggio) whose pitch follows the name.
void synthStandIn(std::string_view name, double seconds, bool music, int sampleRate,
                  std::vector<float>& out);

}  // namespace hop::art
