#pragma once
// A small seeded generator (xoshiro256**). The world keeps one stream for the rules and
// another for cosmetic effects, so a new sparkle never shifts a replay.
#include <cstdint>

namespace hop::engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t next();
  // A real in [a, b); a when b <= a.
  double uniform(double a, double b);
  // A whole number in [lo, hi]; lo when hi < lo.
  int whole(int lo, int hi);
  // How many numbers the stream has given since its seed: its position, for replay digests.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t s_[4]{};
  std::uint64_t draws_ = 0;
};

}  // namespace hop::engine
