#include "engine/broadphase.hpp"

#include <algorithm>
#include <cmath>

namespace hop::engine {

namespace {

constexpr double kPad = 1e-3;           // right and bottom edges reach this far into the next cell,
                                        // well past the touching tolerance
constexpr double kFar = 1e9;            // beyond this a box is not put in the grid
constexpr std::int64_t kMaxCells = 32;  // a box covering more is compared with every box

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
  const auto ux = static_cast<std::uint32_t>(cx + (std::int64_t{1} << 31));
  const auto uy = static_cast<std::uint32_t>(cy + (std::int64_t{1} << 31));
  return (std::uint64_t{uy} << 32) | ux;
}

// Cells about twice the typical box: a box then covers a few cells and a cell holds a few boxes.
double cellSizeFor(const std::vector<Rect>& boxes, std::vector<double>& sizes) {
  sizes.clear();
  for (const Rect& r : boxes) {
    const double s = std::max(r.right - r.left, r.bottom - r.top);
    if (std::isfinite(s)) sizes.push_back(s);
  }
  if (sizes.empty()) return 64;
  const auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
  std::nth_element(sizes.begin(), mid, sizes.end());
  return std::clamp(2 * *mid, 8.0, 256.0);
}

bool onGrid(const Rect& r) {
  const double edges[] = {r.left, r.top, r.right, r.bottom};
  return std::all_of(std::begin(edges), std::end(edges),
                     [](double v) { return std::isfinite(v) && std::fabs(v) < kFar; });
}

}  // namespace

std::int64_t Broadphase::cellOf(double v) const {
  return static_cast<std::int64_t>(std::floor(v / cell_));
}

std::uint32_t Broadphase::cellIndex(std::uint64_t key) {
  const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
  std::uint64_t i = (key * 0x9E3779B97F4A7C15ull) >> (64 - bits_);
  while (slots_[i].cell >= 0 && slots_[i].key != key) i = (i + 1) & mask;
  Slot& s = slots_[i];
  if (s.cell < 0) {
    s.key = key;
    s.cell = static_cast<std::int32_t>(cellStart_.size());
    cellStart_.push_back(0);
    cellXY_.push_back(static_cast<std::int64_t>(key & 0xffffffffu) - (std::int64_t{1} << 31));
    cellXY_.push_back(static_cast<std::int64_t>(key >> 32) - (std::int64_t{1} << 31));
  }
  return static_cast<std::uint32_t>(s.cell);
}

// A pair sharing several cells is reported only in the cell that holds the larger of its left
// edges and the larger of its top edges: that point lies in both boxes' cells whenever they
// touch, and its cell is the larger of their top left cells.
void Broadphase::pairsInCell(std::int64_t cx, std::int64_t cy, std::uint32_t begin,
                             std::uint32_t end, std::vector<Pair>& out) const {
  for (std::uint32_t e = begin; e < end; ++e) {
    const Held& a = held_[e];
    for (std::uint32_t f = e + 1; f < end; ++f) {
      const Held& b = held_[f];
      if (std::max(a.cx, b.cx) != cx || std::max(a.cy, b.cy) != cy) continue;
      if (touching(a.r, b.r)) out.emplace_back(std::min(a.box, b.box), std::max(a.box, b.box));
    }
  }
}

void Broadphase::touchingPairs(const std::vector<Rect>& boxes, std::vector<Pair>& out) {
  out.clear();
  cell_ = cellSizeFor(boxes, sizes_);
  cellStart_.clear();
  cellXY_.clear();
  entryCell_.clear();
  wide_.clear();
  isWide_.assign(boxes.size(), 0);
  const auto n = static_cast<std::uint32_t>(boxes.size());

  // Count the grid's entries first so the table is sized once.
  std::size_t entries = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const Rect& r = boxes[i];
    if (onGrid(r)) {
      const std::int64_t w = cellOf(r.right + kPad) - cellOf(r.left) + 1;
      const std::int64_t h = cellOf(r.bottom + kPad) - cellOf(r.top) + 1;
      if (w * h <= kMaxCells) {
        entries += static_cast<std::size_t>(w * h);
        continue;
      }
    }
    isWide_[i] = 1;
    wide_.push_back(i);
  }
  bits_ = 4;
  while ((std::size_t{1} << bits_) < 2 * entries) ++bits_;
  slots_.assign(std::size_t{1} << bits_, Slot{0, -1});

  // Each box's cells, then the boxes grouped by cell (a counting sort).
  for (std::uint32_t i = 0; i < n; ++i) {
    if (isWide_[i]) continue;
    const Rect& r = boxes[i];
    const std::int64_t x1 = cellOf(r.right + kPad), y1 = cellOf(r.bottom + kPad);
    for (std::int64_t cy = cellOf(r.top); cy <= y1; ++cy) {
      for (std::int64_t cx = cellOf(r.left); cx <= x1; ++cx) {
        const std::uint32_t c = cellIndex(keyOf(cx, cy));
        entryCell_.push_back(c);
        ++cellStart_[c];
      }
    }
  }
  std::uint32_t sum = 0;
  for (std::uint32_t& s : cellStart_) sum += std::exchange(s, sum);
  cellStart_.push_back(sum);
  held_.resize(entryCell_.size());
  std::size_t entry = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (isWide_[i]) continue;
    const Rect& r = boxes[i];
    const auto cx = static_cast<std::int32_t>(cellOf(r.left));
    const auto cy = static_cast<std::int32_t>(cellOf(r.top));
    const std::size_t count = static_cast<std::size_t>((cellOf(r.right + kPad) - cx + 1) *
                                                       (cellOf(r.bottom + kPad) - cy + 1));
    for (std::size_t k = 0; k < count; ++k) {
      held_[cellStart_[entryCell_[entry++]]++] = {r, i, cx, cy};
    }
  }
  // cellStart_[c] now marks where cell c ends; it began where cell c - 1 ends.
  for (std::size_t c = 0, begin = 0; c + 1 < cellStart_.size(); begin = cellStart_[c], ++c) {
    pairsInCell(cellXY_[2 * c], cellXY_[2 * c + 1], static_cast<std::uint32_t>(begin),
                cellStart_[c], out);
  }

  // A wide box against every box; two wide ones meet once, when the earlier is visited.
  for (std::uint32_t w : wide_) {
    for (std::uint32_t j = 0; j < n; ++j) {
      if (j == w || (isWide_[j] && j < w)) continue;
      if (touching(boxes[w], boxes[j])) out.emplace_back(std::min(w, j), std::max(w, j));
    }
  }
}

}  // namespace hop::engine
