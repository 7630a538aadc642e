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
  struct Entry {
    std::uint32_t box;
    std::int32_t next;  // the next entry of the same cell, or -1
  };
  struct Slot {
    std::uint64_t key;
    std::int32_t head;  // -1 while empty
  };
  void insert(std::uint64_t key, std::uint32_t box);
  void pairsInCell(std::uint64_t key, std::int32_t head, const std::vector<Rect>& boxes,
                   std::vector<Pair>& out) const;

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> used_;  // slots holding a cell
  std::vector<std::uint32_t> wide_;  // boxes compared with every box
  std::vector<char> isWide_;
  int bits_ = 0;
};

}  // namespace hop::engine
