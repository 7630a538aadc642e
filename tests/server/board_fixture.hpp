#pragma once
// A private Redis and hoplite-board per test, and small helpers to talk to them over HTTP.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "harness/local_stack.hpp"

namespace hop::test {

using nlohmann::json;

// A registered player's credentials.
struct Player {
  std::string installId;
  std::string token;
  std::string name;
};

// A fresh install id per call, "0000...0001", "0000...0002", ...
std::string installIdNumber(int n);
std::string postIdNumber(int n);

// The request headers of a player.
httplib::Headers authHeaders(const Player& p);

// A rank post body with a consistent value.
json rankBody(const std::string& postId, std::int64_t rank, std::int64_t exp);
// A score post body for a run of `minutes`:00 with `swordKills` sword kills and their coins.
json scoreBody(const std::string& postId, std::int64_t minutes, std::int64_t swordKills,
               std::int64_t coins);

// The JSON of an answer, or null when there is none or it is not JSON.
json bodyOf(const httplib::Result& r);
// {"error": code} of an answer, or "" when it has none.
std::string errorOf(const httplib::Result& r);

class BoardTest : public testing::Test {
 protected:
  // The configuration the server starts with; empty for the defaults.
  virtual std::string configJson() const { return ""; }

  void SetUp() override;

  httplib::Client& http() { return *client_; }
  Player registerPlayer(int n);
  httplib::Result postJson(const std::string& path, const json& body,
                           const httplib::Headers& headers = {});
  httplib::Result postScore(const std::string& board, const Player& p, const json& body);
  httplib::Result me(const std::string& board, const Player& p);

  std::unique_ptr<board::harness::RedisServer> redis_;
  std::unique_ptr<board::harness::BoardServer> board_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace hop::test
