#pragma once
// The online leaderboards. Every call returns at once; nothing here may block a frame.
#include <string>
#include <string_view>
#include <vector>

namespace hop::platform {

class Leaderboard {
 public:
  virtual ~Leaderboard() = default;
  virtual bool networkPresent() const = 0;
  virtual bool serviceAvailable() const = 0;
  virtual void post(std::string_view board, double value) = 0;
  virtual void show() = 0;
};

// No service: reports offline and remembers what it was asked, for tests and the headless run.
class OfflineLeaderboard : public Leaderboard {
 public:
  struct Post {
    std::string board;
    double value;
  };
  bool networkPresent() const override { return false; }
  bool serviceAvailable() const override { return false; }
  void post(std::string_view board, double value) override {
    posts.push_back({std::string(board), value});
  }
  void show() override { ++shows; }
  std::vector<Post> posts;
  int shows = 0;
};

}  // namespace hop::platform
