// Rate limits: fixed windows kept in Redis, 429 with Retry-After, per address or per player.
#include <string>

#include "board_fixture.hpp"

namespace hop::test {
namespace {

class Limits : public BoardTest {
 protected:
  std::string configJson() const override {
    return R"({"limits": {"registrationsPerHour": 2, "postsPerMinute": 3, "readsPerMinute": 4},
               "trustForwardedFor": true})";
  }
};

// The wait a 429 asks for: whole seconds within the window.
void expectLimited(const httplib::Result& r, int window) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 429);
  EXPECT_EQ(errorOf(r), "rate_limited");
  const int wait = std::stoi(r->get_header_value("Retry-After"));
  EXPECT_GE(wait, 1);
  EXPECT_LE(wait, window);
}

TEST_F(Limits, RegistrationsPerAddress) {
  registerPlayer(1);
  registerPlayer(2);
  expectLimited(postJson("/v1/players", {{"installId", installIdNumber(3)}}), 3600);
  // Behind a trusted proxy the last X-Forwarded-For entry is the address.
  const auto other = postJson("/v1/players", {{"installId", installIdNumber(3)}},
                              {{"X-Forwarded-For", "127.0.0.1, 203.0.113.9"}});
  EXPECT_EQ(other->status, 201);
  // A bad entry does not make a new address: it counts as the peer's.
  expectLimited(postJson("/v1/players", {{"installId", installIdNumber(4)}},
                         {{"X-Forwarded-For", "not-an-address"}}),
                3600);
}

TEST_F(Limits, PostsPerPlayer) {
  const Player a = registerPlayer(1), b = registerPlayer(2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(postScore("rank", a, rankBody(postIdNumber(i), 1, i))->status, 200);
  }
  expectLimited(postScore("rank", a, rankBody(postIdNumber(9), 1, 9)), 60);
  EXPECT_EQ(postScore("rank", b, rankBody(postIdNumber(9), 1, 9))->status, 200);
  // The limit comes before the value checks.
  expectLimited(postScore("rank", a, rankBody(postIdNumber(10), 0, 0)), 60);
}

TEST_F(Limits, ReadsPerAddressAndHealthIsFree) {
  const Player p = registerPlayer(1);
  EXPECT_EQ(http().Get("/v1/boards/rank/top")->status, 200);
  EXPECT_EQ(http().Get("/v1/boards/best/top")->status, 200);
  EXPECT_EQ(me("rank", p)->status, 404);  // no entry yet, but a read
  EXPECT_EQ(http().Get("/v1/boards/rank/top?n=3")->status, 200);
  expectLimited(http().Get("/v1/boards/rank/top"), 60);
  expectLimited(me("rank", p), 60);
  // Checks before the limit still answer first.
  EXPECT_EQ(errorOf(http().Get("/v1/boards/rank/top?n=0")), "bad_request");
  EXPECT_EQ(errorOf(http().Get("/v1/boards/nope/top")), "unknown_board");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(http().Get("/v1/health")->status, 200);
}

}  // namespace
}  // namespace hop::test
