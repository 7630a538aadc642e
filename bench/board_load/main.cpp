// board_load: hoplite-board under load on this machine. Starts its own redis-server and
// hoplite-board on loopback, seeds a board with many entries, then runs a bounded mix of
// posts, top-10 reads and `me` reads over many keep-alive connections and prints requests per
// second and p50 / p99 / max latency per kind. Stops everything it started.
//   board_load [--requests N] [--seconds S] [--seed-entries N] [--connections N] [--players N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board_store.hpp"
#include "credentials.hpp"
#include "game/core/scoring.hpp"
#include "harness/local_stack.hpp"

namespace {

using namespace hop::board;
using Clock = std::chrono::steady_clock;

// Defaults for a run without flags. After a successful parse every value is at least 1 and players
// is no larger than seedEntries; seed() and drive() rely on both.
struct Options {
  long requests = 200000;
  long seconds = 60;
  long seedEntries = 1000000;
  long connections = 32;
  long players = 2000;
};

// Walks flag and value pairs, with target pointing at the field the current flag sets. An unknown
// flag, a flag with no value after it or a value below 1 returns false; text that is not a number
// is refused the same way, because strtol gives 0 for it.
bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    long* target = nullptr;
    if (!std::strcmp(argv[i], "--requests")) target = &o.requests;
    if (!std::strcmp(argv[i], "--seconds")) target = &o.seconds;
    if (!std::strcmp(argv[i], "--seed-entries")) target = &o.seedEntries;
    if (!std::strcmp(argv[i], "--connections")) target = &o.connections;
    if (!std::strcmp(argv[i], "--players")) target = &o.players;
    if (!target || i + 1 >= argc) return false;
    *target = std::strtol(argv[++i], nullptr, 10);
    if (*target < 1) return false;
  }
  // Players are registered only while entries are being written, so there can't be more of them
  // than entries: 2000 players with 500 entries becomes 500.
  o.players = std::min(o.players, o.seedEntries);
  return true;
}

// Pads to 32 lowercase hex digits, plus one byte for the terminator: 255 becomes thirty zeros
// followed by "ff".
std::string idNumber(long n) {
  char text[33];
  std::snprintf(text, sizeof text, "%032lx", n);
  return text;
}

struct SeededPlayer {
  std::string installId;
  std::string token;
};

// The board gets `entries` players with random rank values; the first `players` of them are
// registered too, with tokens the load can use.
std::vector<SeededPlayer> seed(Store& store, const Options& o) {
  BoardStore boards(store);
  // The fixed seed gives the same sequence of rank values in each run; the tokens come from
  // randomHex instead.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<std::int64_t> rank(1, 300), exp(0, 2000);
  std::vector<SeededPlayer> players;
  std::vector<BoardStore::SeedEntry> batch;
  for (long i = 0; i < o.seedEntries; ++i) {
    const std::string id = idNumber(i + 1);
    if (i < o.players) {
      SeededPlayer p{id, randomHex(32)};
      // The board gets only the hash of the token; the plain token stays in the returned list
      // because drive() has to send it.
      boards.addPlayer(id, {sha256Hex(p.token), "Spartan-0000"});
      players.push_back(std::move(p));
    }
    batch.push_back({id, "Spartan-0000", hop::game::rankUpload(rank(random), exp(random))});
    // Writes go out in batches of 5000, and the second test flushes the remainder: 12000 entries
    // are written as 5000, 5000 and 2000.
    if (batch.size() == 5000 || i + 1 == o.seedEntries) {
      boards.seed("rank", batch);
      batch.clear();
    }
  }
  return players;
}

// kKinds is the count, not a kind. It sizes the arrays indexed by Kind, so a new kind goes before
// it and needs its name at the same position in kKindNames.
enum Kind { kPost, kTop, kMe, kKinds };
const char* const kKindNames[kKinds] = {"post", "top10", "me"};

// Each connection thread fills its own Samples, so recording needs no lock; main() merges them
// after the threads are joined.
struct Samples {
  std::vector<std::int64_t> micros[kKinds];
  long errors[kKinds] = {};
};

