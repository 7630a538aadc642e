#pragma once
// The online board's client. It runs on a thread of its own (in the browser, on fetches the
// frame only starts and collects): the game thread only hands it posts and reads its last
// answers, so no frame ever waits on the network. Posts go to the
// durable outbox first, then to the service when it answers; a failed send is tried again
// later, each wait twice the last up to a cap, with a random part so many games coming back
// at once do not all arrive together. A 4xx answer other than 408 or 429 drops the post.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/board_identity.hpp"
#include "engine/board_outbox.hpp"
#include "engine/board_settings.hpp"
#include "platform/http.hpp"
#include "platform/leaderboard.hpp"
#include "platform/storage.hpp"

namespace hop::engine {

struct BoardClientTiming {
  std::chrono::milliseconds firstRetry{2000};
  std::chrono::milliseconds mostRetry{std::chrono::minutes(5)};
  std::chrono::milliseconds healthEvery{std::chrono::seconds(30)};
  int healthTimeoutMs = 2000;
  int requestTimeoutMs = 5000;
};

class BoardClient {
 public:
  using Boards = std::map<std::string, std::string, std::less<>>;
  // `folder` is where the outbox and the identity live (written from the client's side only);
  // `boards` maps the game's board names to the service's. This one runs its own thread over
  // a blocking transport.
  BoardClient(std::unique_ptr<platform::Storage> folder, platform::HttpTransport& http,
              BoardUrl url, Boards boards, BoardClientTiming timing = {});
  // The browser's: no thread; pump() once a frame starts each request and takes its answer.
  BoardClient(std::unique_ptr<platform::Storage> folder, platform::AsyncHttp& http, BoardUrl url,
              Boards boards, BoardClientTiming timing = {});
  ~BoardClient();
  BoardClient(const BoardClient&) = delete;
  BoardClient& operator=(const BoardClient&) = delete;

  // Game thread; each returns at once.
  void post(std::string_view board, double value, std::vector<double> detail);
  void askHealth();
  void askStandings();
  // Asks for the service's answer again when the last is older than the refresh period.
  void keepHealthFresh();
  bool serviceAvailable() const;
  platform::OnlineStanding standing(std::string_view board) const;
  // The browser's client only: takes the answer in, if any, and starts what is due next.
  void pump();

  // For tests: waits until nothing is due now (every queued post sent, dropped or waiting
  // out a retry) or `limit` passes; true when idle.
  bool waitIdle(std::chrono::milliseconds limit);
  // For tests: how many requests the client has begun.
  int requestsBegun() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Incoming {
    std::string board;
    double value;
    std::vector<double> detail;
  };
  struct Retry {
    int failures = 0;
    Clock::time_point at{};
  };
  // One request and what its answer is for.
  struct Job {
    enum class Kind { health, registration, post, top, me };
    Kind kind = Kind::health;
    std::string board;
    std::string key;  // the post's id, or the install id being registered
    platform::HttpRequest request;
  };

  BoardClient(std::unique_ptr<platform::Storage> folder, platform::HttpTransport* blocking,
              platform::AsyncHttp* async, BoardUrl url, Boards boards, BoardClientTiming timing);
  void run();
  bool asked() const;
  Clock::time_point nextWake() const;
  std::optional<Job> nextJob(std::unique_lock<std::mutex>& lock);
  std::optional<Job> nextPost(std::unique_lock<std::mutex>& lock);
  void queueStandings();
  void finish(std::unique_lock<std::mutex>& lock, const Job& job, const platform::HttpReply& r);
  void finishPost(std::unique_lock<std::mutex>& lock, const Job& job, const platform::HttpReply& r);
  void finishRead(const Job& job, const platform::HttpReply& r);
  void failed(Retry& retry, const platform::HttpReply& reply);
  platform::HttpRequest request(std::string method, const std::string& route, std::string body,
                                bool withToken) const;

  std::unique_ptr<platform::Storage> folder_;
  platform::HttpTransport* const blocking_;
  platform::AsyncHttp* const async_;
  const BoardUrl url_;
  const Boards boards_;
  const BoardClientTiming timing_;
  BoardOutbox outbox_;  // the client's side only
  std::optional<BoardIdentity> identity_;
  std::minstd_rand jitter_;
  std::optional<Job> inFlight_;  // the browser's request under way

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable wake_, idle_;
  std::vector<Incoming> incoming_;
  std::deque<Job> reads_;  // the standings' requests still to make
  bool healthWanted_ = true;
  bool standingsWanted_ = false;
  bool available_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  Clock::time_point lastHealth_{};
  std::map<std::string, Retry, std::less<>> retries_;
  Retry registration_;
  std::map<std::string, platform::OnlineStanding, std::less<>> standings_;
  int begun_ = 0;
  std::thread thread_;
};

}  // namespace hop::engine
