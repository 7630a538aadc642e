// The game's own client against the real hoplite-board and Redis: an outage between the post
// and the service, and each post arriving once when the service comes back.
#include <algorithm>
#include <thread>

#include "board_fixture.hpp"
#include "engine/board_identity.hpp"
#include "engine/online_boards.hpp"
#include "game/core/scoring.hpp"
#include "support/save_folder.hpp"

namespace hop::test {
namespace {

using namespace std::chrono_literals;

// The client's requests over cpp-httplib as this binary builds it (without TLS).
class LoopbackHttp final : public platform::HttpTransport {
 public:
  platform::HttpReply send(const platform::HttpRequest& r) override {
    const std::size_t slash = r.url.find('/', r.url.find("://") + 3);
    httplib::Client c(r.url.substr(0, slash));
    c.set_read_timeout(r.timeoutMs / 1000, 0);
    httplib::Headers headers(r.headers.begin(), r.headers.end());
    const std::string path = r.url.substr(slash);
    auto res = r.method == "POST" ? c.Post(path, headers, r.body, "application/json")
                                  : c.Get(path, headers);
    if (!res) return {};
    return {true, res->status, res->body, -1};
  }
};

int countOf(const std::string& log, const std::string& line) {
  int n = 0;
  for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
  return n;
}

template <class F>
bool within(std::chrono::milliseconds limit, F&& done) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST_F(BoardTest, TheGamesClientDeliversEachPostOnceThroughAnOutage) {
  redis_->stop();
  SaveFolder folder;
  LoopbackHttp http;
  engine::BoardClientTiming quick;
  quick.firstRetry = 20ms;
  quick.mostRetry = 200ms;
  const std::string url = "http://127.0.0.1:" + std::to_string(board_->port());
  game::RunTally run;
  run.minutes = 1;
  run.swordKills = 3;
  run.coins = 9;
  const double score = game::runScore(run);
  {
    auto board = engine::makeLeaderboard(
        folder.storage, url, http, [] { return true; }, quick);
    board->post("rank", game::rankUpload(3, 7), "rank 3 exp 7");
    board->post("best", score, "time 1:0 kills 3/0/0/0/0 bosses 0 coins 9");
    // The store is down: every try is answered 503 and the posts wait.
    ASSERT_TRUE(within(10s, [&] { return countOf(board_->log(), " 503 ") >= 3; })) << board_->log();
    EXPECT_FALSE(board->serviceAvailable());
    redis_->start();
    ASSERT_TRUE(within(10s, [&] {
      return board->standing("rank").place == 1 && board->standing("best").place == 1;
    })) << board_->log();
    // The same values again, and a lower one: nothing new to send.
    board->post("rank", game::rankUpload(3, 7), "rank 3 exp 7");
    board->post("best", score - 1, "time 1:0 kills 3/0/0/0/0 bosses 0 coins 8");
    board->show();
    auto& online = dynamic_cast<engine::OnlineBoards&>(*board);
    ASSERT_TRUE(online.client().waitIdle(10s));
    const platform::OnlineStanding best = board->standing("best");
    ASSERT_TRUE(best.known);
    ASSERT_EQ(best.top.size(), 1u);
    EXPECT_EQ(best.top[0].value, score);
    EXPECT_TRUE(best.top[0].name.starts_with("Spartan-")) << best.top[0].name;
  }
  const std::string log = board_->log();
  EXPECT_EQ(countOf(log, "POST /v1/players 201 "), 1) << log;
  EXPECT_EQ(countOf(log, "POST /v1/boards/rank/scores 200 "), 1) << log;
  EXPECT_EQ(countOf(log, "POST /v1/boards/best/scores 200 "), 1) << log;

  // What the service holds is the player's, read with the identity the client saved.
  const auto id = engine::readIdentity(folder.storage);
  ASSERT_TRUE(id);
  const json mine = bodyOf(me("best", Player{id->installId, id->token, id->name}));
  EXPECT_EQ(mine.value("value", -1.0), score) << mine.dump();
  EXPECT_EQ(log.find(id->token), std::string::npos);
}

}  // namespace
}  // namespace hop::test
