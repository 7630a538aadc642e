/*
 * Turns float samples into a WAV file in memory and, if asked, writes it to disk. encodeWav sizes
 * the buffer for header and samples at once, and ByteWriter fills it front to back, so the order
 * of the calls is the file's layout.
 */
#include "art/wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace hop::art {

namespace {

// Writes little-endian fields at a cursor into a buffer sized up front (no reallocation).
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void le(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_[pos_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  // Takes a four-letter literal and leaves out its terminating zero.
  void tag(const char (&t)[5]) {
    for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<std::uint8_t>(t[i]);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t pos_ = 0;
};

// Infinities become silence too, not full scale, because the finite test comes before the clamp.
// 0.5 gives 16384 and -1 gives -32767.
std::int16_t toPcm16(float x) {
  if (!std::isfinite(x)) return 0;
  return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<float>& mono, int sampleRate) {
  const auto rate = static_cast<std::uint32_t>(std::max(1, sampleRate));
  const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
  // 44 is the header's length and must equal what the calls below write before the samples.
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  ByteWriter w(out);
  w.tag("RIFF");
  // The size leaves out the first 8 bytes, the RIFF tag and this field: 44 - 8 = 36.
  w.le(36 + dataBytes, 4);
  w.tag("WAVE");
  w.tag("fmt ");
  w.le(16, 4);        // fmt chunk size
  w.le(1, 2);         // PCM
  w.le(1, 2);         // mono
  w.le(rate, 4);      // sample rate
  w.le(rate * 2, 4);  // bytes per second
  w.le(2, 2);         // block align
  w.le(16, 2);        // bits per sample
  w.tag("data");
  w.le(dataBytes, 4);
  for (float x : mono) w.le(static_cast<std::uint16_t>(toPcm16(x)), 2);
  return out;
}

bool writeWav(const std::string& path, const std::vector<float>& mono, int sampleRate) {
  // Checked before the file is opened, since opening would empty a file already there.
  if (sampleRate <= 0) return false;
  const auto bytes = encodeWav(mono, sampleRate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace hop::art
