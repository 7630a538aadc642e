// Any bytes as the online board's answer: the reader never crashes, and whatever it accepts
// holds only what the screen may show (whole numbers, places within the total, short names).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/board_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hop::engine;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  parseHealth(body);
  parseErrorCode(body);
  if (const auto r = parseRegistration(body); r && r->token.size() != 64) std::abort();
  if (const auto a = parsePostAnswer(body); a && (a->place > a->total || a->place < 1))
    std::abort();
  if (const auto m = parseMe(body); m && m->place > m->total) std::abort();
  if (const auto t = parseTop(body)) {
    for (const auto& e : t->entries) {
      if (e.place > t->total || e.name.empty() || e.name.size() > 32 ||
          e.value != std::floor(e.value)) {
        std::abort();
      }
    }
  }
  return 0;
}
