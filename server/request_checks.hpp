#pragma once
// The checks a request passes before it reaches the store, each failing with the error the API
// answers. They run in the documented order: size, media type, shape, credentials.
#include <httplib.h>

#include <cstdint>
#include <optional>
#include <string>

#include "config.hpp"
#include "game/core/scoring.hpp"
#include "strict_json.hpp"

namespace hop::board {

constexpr std::size_t kMaxBody = 2048;

struct ApiError {
  int status;
  std::string code;
  std::int64_t retryAfter = 0;  // seconds, for 429
};

// 413 for a body over 2 KiB, 415 unless the media type is application/json, 400 unless the
// body is a JSON object.
nlohmann::json jsonObjectBody(const httplib::Request& req);

// A post's fields after the shape check; `run` is set for score boards.
struct Post {
  std::string postId;
  std::int64_t value = 0;
  std::int64_t rank = 0, exp = 0;
  std::optional<game::RunTally> run;
};

// 400 unless the body has exactly the fields of the kind; an unknown board (no kind) accepts
// either shape, so its 404 comes after the 400 as documented.
Post readPost(const nlohmann::json& body, std::optional<BoardKind> kind);

// 422 out_of_range, implausible or inconsistent, in that order.
void checkPostValues(const Post& post);

// The 32-hex install id of a registration body (400 otherwise).
std::string readInstallId(const nlohmann::json& body);

struct Credentials {
  std::string installId;
  std::string token;
};
// 401 unless X-Install-Id is 32 lowercase hex and Authorization is "Bearer" and 64 lowercase hex.
Credentials readCredentials(const httplib::Request& req);

// 400 unless n is absent (10) or a whole number from 1 to 100.
int readTopCount(const httplib::Request& req);

// The address rate limits count against: the peer, or with a trusted proxy the last entry of
// X-Forwarded-For when it is a valid address, written in its canonical form.
std::string clientAddress(const httplib::Request& req, bool trustForwardedFor);

}  // namespace hop::board
