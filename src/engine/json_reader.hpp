#pragma once
// A small strict JSON reader for the online board's answers: objects, arrays, strings,
// numbers, true, false and null, nested at most a few levels, from a bounded body.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hop::engine {

struct JsonMember;

struct JsonValue {
  enum class Type { null, boolean, number, string, array, object };
  Type type = Type::null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<JsonMember> members;  // in the text's order

  // The member named `key` of an object (the first when repeated), or null.
  const JsonValue* find(std::string_view key) const;
};

struct JsonMember {
  std::string key;
  JsonValue value;
};

// The value the whole text holds, or nothing when it is not JSON (or nests too deep).
std::optional<JsonValue> parseJson(std::string_view text);

}  // namespace hop::engine
