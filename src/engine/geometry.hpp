#pragma once
// Boxes in world units and when two of them touch.
#include "engine/tolerance.hpp"

namespace hop::engine {

struct Rect {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Edges that meet (within the tolerance) count as touching.
inline bool touching(const Rect& a, const Rect& b) {
  return atMost(a.left, b.right) && atMost(b.left, a.right) && atMost(a.top, b.bottom) &&
         atMost(b.top, a.bottom);
}

}  // namespace hop::engine
