#pragma once
// Reading the online board's answers. Pure functions of the body's text: anything that is not
// the answer the service documents (bad JSON, a missing or mistyped field, a number out of
// range, a token that is not 64 lowercase hex) reads as nothing, so a broken or hostile reply
// can never reach the screen or the saved files.
#include <optional>
#include <string>
#include <string_view>

#include "platform/leaderboard.hpp"

namespace hop::engine {

struct Registration {
  std::string token;
  std::string name;
};

struct PostAnswer {
  double best = 0, place = 0, total = 0;
};

struct MeAnswer {
  double place = 0, value = 0, total = 0;
};

struct TopAnswer {
  std::vector<platform::OnlinePlace> entries;
  double total = 0;
};

bool parseHealth(std::string_view body);
std::optional<Registration> parseRegistration(std::string_view body);
std::optional<PostAnswer> parsePostAnswer(std::string_view body);
std::optional<MeAnswer> parseMe(std::string_view body);
std::optional<TopAnswer> parseTop(std::string_view body);
// The `error` code of an error answer, or "".
std::string parseErrorCode(std::string_view body);

}  // namespace hop::engine
