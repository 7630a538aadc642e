#pragma once
// Finds every pair of touching boxes through a uniform grid keyed by cell, so the cost follows
// the boxes and the pairs that share cells, not the square of the boxes. Boxes that would cover
// many cells (floors, walls) or lie off any sane grid are compared with every box instead.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"

namespace hop::engine {

class Broadphase {
 public:
  using Pair = std::pair<std::uint32_t, std::uint32_t>;  // first < second

  // Every pair (i, j) with i < j whose boxes touch, each once, in no particular order.
  void touchingPairs(const std::vector<Rect>& boxes, std::vector<Pair>& out);

 private:
  struct Slot {
    std::uint64_t key;
    std::int32_t cell;  // index into cellStart_, or -1 while empty
  };
  // A box as one cell holds it, with the cell its top left corner lies in.
  struct Held {
    Rect r;
    std::uint32_t box;
    std::int32_t cx, cy;
  };
  std::int64_t cellOf(double v) const;
  std::uint32_t cellIndex(std::uint64_t key);
  void pairsInCell(std::int64_t cx, std::int64_t cy, std::uint32_t begin, std::uint32_t end,
                   std::vector<Pair>& out) const;

  std::vector<Slot> slots_;
  std::vector<std::int64_t> cellXY_;      // per cell: x, y
  std::vector<std::uint32_t> cellStart_;  // per cell: where its boxes begin in held_
  std::vector<std::uint32_t> entryCell_;  // per (box, cell) entry, in box order
  std::vector<Held> held_;                // grouped by cell
  std::vector<std::uint32_t> wide_;       // boxes compared with every box
  std::vector<char> isWide_;
  std::vector<double> sizes_;
  double cell_ = 64;
  int bits_ = 0;
};

}  // namespace hop::engine
