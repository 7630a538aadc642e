#pragma once
// The posts waiting for the online board: per board only the best value not yet accepted,
// with what stands behind it and a random post id (so a post sent twice counts once), and the
// best value the service has accepted. Kept in outbox.ini in the save folder, written durably
// with its backup as every save is, so a crash or a closed game never loses a result.
// Used from the client's thread only.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.hpp"

namespace hop::engine {

inline constexpr std::string_view kOutboxFile = "outbox.ini";

struct PendingPost {
  double value = 0;
  std::string postId;  // 32 lowercase hex
  std::vector<double> detail;
};

class BoardOutbox {
 public:
  // Reads what an earlier run left; `storage` must write as each access closes (no queue).
  explicit BoardOutbox(platform::Storage& storage);

  // Queues `value` unless it is no better than what waits or was accepted; true when queued
  // (and then saved).
  bool put(std::string_view board, double value, std::vector<double> detail);
  const PendingPost* pending(std::string_view board) const;
  // The post `postId` is settled: accepted with `best` (or dropped, best 0); a newer post
  // waiting on the board stays.
  void settle(std::string_view board, std::string_view postId, double best);
  std::vector<std::string> boards() const;

 private:
  struct Slot {
    std::optional<PendingPost> post;
    double accepted = -1;
  };
  void load(std::string_view board);
  void save(std::string_view board);

  platform::Storage& storage_;
  std::map<std::string, Slot, std::less<>> slots_;
};

}  // namespace hop::engine
