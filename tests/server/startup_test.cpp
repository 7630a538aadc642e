// How the server starts and stops: its options and config file, the log, CORS and the drain.
#include <signal.h>

#include <string>

#include "board_fixture.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using board::harness::runBoardToExit;

// A config text the server must refuse, with the word or key that its message has to contain.
struct ConfigCase {
  const char* name;
  std::string config;
  std::string named;  // what the message must mention
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << c.name;
}

// No BoardTest here: these servers are expected to exit by themselves, so there is no running
// board to talk to.
class BadConfig : public testing::TestWithParam<ConfigCase> {};

TEST_P(BadConfig, StopsTheServerNamingTheKey) {
  board::harness::TempDir dir;
  const auto path = dir.write("board.json", GetParam().config);
  // The server does start when Redis is merely unreachable, as the store tests show, so the Redis
  // address given here cannot account for exit status 2; the config has to.
  const auto start = runBoardToExit({"--listen", "127.0.0.1:0", "--config", path},
                                    {{"HOPLITE_BOARD_REDIS", "127.0.0.1:1"}});
  EXPECT_EQ(start.status, 2);
  EXPECT_NE(start.stderrText.find(GetParam().named), std::string::npos) << start.stderrText;
}

// Nested keys must be reported with their full path, such as limits.postsPerHour, so that the
// message points at one setting. Text that does not parse has no key to name and only needs to
// mention JSON; a repeated key counts as such a failure instead of the last one winning. Limits
// must be whole and above zero, a name of 33 characters is too long, and an origin may not carry a
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfig,
    testing::Values(
        ConfigCase{"unknown_top_key", R"({"board": {}})", "board"},
        ConfigCase{"unknown_limit", R"({"limits": {"postsPerHour": 5}})", "limits.postsPerHour"},
        ConfigCase{"zero_limit", R"({"limits": {"readsPerMinute": 0}})", "limits.readsPerMinute"},
        ConfigCase{"float_limit", R"({"limits": {"postsPerMinute": 2.5}})",
                   "limits.postsPerMinute"},
        ConfigCase{"bad_kind", R"({"boards": {"rank": "elo"}})", "boards.rank"},
        ConfigCase{"bad_board_name", R"({"boards": {"Weekly": "score"}})", "boards.Weekly"},
        ConfigCase{"long_board_name", R"({"boards": {")" + std::string(33, 'a') + R"(": "score"}})",
                   std::string(33, 'a')},
        ConfigCase{"no_boards", R"({"boards": {}})", "boards"},
        ConfigCase{"origins_not_a_list", R"({"corsOrigins": "https://a.example"})", "corsOrigins"},
        ConfigCase{"origin_with_path", R"({"corsOrigins": ["https://a.example/x"]})",
                   "corsOrigins"},
        ConfigCase{"trust_as_string", R"({"trustForwardedFor": "yes"})", "trustForwardedFor"},
        ConfigCase{"not_json", "{boards", "JSON"},
        ConfigCase{"duplicate_key", R"({"limits": {}, "limits": {}})", "JSON"}),
    nameFrom(&ConfigCase::name));

// Covers an unknown option, an option without its value, a port above 65535 and a config path that
// cannot be read. They share status 2 with a bad config, and the last must also name the path.
TEST(Startup, RefusesBadArgumentsAndAMissingConfig) {
  EXPECT_EQ(runBoardToExit({"--port", "1"}).status, 2);
  EXPECT_EQ(runBoardToExit({"--listen"}).status, 2);
  EXPECT_EQ(runBoardToExit({"--listen", "127.0.0.1:99999"}).status, 2);
  const auto missing = runBoardToExit({"--config", "/nonexistent/board.json"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.stderrText.find("/nonexistent/board.json"), std::string::npos);
}

class Configured : public BoardTest {
 protected:
  // The fixture's server runs with this config instead of the default one. It sets no limits, so
  // leaving a section out must be accepted.
  std::string configJson() const override {
    return R"({"boards": {"weekly": "score", "ranks_2": "rank"},
               "corsOrigins": ["https://play.example", "http://127.0.0.1:8080"]})";
  }
};

