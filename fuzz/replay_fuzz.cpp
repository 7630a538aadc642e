// Any bytes as a replay record: the reader returns a record or a message, never crashes, and a
// record it accepts writes out to a text it accepts again as the same run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/replay.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto parsed = hop::app::parseReplay(text);
  if (const auto* replay = std::get_if<hop::app::Replay>(&parsed)) {
    const std::string again = hop::app::formatReplay(*replay);
    const auto reread = hop::app::parseReplay(again);
    const auto* back = std::get_if<hop::app::Replay>(&reread);
    if (!back || hop::app::formatReplay(*back) != again) std::abort();
  }
  return 0;
}
