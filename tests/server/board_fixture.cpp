/*
 * Starts a Redis and a board server for each test and wraps the HTTP calls made to them. SetUp()
 * has to run before any request, since it creates the client that postJson() and me() go through.
 * registerPlayer() trades an install id for a token, and authHeaders() then sends both with score
 * posts and me() reads. rankBody() and scoreBody() take the value from the game's own scoring
 * code, so it agrees with the fields beside it.
 */
#include "board_fixture.hpp"

#include <cstdio>

#include "game/core/scoring.hpp"

namespace hop::test {
namespace {

std::string hex32(int n, char lead) {
  // Room for the lead, 31 hex digits and the closing NUL. n = 10 with lead 'a' gives an a, 30
  // zeros and another a.
  char text[33];
  std::snprintf(text, sizeof text, "%c%031x", lead, n);
  return text;
}

}  // namespace

std::string installIdNumber(int n) {
  return hex32(n, 'a');
}
std::string postIdNumber(int n) {
  return hex32(n, 'b');
}

httplib::Headers authHeaders(const Player& p) {
  return {{"X-Install-Id", p.installId}, {"Authorization", "Bearer " + p.token}};
}

json rankBody(const std::string& postId, std::int64_t rank, std::int64_t exp) {
  return {{"postId", postId}, {"value", game::rankUpload(rank, exp)}, {"rank", rank}, {"exp", exp}};
}

json scoreBody(const std::string& postId, std::int64_t minutes, std::int64_t swordKills,
               std::int64_t coins) {
  game::RunTally t;
  t.minutes = minutes;
  t.swordKills = swordKills;
  t.coins = coins;
  return {{"postId", postId},
          {"value", game::runScore(t)},
          {"run",
           {{"minutes", minutes},
            {"seconds", 0},
            {"swordKills", swordKills},
            {"arrowKills", 0},
            {"wizardKills", 0},
            {"heavyKills", 0},
            {"flyerKills", 0},
            {"bossCount", 0},
            {"coins", coins}}}};
}

json bodyOf(const httplib::Result& r) {
  if (!r) return nullptr;
  // The false turns exceptions off: text that is not JSON becomes a discarded value, which the
  // is_object() checks of the callers here turn away.
  return json::parse(r->body, nullptr, false);
}

std::string errorOf(const httplib::Result& r) {
  const json j = bodyOf(r);
  if (!j.is_object() || !j.contains("error") || !j["error"].is_string()) return "";
  return j["error"];
}

void BoardTest::SetUp() {
  redis_ = std::make_unique<board::harness::RedisServer>(board::harness::RedisOptions{true, ""});
  // Redis comes first because the server is given its address.
  board_ = std::make_unique<board::harness::BoardServer>(
      board::harness::BoardOptions{redis_->address(), configJson(), {}});
  client_ = board_->client();
}

Player BoardTest::registerPlayer(int n) {
  Player p{installIdNumber(n), "", ""};
  const auto r = postJson("/v1/players", {{"installId", p.installId}});
  EXPECT_TRUE(r && r->status == 201) << (r ? r->body : "no answer");
  const json j = bodyOf(r);
  if (j.is_object() && j.contains("token")) {
    p.token = j["token"];
    p.name = j["name"];
  }
  return p;
}

httplib::Result BoardTest::postJson(const std::string& path, const json& body,
                                    const httplib::Headers& headers) {
  return http().Post(path.c_str(), headers, body.dump(), "application/json");
}

httplib::Result BoardTest::postScore(const std::string& board, const Player& p, const json& body) {
  return postJson("/v1/boards/" + board + "/scores", body, authHeaders(p));
}

httplib::Result BoardTest::me(const std::string& board, const Player& p) {
  return http().Get(("/v1/boards/" + board + "/me").c_str(), authHeaders(p));
}

}  // namespace hop::test
