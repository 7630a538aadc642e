/*
 * Parses JSON while watching the parser's events for repeated keys, and narrows JSON numbers to
 * whole counts that a double can also hold exactly.
 */
#include "strict_json.hpp"

#include <set>
#include <string>
#include <vector>

namespace hop::board {

std::optional<nlohmann::json> parseStrictJson(std::string_view text) {
  using Event = nlohmann::json::parse_event_t;
  // With a set per nesting level, {"a":{"a":1}} passes while {"a":1,"a":2} is refused.
  std::vector<std::set<std::string>> keysSeen;  // one set per open object
  bool repeated = false;
  auto watch = [&](int, Event event, nlohmann::json& parsed) {
    if (event == Event::object_start) {
      keysSeen.emplace_back();
    } else if (event == Event::object_end) {
      if (!keysSeen.empty()) keysSeen.pop_back();
    } else if (event == Event::key && !keysSeen.empty()) {
      if (!keysSeen.back().insert(parsed.get<std::string>()).second) repeated = true;
    }
    return true;
  };
  // The final false turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), watch, false);
  if (doc.is_discarded() || repeated) return std::nullopt;
  return doc;
}

std::optional<std::int64_t> safeInteger(const nlohmann::json& value) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 53;
  // The parser stores non-negative integers as unsigned; the signed branch below also takes values
  // built from signed integers. 9007199254740991 passes and 9007199254740992 does not.
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (v < kLimit) return static_cast<std::int64_t>(v);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v >= 0 && static_cast<std::uint64_t>(v) < kLimit) return v;
  }
  return std::nullopt;
}

}  // namespace hop::board
