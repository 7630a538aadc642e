#pragma once
// Mono 16-bit PCM WAV encoding of rendered samples.
#include <cstdint>
#include <string>
#include <vector>

namespace hop::art {

// A complete RIFF/WAVE file; samples outside [-1, 1] are clamped, NaN becomes silence.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& mono, int sampleRate);
// Writes encodeWav's bytes to `path`; false when the file cannot be written or the rate is bad.
bool writeWav(const std::string& path, const std::vector<float>& mono, int sampleRate);

}  // namespace hop::art
