/*
 * Routes each HTTP request to one handler and turns whatever that handler throws into a JSON error
 * answer. A path is first matched to a route and perhaps a board name, CORS headers are set, then
 * method and preflight are settled before a handler runs. Handlers check their input, count the
 * request against a rate limit where one applies, and only then ask the board store for the
 * answer. A refusal at any step is thrown as ApiError and a failing store as StoreUnavailable,
 * both caught in one place, so a handler writes a response only on success.
 */
#include "board_api.hpp"

#include <algorithm>
#include <string_view>

#include "credentials.hpp"
#include "request_checks.hpp"

namespace hop::board {
namespace {

using nlohmann::json;

void answer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// The value goes out as "best" after a post, where it is the stored best and may exceed what was
// just sent, and as "value" when a player asks for their standing.
json standingJson(const Standing& s, bool withValueAsBest) {
  json j = {{"place", s.place}, {"total", s.total}};
  j[withValueAsBest ? "best" : "value"] = s.value;
  return j;
}

enum class Route { none, health, players, scores, top, me };

struct Match {
  Route route = Route::none;
  std::string board;
};

// Cuts the board name out from between the prefix and the next slash: "/v1/boards/coins/top" gives
// the top route and "coins". An empty name, a trailing slash or a further segment matches nothing,
// since the whole rest must equal an action. The name is not checked against the config here.
Match matchRoute(const std::string& path) {
  if (path == "/v1/health") return {Route::health, {}};
  if (path == "/v1/players") return {Route::players, {}};
  constexpr std::string_view kBoards = "/v1/boards/";
  if (!path.starts_with(kBoards)) return {};
  const auto slash = path.find('/', kBoards.size());
  if (slash == std::string::npos || slash == kBoards.size()) return {};
  const std::string_view action = std::string_view(path).substr(slash + 1);
  const Route r = action == "scores" ? Route::scores
                  : action == "top"  ? Route::top
                  : action == "me"   ? Route::me
                                     : Route::none;
  if (r == Route::none) return {};
  return {r, path.substr(kBoards.size(), slash - kBoards.size())};
}

const char* allowedMethod(Route r) {
  return (r == Route::players || r == Route::scores) ? "POST" : "GET";
}

}  // namespace

// The floor of 1 keeps Retry-After from telling a client to come back at once, as the default of 0
// would.
void answerError(httplib::Response& res, int status, const std::string& code,
                 std::int64_t retryAfter) {
  if (status == 429)
    res.set_header("Retry-After", std::to_string(std::max<std::int64_t>(1, retryAfter)));
  answer(res, status, {{"error", code}});
}

BoardApi::BoardApi(Config config, Store& store) : config_(std::move(config)), boards_(store) {}

void BoardApi::handle(const httplib::Request& req, httplib::Response& res) {
  const Match m = matchRoute(req.path);
  const bool preflight = req.method == "OPTIONS";
  // Runs before anything can throw, so error answers carry the CORS headers too and a page on an
  // allowed origin can read the error code.
  applyCors(req, res, preflight && m.route != Route::none);
  try {
    // Comes before the preflight answer, so OPTIONS on an unknown path gets 404 and not 204.
    if (m.route == Route::none) throw ApiError{404, "not_found"};
    if (preflight) {
      res.status = 204;
      return;
    }
    const std::string want = allowedMethod(m.route);
    // HEAD passes wherever GET does and runs the same handler, rate limit included.
    if (req.method != want && !(want == "GET" && req.method == "HEAD")) {
      res.set_header("Allow", want + ", OPTIONS");
      throw ApiError{405, "method_not_allowed"};
    }
    switch (m.route) {
      case Route::health:
        return health(res);
      case Route::players:
        return registerPlayer(req, res);
      case Route::scores:
        return postScore(req, res, m.board);
      case Route::top:
        return top(req, res, m.board);
      case Route::me:
        return me(req, res, m.board);
      case Route::none:
        break;
    }
  } catch (const ApiError& e) {
    answerError(res, e.status, e.code, e.retryAfter);
  } catch (const StoreUnavailable&) {
    answerError(res, 503, "store_unavailable");
  }
}

// The origin must equal a configured entry character for character. Any other gets no CORS
// headers, but the request itself still goes on.
void BoardApi::applyCors(const httplib::Request& req, httplib::Response& res,
                         bool preflight) const {
  const std::string origin = req.get_header_value("Origin");
  const auto& allowed = config_.corsOrigins;
  if (origin.empty() || std::find(allowed.begin(), allowed.end(), origin) == allowed.end()) {
    return;
  }
  res.set_header("Access-Control-Allow-Origin", origin);
  res.set_header("Vary", "Origin");
  res.set_header("Access-Control-Expose-Headers", "Retry-After");
  if (preflight) {
    res.set_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Content-Type, Authorization, X-Install-Id");
    res.set_header("Access-Control-Max-Age", "600");
  }
}

void BoardApi::health(httplib::Response& res) {
  // Thrown rather than answered here, so a dead store gives the same 503 body as on the other
  // routes.
  if (!boards_.ping()) throw StoreUnavailable("no answer");
  answer(res, 200, {{"status", "ok"}});
}

// The body is read before the limit is counted, so a rejected body uses up none of the address's
// hourly allowance, while an attempt that ends in 409 does. The store keeps only the token's hash,
// so this answer is the one chance for the client to learn the token. Uniqueness rests on the
// install id alone; two players may share a name.
void BoardApi::registerPlayer(const httplib::Request& req, httplib::Response& res) {
  const std::string installId = readInstallId(jsonObjectBody(req));
  const auto address = clientAddress(req, config_.trustForwardedFor);
  if (auto wait = boards_.overLimit("reg", address, config_.limits.registrationsPerHour, 3600)) {
    throw ApiError{429, "rate_limited", *wait};
  }
  const std::string token = randomHex(32);
  const std::string name = "Spartan-" + [] {
    std::string digits = randomHex(2);
    std::transform(digits.begin(), digits.end(), digits.begin(), ::toupper);
    return digits;
  }();
  if (!boards_.addPlayer(installId, {sha256Hex(token), name})) {
    throw ApiError{409, "already_registered"};
  }
  answer(res, 201, {{"token", token}, {"name", name}});
}

Player BoardApi::authenticate(const httplib::Request& req) {
  const Credentials c = readCredentials(req);
  auto player = boards_.player(c.installId);
  // Hash the token whether or not the player exists, so both refusals cost the same.
  const std::string presented = sha256Hex(c.token);
  if (!player || !sameSecret(presented, player->tokenHash)) throw ApiError{401, "unauthorized"};
  return *player;
}

// Also serves as the existence check: the handlers call it for its 404 and drop the result.
BoardKind BoardApi::boardKind(const std::string& board) const {
  const auto it = config_.boards.find(board);
  if (it == config_.boards.end()) throw ApiError{404, "unknown_board"};
  return it->second;
}

// The top and standing routes share this count, so reads of either use up the same allowance per
// address.
void BoardApi::limitReads(const httplib::Request& req) {
  const auto address = clientAddress(req, config_.trustForwardedFor);
  if (auto wait = boards_.overLimit("read", address, config_.limits.readsPerMinute, 60)) {
    throw ApiError{429, "rate_limited", *wait};
  }
}

void BoardApi::postScore(const httplib::Request& req, httplib::Response& res,
                         const std::string& board) {
  const json body = jsonObjectBody(req);
  // Looked up without throwing, because an unknown board must not be reported before the body and
  // the credentials have been checked; boardKind gives the 404 further down.
  const auto known = config_.boards.find(board);
  const Post post = readPost(
      body, known == config_.boards.end() ? std::nullopt : std::optional<BoardKind>(known->second));
  const Credentials c = readCredentials(req);
  const Player player = authenticate(req);
  boardKind(board);
  // Counted per install id, and only after authentication, so nobody can use up another player's
  // allowance without their token. Values are checked afterwards, so a post refused for its values
  // still counts.
  if (auto wait = boards_.overLimit("post", c.installId, config_.limits.postsPerMinute, 60)) {
    throw ApiError{429, "rate_limited", *wait};
  }
  checkPostValues(post);
  const Standing s = boards_.post(board, c.installId, player.name, post.postId, post.value);
  answer(res, 200, standingJson(s, true));
}

void BoardApi::top(const httplib::Request& req, httplib::Response& res, const std::string& board) {
  const int n = readTopCount(req);
  boardKind(board);
  limitReads(req);
  const TopList list = boards_.top(board, n);
  json entries = json::array();
  for (const auto& e : list.entries) {
    entries.push_back({{"place", e.place}, {"name", e.name}, {"value", e.value}});
  }
  answer(res, 200, {{"entries", entries}, {"total", list.total}});
}

void BoardApi::me(const httplib::Request& req, httplib::Response& res, const std::string& board) {
  const Credentials c = readCredentials(req);
  authenticate(req);
  boardKind(board);
  limitReads(req);
  const auto s = boards_.standing(board, c.installId);
  // A registered player who has not posted to this board has no standing, which is told apart from
  // an unknown board by the code.
  if (!s) throw ApiError{404, "no_entry"};
  answer(res, 200, standingJson(*s, false));
}

}  // namespace hop::board
