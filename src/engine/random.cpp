/*
 * Makes a repeatable stream of numbers from one seed. uniform() and whole() take one draw each, or
 * none when the range is empty, so the arguments also decide how far the stream moves.
 */
#include "engine/random.hpp"

namespace hop::engine {

namespace {

// Advances x too, so the four state words differ and cannot all be zero, a state next() would
// never leave.
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::reseed(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
  draws_ = 0;
}

std::uint64_t Random::next() {
  ++draws_;
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Random::uniform(double a, double b) {
  if (!(b > a)) return a;
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;  // [0, 1)
  // Rounding can bring this up to b itself, which the next line turns into a.
  const double v = a + (b - a) * unit;
  return v < b ? v : a;
}

int Random::whole(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return lo + static_cast<int>(next() % span);
}

}  // namespace hop::engine
