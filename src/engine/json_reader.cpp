/*
 * Parses a small JSON text into a tree of values by recursive descent. value() picks a method from
 * the next character, and object() and array() call value() again for what they contain. They
 * share one cursor that only moves forward, so the first false return travels up and ends the
 * whole parse.
 */
#include "engine/json_reader.hpp"

#include <charconv>
#include <cstdint>

namespace hop::engine {
namespace {

// Bounds the recursion, and with it the stack. The outermost value has depth 0, so a number inside
// eight arrays (depth 8) passes and one inside nine fails.
constexpr int kMostDepth = 8;
constexpr std::size_t kMostBytes = std::size_t{64} * 1024;

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  bool value(JsonValue& out, int depth) {
    if (depth > kMostDepth) return false;
    space();
    if (at_ >= s_.size()) return false;
    switch (s_[at_]) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"':
        out.type = JsonValue::Type::string;
        return string(out.text);
      case 't':
        out.type = JsonValue::Type::boolean;
        out.boolean = true;
        return word("true");
      case 'f':
        out.type = JsonValue::Type::boolean;
        // For false and null, fields not set here keep their initial values, so out must be a
        // fresh JsonValue.
        return word("false");
      case 'n':
        return word("null");
      default:
        out.type = JsonValue::Type::number;
        return number(out.number);
    }
  }
  bool atEnd() {
    space();
    return at_ == s_.size();
  }

 private:
  void space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) {
      ++at_;
    }
  }
  bool take(char c) {
    space();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool object(JsonValue& out, int depth) {
    out.type = JsonValue::Type::object;
    ++at_;
    // The empty object is settled first because the loop wants a member after each comma; {"a":1,}
    // therefore fails.
    if (take('}')) return true;
    do {
      space();
      std::string key;
      JsonValue v;
      // string() skips its opening quote unchecked, so the quote is tested before the call.
      if (at_ >= s_.size() || s_[at_] != '"' || !string(key) || !take(':') ||
          !value(v, depth + 1)) {
        return false;
      }
      // Duplicate keys are all kept in text order; find() returns the first.
      out.members.push_back({std::move(key), std::move(v)});
    } while (take(','));
    return take('}');
  }
  bool array(JsonValue& out, int depth) {
    out.type = JsonValue::Type::array;
    ++at_;
    if (take(']')) return true;
    do {
      JsonValue v;
      if (!value(v, depth + 1)) return false;
      out.items.push_back(std::move(v));
    } while (take(','));
    return take(']');
  }
  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // Escapes other than \uXXXX come through as their character; \u gives '?' past ASCII, as
  // nothing the game shows needs more.
  bool string(std::string& out) {
    ++at_;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) return false;
      const char e = s_[at_++];
      // The two strings pair up by position: 'n' is at index 5 in kFrom, and kTo holds the newline
      // there.
      static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
      if (const std::size_t i = kFrom.find(e); i != std::string_view::npos) {
        out += kTo[i];
      } else if (e == 'u') {
        if (at_ + 4 > s_.size()) return false;
        int code = 0;
        for (int k = 0; k < 4; ++k) {
          const int d = hexDigit(s_[at_++]);
          if (d < 0) return false;
          // Each digit shifts the earlier ones up by 16: 0041 ends as 4 * 16 + 1 = 65, 'A'.
          code = code * 16 + d;
        }
        out += code < 0x80 ? static_cast<char>(code) : '?';
      } else {
        return false;
      }
    }
    return false;
  }
  // Walks the JSON grammar before converting, since from_chars alone would also take forms such as
  // "01", "1." and "inf".
  bool number(double& out) {
    const std::size_t start = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
    // Refuses a missing integer part and leading zeros: "0" and "0.5" pass, "-01" does not.
    if (at_ == digits || (s_[digits] == '0' && at_ - digits > 1)) return false;
    if (at_ < s_.size() && s_[at_] == '.') {
      const std::size_t frac = ++at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      if (at_ == frac) return false;
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      const std::size_t exp = at_;
      while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9') ++at_;
      if (at_ == exp) return false;
    }
    const auto [end, error] = std::from_chars(s_.data() + start, s_.data() + at_, out);
    // A number too large for a double, such as 1e999, sets error and is refused.
    return error == std::errc() && end == s_.data() + at_;
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view key) const {
  for (const JsonMember& m : members) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

std::optional<JsonValue> parseJson(std::string_view text) {
  if (text.size() > kMostBytes) return std::nullopt;
  Reader reader(text);
  JsonValue v;
  // atEnd() rejects leftovers, so "1 2" gives nothing rather than 1.
  if (!reader.value(v, 0) || !reader.atEnd()) return std::nullopt;
  return v;
}

}  // namespace hop::engine
