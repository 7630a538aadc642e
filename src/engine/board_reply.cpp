/*
 * Turns the service's JSON bodies into plain structs. Each parser first gets the top-level object,
 * then pulls out typed fields with the small helpers, which return false on a missing key or wrong
 * type. The parsers that give an optional fill a local struct and return it only after the checks
 * pass, so a caller gets a complete answer or nothing.
 */
#include "engine/board_reply.hpp"

#include <algorithm>
#include <cmath>

#include "engine/json_reader.hpp"

namespace hop::engine {
namespace {

// Beyond this a double can no longer tell neighbouring whole numbers apart.
constexpr double kMostWhole = 9007199254740991.0;  // 2^53 - 1
constexpr std::size_t kMostTop = 100;
constexpr std::size_t kMostName = 32;

// A body that parses but holds an array, string or number at the top is refused here, so the
// parsers can look up keys straight away.
std::optional<JsonValue> object(std::string_view body) {
  std::optional<JsonValue> v = parseJson(body);
  if (!v || v->type != JsonValue::Type::object) return std::nullopt;
  return v;
}

// A whole number in [low, 2^53) under `key`.
bool whole(const JsonValue& o, std::string_view key, double low, double& out) {
  const JsonValue* v = o.find(key);
  if (v == nullptr || v->type != JsonValue::Type::number) return false;
  const double n = v->number;
  // The range test is written as a negated "inside", so NaN, which fails each comparison, is
  // refused too. `out` is set only on success.
  if (!(n >= low && n <= kMostWhole) || n != std::floor(n)) return false;
  out = n;
  return true;
}

bool text(const JsonValue& o, std::string_view key, std::string& out) {
  const JsonValue* v = o.find(key);
  if (v == nullptr || v->type != JsonValue::Type::string) return false;
  out = v->text;
  return true;
}

bool lowerHex(std::string_view s, std::size_t length) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A name the screen can draw: printable ASCII, short.
bool showableName(std::string_view s) {
  // Bytes of 0x80 and up fail whether char is signed or not: as negatives they are below 0x20,
  // otherwise they are above 0x7e.
  return !s.empty() && s.size() <= kMostName &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

bool parseHealth(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  std::string status;
  // Extra fields are ignored; only the exact text "ok" counts as healthy.
  return o && text(*o, "status", status) && status == "ok";
}

std::optional<Registration> parseRegistration(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  Registration r;
  if (!o || !text(*o, "token", r.token) || !text(*o, "name", r.name)) return std::nullopt;
  // The token must pass the same form that readIdentity asks for, or a saved identity would not
  // read back. A printable name also holds no newline that could break the identity file's lines.
  if (!lowerHex(r.token, 64) || !showableName(r.name)) return std::nullopt;
  return r;
}

std::optional<PostAnswer> parsePostAnswer(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  PostAnswer a;
  // The order matters: place is compared with total only after both were read. Place 3 of 2 is
  // refused, place 2 of 2 is taken.
  if (!o || !whole(*o, "best", 0, a.best) || !whole(*o, "place", 1, a.place) ||
      !whole(*o, "total", 1, a.total) || a.place > a.total) {
    return std::nullopt;
  }
  return a;
}

std::optional<MeAnswer> parseMe(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  MeAnswer a;
  // Here `value` may be 0, but place and total start at 1, since a player who has a place is
  // counted in the total.
  if (!o || !whole(*o, "place", 1, a.place) || !whole(*o, "value", 0, a.value) ||
      !whole(*o, "total", 1, a.total) || a.place > a.total) {
    return std::nullopt;
  }
  return a;
}

std::optional<TopAnswer> parseTop(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  TopAnswer a;
  // Total may be 0, for a board nobody is on; the size check below then allows only an empty list.
  if (!o || !whole(*o, "total", 0, a.total)) return std::nullopt;
  const JsonValue* entries = o->find("entries");
  if (entries == nullptr || entries->type != JsonValue::Type::array ||
      entries->items.size() > kMostTop || entries->items.size() > a.total) {
    return std::nullopt;
  }
  // One bad entry refuses the whole list, so a table with gaps is not returned. Entries keep the
  // order they were sent in.
  for (const JsonValue& e : entries->items) {
    platform::OnlinePlace p;
    if (e.type != JsonValue::Type::object || !whole(e, "place", 1, p.place) ||
        !whole(e, "value", 0, p.value) || !text(e, "name", p.name) || !showableName(p.name) ||
        p.place > a.total) {
      return std::nullopt;
    }
    a.entries.push_back(std::move(p));
  }
  return a;
}

std::string parseErrorCode(std::string_view body) {
  const std::optional<JsonValue> o = object(body);
  std::string code;
  // A code longer than 32 characters is treated like a missing one.
  if (!o || !text(*o, "error", code) || code.size() > kMostName) return "";
  return code;
}

}  // namespace hop::engine
