// The online board's client against a scripted transport and a server that never answers:
// what it sends where, which answers drop a post, and that the game thread never waits.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>

#include "engine/board_outbox.hpp"
#include "engine/online_boards.hpp"
#include "engine/save_writer.hpp"
#include "platform/net/http_transport.hpp"
#include "support/save_folder.hpp"
#include "test_names.hpp"

namespace hop::engine {
namespace {

using namespace std::chrono_literals;

constexpr char kToken[] = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

// Answers each route with a fixed status and keeps every request.
class ScriptedHttp final : public platform::HttpTransport {
 public:
  int postStatus = 200;
  platform::HttpReply send(const platform::HttpRequest& r) override {
    const std::lock_guard lock(mutex_);
    requests.push_back(r);
    if (r.url.ends_with("/v1/health")) return {true, 200, R"({"status":"ok"})", -1};
    if (r.url.ends_with("/v1/players")) {
      return {true, 201, std::string(R"({"token":")") + kToken + R"(","name":"Spartan-00AB"})", -1};
    }
    if (r.url.ends_with("/scores")) {
      if (postStatus != 200) return {true, postStatus, R"({"error":"x"})", -1};
      return {true, 200, R"({"best":4207,"place":1,"total":1})", -1};
    }
    return {true, 404, R"({"error":"not_found"})", -1};
  }
  std::vector<platform::HttpRequest> taken() {
    const std::lock_guard lock(mutex_);
    return requests;
  }

 private:
  std::mutex mutex_;
  std::vector<platform::HttpRequest> requests;
};

BoardClientTiming patient() {
  BoardClientTiming t;
  t.firstRetry = std::chrono::hours(1);  // a failed post waits out the test
  return t;
}

bool carriesToken(const platform::HttpRequest& r) {
  for (const auto& [name, value] : r.headers) {
    if (name == "Authorization") return true;
  }
  return r.url.ends_with("/v1/players");
}

TEST(BoardClient, PlainHttpToAnotherMachineNeverCarriesTheToken) {
  struct Case {
    std::string name, url;
    bool tokenSent;
  };
  for (const Case& c : std::vector<Case>{{"remote_http", "http://board.example.com", false},
                                         {"remote_https", "https://board.example.com", true},
                                         {"loopback_http", "http://127.0.0.1:8090", true},
                                         {"localhost_http", "http://localhost:8090/v", true}}) {
    SCOPED_TRACE(c.name);
    test::SaveFolder folder;
    ScriptedHttp http;
    {
      auto board = makeLeaderboard(
          folder.storage, c.url, http, [] { return true; }, patient());
      board->post("rank", 4207, "rank 3 exp 7");
      board->show();
      ASSERT_TRUE(dynamic_cast<OnlineBoards&>(*board).client().waitIdle(5s));
    }
    const auto requests = http.taken();
    const bool sent = std::any_of(requests.begin(), requests.end(), carriesToken);
    EXPECT_EQ(sent, c.tokenSent);
    // Health and the public top ten go anywhere; they carry nothing of the player's.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const auto& r) { return r.url.ends_with("/v1/health"); }));
    EXPECT_EQ(std::filesystem::exists(folder.at("board_identity")), c.tokenSent);
  }
}

TEST(BoardClient, ABadAddressKeepsTheGameOffTheNetwork) {
  for (const std::string url : {"ftp://host", "http://", "http://a b", "http://host:0",
                                "http://user@host", "http://host/?q=1", "board.example.com"}) {
    SCOPED_TRACE(url);
    test::SaveFolder folder;
    ScriptedHttp http;
    auto board = makeLeaderboard(folder.storage, url, http, [] { return true; });
    EXPECT_EQ(dynamic_cast<OnlineBoards*>(board.get()), nullptr);
    board->post("rank", 4207, "rank 3 exp 7");
    EXPECT_TRUE(http.taken().empty());
  }
}

TEST(BoardClient, TheSettingsFileNamesTheAddressAndTheBoards) {
  test::SaveFolder folder;
  folder.put("leaderboard.cfg",
             "# where the boards are\nurl = http://127.0.0.1:9\nrankBoard=season_rank\n"
             "bestBoard=Bad Name\n");
  ScriptedHttp http;
  {
    auto board = makeLeaderboard(
        folder.storage, "", http, [] { return true; }, patient());
    board->post("rank", 4207, "rank 3 exp 7");
    board->post("best", 60, "time 1:0 kills 1/0/0/0/0 bosses 0 coins 3");
    ASSERT_TRUE(dynamic_cast<OnlineBoards&>(*board).client().waitIdle(5s));
  }
  std::vector<std::string> urls;
  for (const auto& r : http.taken()) urls.push_back(r.url);
  EXPECT_NE(std::find(urls.begin(), urls.end(), "http://127.0.0.1:9/v1/boards/season_rank/scores"),
            urls.end());
  // A name the service cannot have leaves the default.
  EXPECT_NE(std::find(urls.begin(), urls.end(), "http://127.0.0.1:9/v1/boards/best/scores"),
            urls.end());
}

struct DropCase {
  std::string name;
  int status;
  bool dropped;
};

class PostAnswers : public testing::TestWithParam<DropCase> {};

// A post the service refuses for good goes; one it may take later stays in the outbox.
TEST_P(PostAnswers, DropOnlyWhatCanNeverBeTaken) {
  test::SaveFolder folder;
  ScriptedHttp http;
  http.postStatus = GetParam().status;
  {
    auto board = makeLeaderboard(
        folder.storage, "http://127.0.0.1:9", http, [] { return true; }, patient());
    board->post("rank", 4207, "rank 3 exp 7");
    ASSERT_TRUE(dynamic_cast<OnlineBoards&>(*board).client().waitIdle(5s));
  }
  platform::FolderStorage reread(folder.storage.folder());
  const BoardOutbox outbox(reread);
  EXPECT_EQ(outbox.pending("rank") == nullptr, GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostAnswers,
    testing::Values(DropCase{"accepted", 200, true}, DropCase{"bad_request", 400, true},
                    DropCase{"unauthorized", 401, true}, DropCase{"unprocessable", 422, true},
                    DropCase{"timeout", 408, false}, DropCase{"rate_limited", 429, false},
                    DropCase{"store_unavailable", 503, false}),
    test::nameFrom(&DropCase::name));

TEST(BoardClient, TheTokenFileIsThePlayersAlone) {
  test::SaveFolder folder;
  ScriptedHttp http;
  {
    auto board = makeLeaderboard(
        folder.storage, "http://127.0.0.1:9", http, [] { return true; }, patient());
    board->post("rank", 4207, "rank 3 exp 7");
    ASSERT_TRUE(dynamic_cast<OnlineBoards&>(*board).client().waitIdle(5s));
  }
  struct stat info {};
  ASSERT_EQ(::stat(folder.at("board_identity").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(folder.contents("board_identity").find(kToken), std::string::npos);
  // The install id is 32 hex digits from the OS, and the post carries it.
  const auto requests = http.taken();
  const auto reg = std::find_if(requests.begin(), requests.end(),
                                [](const auto& r) { return r.url.ends_with("/v1/players"); });
  ASSERT_NE(reg, requests.end());
  const std::string id = reg->body.substr(reg->body.find(':') + 2, 32);
  EXPECT_TRUE(isLowerHex(id, 32)) << reg->body;
}

// A socket that takes connections and never answers, like a hung server.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
      throw std::runtime_error("no loopback socket to listen on");
    }
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(BoardClient, AHangingServerNeverHoldsUpAFrame) {
  test::SaveFolder folder;
  SaveWriter writer(folder.storage);  // the game's saves go off its thread, as in the game
  SilentServer server;
  platform::NativeHttp http;
  BoardClientTiming timing;
  timing.healthTimeoutMs = 60000;  // the first request stays under way for the whole test
  auto board = makeLeaderboard(
      folder.storage, "http://127.0.0.1:" + std::to_string(server.port()), http,
      [] { return true; }, timing);
  BoardClient& client = dynamic_cast<OnlineBoards&>(*board).client();
  // Its first request (health) is under way and will not come back for seconds.
  while (client.requestsBegun() == 0) std::this_thread::yield();
  for (int frame = 0; frame < 600; ++frame) {
    board->post("rank", 4207 + frame, "rank 3 exp 7");
    board->watching();
    board->show();
    EXPECT_FALSE(board->serviceAvailable());
    EXPECT_FALSE(board->standing("rank").known);
  }
  // Every frame's calls came back while that one request was still waiting.
  EXPECT_EQ(client.requestsBegun(), 1);
  EXPECT_FALSE(client.waitIdle(0ms));
}

}  // namespace
}  // namespace hop::engine
