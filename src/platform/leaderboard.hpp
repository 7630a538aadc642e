#pragma once
// The online leaderboards. Every call returns at once; nothing here may block a frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hop::platform {

// One line of an online board's top ten.
struct OnlinePlace {
  double place = 0;
  std::string name;
  double value = 0;
};

// What the online board said last about one board; `known` is false until it answered.
struct OnlineStanding {
  bool known = false;
  std::vector<OnlinePlace> top;
  double total = 0;
  double place = 0;  // the player's place, 0 while the player has no entry
  double value = 0;  // the player's value there
};

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual bool networkPresent() const = 0;
  virtual bool serviceAvailable() const = 0;
  // `detail` is what stands behind the value (the rank and EXP, or the run), for the board.
  virtual void post(std::string_view board, double value, std::string_view detail) = 0;
  virtual void show() = 0;
  // What the online board last said about `board`; nothing known without one.
  virtual OnlineStanding standing(std::string_view /*board*/) const { return {}; }
  // Called every frame a results or rank screen is up: the service's answer is kept fresh.
  virtual void watching() {}
  // Called when the game comes back from the background.
  virtual void resumed() {}
};

// One call the game made, with the global frame it was made in.
struct LeaderboardCall {
  std::uint64_t frame = 0;
  std::string op;  // "post" or "show"
  std::string board;
  double value = 0;
  std::string detail;
};

// The device's own board: it needs no network, so with nothing else set up both questions
// answer yes. It keeps every call (a real online board queues them for the service); the
// headless run fakes the two answers with it.
class DeviceLeaderboard : public Leaderboard {
 public:
  bool networkPresent() const override { return network; }
  bool serviceAvailable() const override { return service; }
  void post(std::string_view board, double value, std::string_view detail) override {
    calls_.push_back({frame_, "post", std::string(board), value, std::string(detail)});
  }
  void show() override { calls_.push_back({frame_, "show", "", 0, ""}); }

  // The frame the next calls belong to.
  void setFrame(std::uint64_t frame) { frame_ = frame; }
  const std::vector<LeaderboardCall>& calls() const { return calls_; }
  // The calls since the last take.
  std::vector<LeaderboardCall> takeCalls() {
    std::vector<LeaderboardCall> out;
    out.swap(calls_);
    return out;
  }

  bool network = true;
  bool service = true;

 private:
  std::uint64_t frame_ = 0;
  std::vector<LeaderboardCall> calls_;
};

// No service: reports offline and remembers what it was asked, for tests.
class OfflineLeaderboard : public DeviceLeaderboard {
 public:
  OfflineLeaderboard() { network = service = false; }
};

}  // namespace hop::platform
