#pragma once
// Integrated loudness of a mono recording in the ITU-R BS.1770 manner: K-weighting (a high
// shelf and a low cut), mean square over 400 ms blocks that overlap by 75 %, an absolute gate
// at -70 LUFS and a relative gate 10 LU under the level of the blocks that pass it.
#include <span>
#include <vector>

namespace hop::art {

// What a silent or empty recording reads.
inline constexpr double kSilentLufs = -200.0;

// LUFS of `samples` at `sampleRate`. A recording shorter than one block is measured as a
// single block of its own length, so a short effect still reads its own level.
double integratedLoudness(std::span<const float> samples, int sampleRate);

// Scales `samples` to `lufs`; where that would lift a peak past `ceiling`, the peaks are bent
// down smoothly and the level made up once more, so short loud sounds keep their punch.
void levelTo(std::vector<float>& samples, int sampleRate, double lufs, float ceiling);

}  // namespace hop::art
