// What reaches Redis: no stray keys from hostile input, and 503 while the store is away.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "board_fixture.hpp"

namespace hop::test {
namespace {

using StoreAccess = BoardTest;

// Encodes each byte, plain letters included, so "a b" becomes "%61%20%62" and nothing in the text
// can act as a slash, space or line break in the request. The loop variable is unsigned because a
// negative char would be widened and print as more than two digits. Four bytes hold the percent
// sign, two digits and the terminator.
std::string percentEncoded(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", c);
    out += hex;
  }
  return out;
}

// Lower case only: the first test spans '0' to 'f', and the second cuts out the punctuation and
// capitals between '9' and 'a'.
bool isHex(char c) {
  return (c >= '0' && c <= 'f') && (c <= '9' || c >= 'a');
}

// A key with its ids written as <id> and its window number as <n>.
std::string shapeOf(std::string key) {
  const auto tail = key.rfind("}:");
  if (tail != std::string::npos && tail + 2 < key.size() &&
      key.find_first_not_of("0123456789", tail + 2) == std::string::npos) {
    key = key.substr(0, tail + 2) + "<n>";
  }
  std::string out;
  for (std::size_t i = 0; i < key.size();) {
    std::size_t run = 0;
    while (i + run < key.size() && isHex(key[i + run])) ++run;
    // An id is a run of exactly 32 digits. With 33, the first position sees a run of 33 and copies
    // one character; the next sees 32 but has a digit before it, so it is not taken for an id and
    // the key still shows up as stray.
    const bool bounded = i == 0 || !isHex(key[i - 1]);
    if (run == 32 && bounded) {
      out += "<id>";
      i += 32;
    } else {
      out += key[i++];
    }
  }
  return out;
}

// Every key must be one of the shapes the server writes for these players and boards.
void expectOnlyKnownKeys(const std::vector<std::string>& keys) {
  // The address is the real peer's, 127.0.0.1. A key holding a value taken from X-Forwarded-For
  // would therefore not match.
  std::set<std::string> known{"hb:{p:<id>}", "hb:{rl:reg:127.0.0.1}:<n>",
                              "hb:{rl:read:127.0.0.1}:<n>", "hb:{rl:post:<id>}:<n>"};
  for (std::string board : {"rank", "best"}) {
    for (std::string part : {"scores", "members", "order", "seen:<id>:<id>"}) {
      known.insert("hb:{b:" + board + "}:" + part);
    }
  }
  // This checks one direction only: a key outside the set fails, but a known shape that is absent
  // does not.
  for (const auto& k : keys) EXPECT_TRUE(known.count(shapeOf(k))) << "stray key: " << k;
}

TEST_F(StoreAccess, HostileIdsAndFieldsLeaveNoStrayKey) {
  const Player p = registerPlayer(1);
  postScore("rank", p, rankBody(postIdNumber(1), 2, 2));
  // Spaces, line breaks, glob characters and the braces Redis uses for hash tags. The last two are
  // 32 characters long, so a check of the length alone would let them through as ids.
  const std::vector<std::string> hostile = {"a b",
                                            "a\nb",
                                            "*",
                                            "{x}",
                                            "}{",
                                            "a*b{c}",
                                            std::string(32, '*'),
                                            "0123456789abcdef 123456789abcdef"};
  // Each text is tried as install id in the body and beside the token, as post id, as field name,
  // as board name and as forwarded address. The replies are not looked at; the test judges only
  // the keys left behind.
  for (const auto& bad : hostile) {
    postJson("/v1/players", {{"installId", bad}});
    postScore("rank", Player{bad, p.token, ""}, rankBody(postIdNumber(2), 1, 1));
    postScore("rank", p, rankBody(bad, 1, 1));
    json body = rankBody(postIdNumber(3), 1, 1);
    body[bad] = 1;
    postScore("rank", p, body);
    http().Get(("/v1/boards/" + percentEncoded(bad) + "/top").c_str());
    postScore(percentEncoded(bad), p, rankBody(postIdNumber(4), 1, 1));
    me("rank", Player{bad, p.token, ""});
    http().Get("/v1/boards/rank/top", {{"X-Forwarded-For", bad}});
  }
  const auto keys = redis_->keys();
  // With no keys at all the check below would pass without having tested anything.
  EXPECT_FALSE(keys.empty());
  expectOnlyKnownKeys(keys);
}

TEST_F(StoreAccess, StoppedRedisAnswers503ThenRecovers) {
  const Player p = registerPlayer(1);
  ASSERT_EQ(postScore("rank", p, rankBody(postIdNumber(1), 2, 0))->status, 200);
  redis_->stop();
  // The five requests are sent while this list is being built, so they all run with Redis stopped,
  // before the first result is checked.
  for (const auto& r :
       {http().Get("/v1/health"), postScore("rank", p, rankBody(postIdNumber(2), 3, 0)),
        http().Get("/v1/boards/rank/top"), me("rank", p),
        postJson("/v1/players", {{"installId", installIdNumber(2)}})}) {
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    EXPECT_EQ(errorOf(r), "store_unavailable");
  }
  // Checks that need no store still answer as usual.
  EXPECT_EQ(errorOf(http().Get("/v1/boards/rank/top?n=0")), "bad_request");
  redis_->start();
  EXPECT_EQ(http().Get("/v1/health")->status, 200);
  // The post refused while Redis was down was not seen: the same id now counts.
  const auto again = postScore("rank", p, rankBody(postIdNumber(2), 3, 0));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
  // 4200 is the value of the second post, so it was counted and not answered as a repeat.
  EXPECT_EQ(bodyOf(again)["best"], 4200);
}

TEST_F(StoreAccess, AHangingRedisTimesOutTo503) {
  const Player p = registerPlayer(1);
  redis_->pause();
  const auto health = http().Get("/v1/health");
  const auto post = postScore("rank", p, rankBody(postIdNumber(1), 2, 0));
  // Redis is resumed before the results are checked, because a failed ASSERT leaves the test at
  // once and would skip this call.
  redis_->resume();
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 503);
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 503);
  EXPECT_EQ(http().Get("/v1/health")->status, 200);
  EXPECT_EQ(postScore("rank", p, rankBody(postIdNumber(1), 2, 0))->status, 200);
}

