// Any bytes as a save: the reader never crashes, every value it keeps is finite, and what
// the game writes back reads as itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ini_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hop::engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedIni parsed = parseIni(text);
  const std::string written = parsed.document.format();
  const ParsedIni again = parseIni(written);
  // Our own text is sound (unless there was nothing to write) and a fixed point.
  if (!parsed.document.empty() && !again.sound()) std::abort();
  if (again.document.format() != written) std::abort();
  for (std::string_view key : {"bank", "k", "x", "1"}) {
    for (std::string_view section : {"coin", "power", "s", "a"}) {
      const double* value = parsed.document.find(section, key);
      if (value != nullptr && !std::isfinite(*value)) std::abort();
    }
  }
  return 0;
}
