#pragma once
// JSON as the server takes it from outside: well-formed UTF-8 and no object with a key twice.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace hop::board {

// The parsed document, or nothing when the text is not JSON or repeats a key in an object.
std::optional<nlohmann::json> parseStrictJson(std::string_view text);

// A whole number in [0, 2^53): what every counted field of the API holds. Floats such as 5.0,
// negatives and anything larger are refused.
std::optional<std::int64_t> safeInteger(const nlohmann::json& value);

}  // namespace hop::board