TEST(StoreStart, ServesWhileRedisIsUnreachableAndPicksItUpLater) {
  // Started and stopped again only to have an address to give the board while nothing answers
  // there.
  board::harness::RedisServer redis;
  redis.stop();
  board::harness::BoardServer board({redis.address(), "", {}});
  auto http = board.client();
  EXPECT_EQ(http->Get("/v1/health")->status, 503);
  redis.start();
  // The same server process must find Redis by itself, without a restart.
  EXPECT_EQ(http->Get("/v1/health")->status, 200);
}

TEST(StorePassword, ComesFromTheFileWithoutItsNewline) {
  board::harness::RedisServer redis({false, "s3cret-pass"});
  board::harness::TempDir dir;
  // The file ends in a line break that the password does not have, so health is 200 only if the
  // server strips it.
  const auto good = dir.write("good", "s3cret-pass\n");
  const auto bad = dir.write("bad", "wrong\n");
  board::harness::BoardServer right(
      {redis.address(), "", {{"HOPLITE_BOARD_REDIS_PASSWORD_FILE", good}}});
  EXPECT_EQ(right.client()->Get("/v1/health")->status, 200);
  board::harness::BoardServer wrong(
      {redis.address(), "", {{"HOPLITE_BOARD_REDIS_PASSWORD_FILE", bad}}});
  // A refused password is treated like an absent store: the server runs and answers 503 instead of
  // exiting.
  EXPECT_EQ(wrong.client()->Get("/v1/health")->status, 503);
  EXPECT_EQ(right.log().find("s3cret"), std::string::npos);
  EXPECT_EQ(wrong.log().find("wrong"), std::string::npos);
}

}  // namespace
}  // namespace hop::test
