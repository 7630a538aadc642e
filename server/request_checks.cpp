/*
 * Turns HTTP requests into typed values, or throws an ApiError with the status and code to answer.
 * A post passes through three stages: jsonObjectBody yields a JSON object, readPost matches its
 * exact keys and fills a Post, and checkPostValues tests the numbers against the game's formulas.
 * Each stage relies on the one before, as the field readers use at() on keys that the shape check
 * has already proved present. Credentials, the top count and the client address are read from the
 * request directly.
 */
#include "request_checks.hpp"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "credentials.hpp"

namespace hop::board {
namespace {

using nlohmann::json;

[[noreturn]] void badRequest() {
  throw ApiError{400, "bad_request"};
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char above 0x7f can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// True when the object has exactly these keys.
bool hasExactly(const json& object, std::initializer_list<const char*> keys) {
  // Equal size plus the presence of each listed key rules out extra keys, provided the list has no
  // duplicates.
  if (!object.is_object() || object.size() != keys.size()) return false;
  for (const char* k : keys) {
    if (!object.contains(k)) return false;
  }
  return true;
}

// The key must exist, which the callers' shape check ensures; a value that safeInteger refuses
// becomes a 400.
std::int64_t integerField(const json& object, const char* key) {
  const auto v = safeInteger(object.at(key));
  if (!v) badRequest();
  return *v;
}

std::string postIdField(const json& body) {
  const json& id = body.at("postId");
  // The type is tested first, because get<std::string>() on another type throws the JSON library's
  // own exception instead of an ApiError.
  if (!id.is_string() || !isLowerHex(id.get<std::string>(), 32)) badRequest();
  return id.get<std::string>();
}

bool rankShape(const json& body) {
  return hasExactly(body, {"postId", "value", "rank", "exp"});
}

bool scoreShape(const json& body) {
  // The outer keys are checked first, so at("run") is reached only when "run" exists. The inner
  // names must match those readScorePost reads: a new run field has to be added in both places.
  return hasExactly(body, {"postId", "value", "run"}) &&
         hasExactly(body.at("run"),
                    {"minutes", "seconds", "swordKills", "arrowKills", "wizardKills", "heavyKills",
                     "flyerKills", "bossCount", "coins"});
}

Post readRankPost(const json& body) {
  Post p;
  p.postId = postIdField(body);
  p.value = integerField(body, "value");
  p.rank = integerField(body, "rank");
  p.exp = integerField(body, "exp");
  return p;
}

Post readScorePost(const json& body) {
  Post p;
  p.postId = postIdField(body);
  p.value = integerField(body, "value");
  const json& r = body.at("run");
  game::RunTally t;
  t.minutes = integerField(r, "minutes");
  t.seconds = integerField(r, "seconds");
  t.swordKills = integerField(r, "swordKills");
  t.arrowKills = integerField(r, "arrowKills");
  t.wizardKills = integerField(r, "wizardKills");
  t.heavyKills = integerField(r, "heavyKills");
  t.flyerKills = integerField(r, "flyerKills");
  t.bossCount = integerField(r, "bossCount");
  t.coins = integerField(r, "coins");
  p.run = t;
  return p;
}

}  // namespace

// Checks go from cheap to costly: size (413), media type (415), then parsing (400).
json jsonObjectBody(const httplib::Request& req) {
  if (req.body.size() > kMaxBody) throw ApiError{413, "too_large"};
  const std::string type = req.get_header_value("Content-Type");
  // Parameters and case do not count: "Application/JSON; charset=utf-8" is cut at the semicolon
  // and lowered to "application/json". A missing header gives an empty string and so a 415.
  if (lower(trim(type.substr(0, type.find(';')))) != "application/json") {
    throw ApiError{415, "not_json"};
  }
  auto doc = parseStrictJson(req.body);
  if (!doc || !doc->is_object()) badRequest();
  return std::move(*doc);
}

// Without a `kind` the keys alone decide, and the two shapes cannot both match. With one, a body
// of the other shape is refused as a 400, even if well formed.
Post readPost(const json& body, std::optional<BoardKind> kind) {
  const bool asRank = rankShape(body) && kind != BoardKind::score;
  const bool asScore = scoreShape(body) && kind != BoardKind::rank;
  if (asRank) return readRankPost(body);
  if (asScore) return readScorePost(body);
  badRequest();
}

// A Post without `run` is a rank post; one with it is a score post. The value sent must equal the
// one recomputed here, so a client cannot choose it freely.
void checkPostValues(const Post& p) {
  constexpr std::int64_t kMaxRank = 10000, kMaxMinutes = 6000;
  if (!p.run) {
    // The order matters: maxExpAtRank is called only for ranks 1 to 10000.
    if (p.rank < 1 || p.rank > kMaxRank || p.exp > game::maxExpAtRank(p.rank)) {
      throw ApiError{422, "out_of_range"};
    }
    if (p.value != game::rankUpload(p.rank, p.exp)) throw ApiError{422, "inconsistent"};
    return;
  }
  // Limits come before the game functions, so those never see more than 6000 minutes or 59
  // seconds; 60 seconds must be sent as a minute.
  if (p.run->seconds > 59 || p.run->minutes > kMaxMinutes) throw ApiError{422, "out_of_range"};
  if (!game::runPlausible(*p.run)) throw ApiError{422, "implausible"};
  if (p.value != game::runScore(*p.run)) throw ApiError{422, "inconsistent"};
}

std::string readInstallId(const json& body) {
  if (!hasExactly(body, {"installId"})) badRequest();
  const json& id = body.at("installId");
  if (!id.is_string() || !isLowerHex(id.get<std::string>(), 32)) badRequest();
  return id.get<std::string>();
}

// A missing, repeated or malformed header gives the same 401, so the answer does not tell which
// check failed. Without the exact "Bearer " prefix the token stays empty and fails the length
// check.
Credentials readCredentials(const httplib::Request& req) {
  Credentials c;
  c.installId = req.get_header_value("X-Install-Id");
  const std::string auth = req.get_header_value("Authorization");
  constexpr std::string_view kBearer = "Bearer ";
  if (auth.starts_with(kBearer)) c.token = auth.substr(kBearer.size());
  if (req.get_header_value_count("X-Install-Id") != 1 ||
      req.get_header_value_count("Authorization") != 1 || !isLowerHex(c.installId, 32) ||
      !isLowerHex(c.token, 64)) {
    throw ApiError{401, "unauthorized"};
  }
  return c;
}

int readTopCount(const httplib::Request& req) {
  if (!req.has_param("n")) return 10;
  if (req.get_param_value_count("n") != 1) badRequest();
  const std::string n = req.get_param_value("n");
  // Digits only, because stoi would also accept a sign or leading spaces; three at most, so it
  // cannot overflow. "007" passes as 7, while "0" and "101" fail the range below.
  if (n.empty() || n.size() > 3 || !std::all_of(n.begin(), n.end(), ::isdigit)) badRequest();
  const int v = std::stoi(n);
  if (v < 1 || v > 100) badRequest();
  return v;
}

// Returns the text that identifies a client. From the forwarded header it takes the part after the
// last comma, the entry added by the nearest proxy: "A, B" gives "B", and a single entry is taken
// whole.
std::string clientAddress(const httplib::Request& req, bool trustForwardedFor) {
  std::string address = req.remote_addr;
  if (trustForwardedFor && req.has_header("X-Forwarded-For")) {
    const std::string all = req.get_header_value("X-Forwarded-For");
    address = trim(all.substr(all.rfind(',') == std::string::npos ? 0 : all.rfind(',') + 1));
  }
  // Canonical text of a valid address only: anything else counts as the peer.
  unsigned char raw[sizeof(in6_addr)];
  char text[INET6_ADDRSTRLEN];
  for (int family : {AF_INET, AF_INET6}) {
    // Converting to binary and back gives one spelling per address, so long and short forms of the
    // same IPv6 address count as one client.
    if (inet_pton(family, address.c_str(), raw) == 1 && inet_ntop(family, raw, text, sizeof text)) {
      return text;
    }
  }
  // An invalid forwarded entry falls back to the peer. The second call ignores the header, so it
  // ends with the peer's address or "unknown" and cannot recurse further.
  return address == req.remote_addr ? "unknown" : clientAddress(req, false);
}

}  // namespace hop::board
