#pragma once
// What the boards keep in Redis and how: players, each board's sorted set of bests, the answers
// of recent posts and the rate-limit windows. Keys of one board share a hash tag, so a cluster
// keeps a board on one shard. Only checked names and ids ever become part of a key.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store.hpp"

namespace hop::board {

struct Player {
  std::string tokenHash;
  std::string name;  // "Spartan-XXXX"
};

struct Standing {
  std::int64_t value = 0;
  std::int64_t place = 0;
  std::int64_t total = 0;
};

struct TopEntry {
  std::int64_t place = 0;
  std::string name;
  std::int64_t value = 0;
};

struct TopList {
  std::vector<TopEntry> entries;
  std::int64_t total = 0;
};

class BoardStore {
 public:
  explicit BoardStore(Store& store) : store_(store) {}

  bool ping();
  // False when the install id is already registered.
  bool addPlayer(const std::string& installId, const Player& player);
  std::optional<Player> player(const std::string& installId);

  // Keeps the higher of the stored best and `value`; answers with one consistent snapshot. A
  // post id seen within a day gets its first answer again and changes nothing.
  Standing post(const std::string& board, const std::string& installId, const std::string& name,
                const std::string& postId, std::int64_t value);
  std::optional<Standing> standing(const std::string& board, const std::string& installId);
  TopList top(const std::string& board, int n);

  // Counts one request against a fixed window; the seconds until the window ends when over.
  std::optional<std::int64_t> overLimit(const std::string& scope, const std::string& subject,
                                        std::int64_t limit, std::int64_t windowSeconds);

  // Adds entries directly, for load tests: installId, name suffix, value.
  struct SeedEntry {
    std::string installId;
    std::string name;
    std::int64_t value;
  };
  void seed(const std::string& board, const std::vector<SeedEntry>& entries);

 private:
  Store& store_;
};

}  // namespace hop::board