TEST_F(Configured, ServesItsOwnBoardsOnly) {
  const Player p = registerPlayer(1);
  EXPECT_EQ(postScore("weekly", p, scoreBody(postIdNumber(1), 1, 1, 3))->status, 200);
  // The post id is the one just used on the other board. Seen ids are kept per board, so it must
  // be accepted here too.
  EXPECT_EQ(postScore("ranks_2", p, rankBody(postIdNumber(1), 2, 1))->status, 200);
  // The configured list replaces the default boards instead of adding to them, so rank is gone.
  EXPECT_EQ(errorOf(http().Get("/v1/boards/rank/top")), "unknown_board");
}

TEST_F(Configured, EchoesOnlyConfiguredOrigins) {
  const auto allowed = http().Get("/v1/boards/weekly/top", {{"Origin", "https://play.example"}});
  EXPECT_EQ(allowed->get_header_value("Access-Control-Allow-Origin"), "https://play.example");
  const auto other = http().Get("/v1/boards/weekly/top", {{"Origin", "https://evil.example"}});
  EXPECT_FALSE(other->has_header("Access-Control-Allow-Origin"));
  // Without an Origin header there is nothing to echo, so the header must be absent rather than
  // filled with a configured origin.
  EXPECT_FALSE(http().Get("/v1/health")->has_header("Access-Control-Allow-Origin"));

  // The client has no helper that sends these preflight headers, so the request is put together by
  // hand. It uses the second configured origin, which shows that the list is searched past its
  // first entry.
  httplib::Request preflight;
  preflight.method = "OPTIONS";
  preflight.path = "/v1/boards/weekly/scores";
  preflight.headers = {
      {"Origin", "http://127.0.0.1:8080"},
      {"Access-Control-Request-Method", "POST"},
      {"Access-Control-Request-Headers", "content-type,authorization,x-install-id"}};
  const auto answered = http().send(preflight);
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 204);
  EXPECT_EQ(answered->get_header_value("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
  // The search is case sensitive: the reply must spell the names this way even though the request
  // sent them in lower case.
  const std::string headers = answered->get_header_value("Access-Control-Allow-Headers");
  EXPECT_NE(headers.find("Authorization"), std::string::npos);
  EXPECT_NE(headers.find("X-Install-Id"), std::string::npos);
  // The assignment replaces the whole header set, while the method and path stay, so the same
  // preflight is repeated with only an unlisted origin.
  preflight.headers = {{"Origin", "https://evil.example"}};
  EXPECT_FALSE(http().send(preflight)->has_header("Access-Control-Allow-Origin"));
}

TEST_F(BoardTest, LogsOneLinePerRequestWithoutTokensOrBodies) {
  const Player p = registerPlayer(1);
  postScore("rank", p, rankBody(postIdNumber(1), 3, 7));
  me("rank", p);
  // %0A decodes to a line break. Written to the log undecoded or escaped it stays on one line;
  // written raw it would start a second one.
  http().Get("/v1/boards/rank/top%0Aforged 200");
  EXPECT_EQ(board_->stdoutLine(), "listening on 127.0.0.1:" + std::to_string(board_->port()));
  // The log is read after the server has exited, so the lines of the last requests cannot still be
  // on their way.
  ASSERT_EQ(board_->stop(), 0);
  const std::string log = board_->log();
  EXPECT_EQ(log.find(p.token), std::string::npos);
  EXPECT_EQ(log.find(p.installId), std::string::npos);
  EXPECT_EQ(log.find(postIdNumber(1)), std::string::npos);
  EXPECT_NE(log.find("POST /v1/players 201 "), std::string::npos) << log;
  EXPECT_NE(log.find("POST /v1/boards/rank/scores 200 "), std::string::npos) << log;
  EXPECT_NE(log.find("GET /v1/boards/rank/me 200 "), std::string::npos) << log;
  // Four requests were made: the registration, the post, the standing and the odd path. More line
  // breaks than that would mean a split line or extra output, fewer a request that was not logged.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;  // no forged line
}

TEST_F(BoardTest, SigtermClosesIdleKeepAliveConnectionsAndExitsZero) {
  ASSERT_EQ(http().Get("/v1/health")->status, 200);  // the client keeps its connection open
  http().set_keep_alive(true);
  ASSERT_EQ(http().Get("/v1/health")->status, 200);
  // The half second is slack on top of the 5 s the server has to finish. An empty status means it
  // was still running by then, so it is asserted before being dereferenced.
  const auto status = board_->stop(std::chrono::seconds(5) + std::chrono::milliseconds(500));
  ASSERT_TRUE(status.has_value()) << "still running 5 s after SIGTERM";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace hop::test
