#include "engine/broadphase.hpp"

#include <algorithm>
#include <cmath>

namespace hop::engine {

namespace {

constexpr double kCell = 64;            // about a fighter's width and a half
constexpr double kPad = 1e-3;           // right and bottom edges reach this far into the next cell,
                                        // well past the touching tolerance
constexpr double kFar = 1e9;            // beyond this a box is not put in the grid
constexpr std::int64_t kMaxCells = 32;  // a box covering more is compared with every box

std::int64_t cellOf(double v) {
  return static_cast<std::int64_t>(std::floor(v / kCell));
}

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
  const auto ux = static_cast<std::uint32_t>(cx + (std::int64_t{1} << 31));
  const auto uy = static_cast<std::uint32_t>(cy + (std::int64_t{1} << 31));
  return (std::uint64_t{uy} << 32) | ux;
}

bool onGrid(const Rect& r) {
  const double edges[] = {r.left, r.top, r.right, r.bottom};
  return std::all_of(std::begin(edges), std::end(edges),
                     [](double v) { return std::isfinite(v) && std::fabs(v) < kFar; });
}

}  // namespace

void Broadphase::insert(std::uint64_t key, std::uint32_t box) {
  const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
  std::uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - bits_);
  while (slots_[i].head >= 0 && slots_[i].key != key) i = (i + 1) & mask;
  Slot& s = slots_[i];
  if (s.head < 0) {
    s.key = key;
    used_.push_back(static_cast<std::uint32_t>(i));
  }
  entries_.push_back({box, s.head});
  s.head = static_cast<std::int32_t>(entries_.size() - 1);
}

// A pair sharing several cells is reported only in the cell that holds the larger of its left
// edges and the larger of its top edges: that point lies in both boxes' cells whenever they touch.
void Broadphase::pairsInCell(std::uint64_t key, std::int32_t head, const std::vector<Rect>& boxes,
                             std::vector<Pair>& out) const {
  for (std::int32_t e = head; e >= 0; e = entries_[static_cast<std::size_t>(e)].next) {
    const std::uint32_t a = entries_[static_cast<std::size_t>(e)].box;
    const Rect& ra = boxes[a];
    for (std::int32_t f = entries_[static_cast<std::size_t>(e)].next; f >= 0;
         f = entries_[static_cast<std::size_t>(f)].next) {
      const std::uint32_t b = entries_[static_cast<std::size_t>(f)].box;
      const Rect& rb = boxes[b];
      if (!touching(ra, rb)) continue;
      if (keyOf(cellOf(std::max(ra.left, rb.left)), cellOf(std::max(ra.top, rb.top))) != key) {
        continue;
      }
      out.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
}

void Broadphase::touchingPairs(const std::vector<Rect>& boxes, std::vector<Pair>& out) {
  out.clear();
  entries_.clear();
  used_.clear();
  wide_.clear();
  isWide_.assign(boxes.size(), 0);
  const auto n = static_cast<std::uint32_t>(boxes.size());

  // Count the grid's entries first so the table is sized once.
  std::size_t cells = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const Rect& r = boxes[i];
    if (onGrid(r)) {
      const std::int64_t w = cellOf(r.right + kPad) - cellOf(r.left) + 1;
      const std::int64_t h = cellOf(r.bottom + kPad) - cellOf(r.top) + 1;
      if (w * h <= kMaxCells) {
        cells += static_cast<std::size_t>(w * h);
        continue;
      }
    }
    isWide_[i] = 1;
    wide_.push_back(i);
  }
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 2 * cells) ++bits_;
  slots_.assign(std::size_t{1} << bits_, Slot{0, -1});
  entries_.reserve(cells);

  for (std::uint32_t i = 0; i < n; ++i) {
    if (isWide_[i]) continue;
    const Rect& r = boxes[i];
    const std::int64_t x1 = cellOf(r.right + kPad), y1 = cellOf(r.bottom + kPad);
    for (std::int64_t cy = cellOf(r.top); cy <= y1; ++cy) {
      for (std::int64_t cx = cellOf(r.left); cx <= x1; ++cx) insert(keyOf(cx, cy), i);
    }
  }
  for (std::uint32_t s : used_) pairsInCell(slots_[s].key, slots_[s].head, boxes, out);

  // A wide box against every box; two wide ones meet once, when the earlier is visited.
  for (std::uint32_t w : wide_) {
    for (std::uint32_t j = 0; j < n; ++j) {
      if (j == w || (isWide_[j] && j < w)) continue;
      if (touching(boxes[w], boxes[j])) out.emplace_back(std::min(w, j), std::max(w, j));
    }
  }
}

}  // namespace hop::engine