// One connection's share of the mix: 30% posts, 50% top-10, 20% me, until the shared budget
// of requests or the deadline runs out.
void drive(int port, const std::vector<SeededPlayer>& players, std::atomic<long>& budget,
           Clock::time_point deadline, unsigned seedValue, Samples& out) {
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  http.set_tcp_nodelay(true);
  http.set_read_timeout(10);
  std::mt19937 random(seedValue);
  // The upper bound is inclusive, and an empty list would make size() - 1 wrap round, so players
  // must not be empty.
  std::uniform_int_distribution<std::size_t> pick(0, players.size() - 1);
  std::uniform_int_distribution<int> mix(0, 9), rank(1, 10000), exp(0, 2000);
  // fetch_sub returns the value before the subtraction, so a budget of 1 still allows one request
  // and the next caller sees 0 and stops. The deadline is checked only between requests, so one
  // already sent may finish after it.
  while (budget.fetch_sub(1) > 0 && Clock::now() < deadline) {
    const int roll = mix(random);
    // Rolls 0 to 2 post, 3 to 7 read the top and 8 to 9 read `me`.
    const Kind kind = roll < 3 ? kPost : roll < 8 ? kTop : kMe;
    const SeededPlayer& p = players[pick(random)];
    const httplib::Headers auth{{"X-Install-Id", p.installId},
                                {"Authorization", "Bearer " + p.token}};
    const auto start = Clock::now();
    auto send = [&]() -> httplib::Result {
      if (kind == kTop) return http.Get("/v1/boards/rank/top?n=10");
      if (kind == kMe) return http.Get("/v1/boards/rank/me", auth);
      const int rk = rank(random), ex = exp(random);
      const std::string body = "{\"postId\":\"" + randomHex(16) +
                               "\",\"value\":" + std::to_string(hop::game::rankUpload(rk, ex)) +
                               ",\"rank\":" + std::to_string(rk) +
                               ",\"exp\":" + std::to_string(ex) + "}";
      return http.Post("/v1/boards/rank/scores", auth, body, "application/json");
    };
    const auto r = send();
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    out.micros[kind].push_back(took.count());
    // A failed request is counted here as well as timed above. Testing r first matters, since
    // without a response there is no status to read.
    if (!r || r->status != 200) ++out.errors[kind];
  }
}

double ms(std::int64_t micros) {
  return micros / 1000.0;
}

void report(const char* name, std::vector<std::int64_t>& v, long errors, double wall) {
  if (v.empty()) {
    std::printf("%-6s none\n", name);
    return;
  }
  std::sort(v.begin(), v.end());
  // Picks by position in the sorted samples: with 50 of them p50 is index 25 and p99 is index 49
  // (49.5 cut down). The min keeps the index inside the vector.
  const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * v.size()))]; };
  std::printf("%-6s %8zu requests %9.0f/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  errors %ld\n",
              name, v.size(), v.size() / wall, ms(at(0.5)), ms(at(0.99)), ms(v.back()), errors);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::cerr << "usage: board_load [--requests N] [--seconds S] [--seed-entries N]"
                 " [--connections N] [--players N]\n";
    return 2;
  }
  try {
    // Declared before the board, so it is destroyed after it, also when an exception leaves the
    // block.
    harness::RedisServer redis;
    const auto seedStart = Clock::now();
    const auto players = seed(redis.store(), o);
    const double seedSeconds = std::chrono::duration<double>(Clock::now() - seedStart).count();
    // The limits are set far above what the load is meant to reach, because any answer other than
    // 200 counts as an error.
    harness::BoardServer board({redis.address(),
                                R"({"limits": {"registrationsPerHour": 1000000000,
                                    "postsPerMinute": 1000000000,
                                    "readsPerMinute": 1000000000}})",
                                {}});
    std::printf("cores %u, %ld entries seeded in %.1f s, %ld players, %ld connections\n",
                std::thread::hardware_concurrency(), o.seedEntries, seedSeconds, o.players,
                o.connections);

    std::atomic<long> budget(o.requests);
    // Sized once before the threads start: they hold references to its elements, which a resize
    // would invalidate.
    std::vector<Samples> samples(o.connections);
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(o.seconds);
    for (long c = 0; c < o.connections; ++c) {
      threads.emplace_back(drive, board.port(), std::cref(players), std::ref(budget), deadline,
                           static_cast<unsigned>(c + 1), std::ref(samples[c]));
    }
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    long total = 0, errors = 0;
    for (int k = 0; k < kKinds; ++k) {
      // Percentiles are taken over the samples of all connections together, since per-connection
      // percentiles can't be combined afterwards.
      std::vector<std::int64_t> merged;
      long kindErrors = 0;
      for (auto& s : samples) {
        merged.insert(merged.end(), s.micros[k].begin(), s.micros[k].end());
        kindErrors += s.errors[k];
      }
      total += static_cast<long>(merged.size());
      errors += kindErrors;
      report(kKindNames[k], merged, kindErrors, wall);
    }
    std::printf("all    %8ld requests %9.0f/s  in %.2f s  errors %ld\n", total, total / wall, wall,
                errors);
    const auto status = board.stop();
    // One failed request or a nonzero status from stopping the board makes the whole run exit with
    // 1.
    return errors == 0 && status == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "board_load: " << e.what() << "\n";
    return 1;
  }
}
