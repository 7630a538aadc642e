/*
 * Holds one kind's entities sorted by x, beside the x each was placed at, and finds the nearest to
 * a point by walking outwards from it. Each entity carries its own index in xSlot_, so a moved one
 * is found without a search; whatever reorders the list must rewrite those slots. A search is
 * right only after a refresh, with later moves reported, and while the order is usable.
 */
#include "engine/x_order.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/exact_math.hpp"

namespace hop::engine {

namespace {
constexpr std::size_t kNotHeld = static_cast<std::size_t>(-1);
}

void XOrder::dropRemoved() {
  std::erase_if(order_, [](Entity* e) { return e->removed(); });
  // xs_ is only cut to length here; refresh() rewrites its values before the next search.
  xs_.resize(order_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->xSlot_ = i;
}

void XOrder::clear() {
  order_.clear();
  xs_.clear();
  usable_ = true;
  pass = 0;
}

void XOrder::refresh(const std::vector<Entity*>& all) {
  dropRemoved();
  for (Entity* e : all) {
    if (!e->removed() && e->xSlot_ == kNotHeld) {
      e->xSlot_ = order_.size();
      order_.push_back(e);
    }
  }
  usable_ = std::all_of(order_.begin(), order_.end(),
                        [](const Entity* e) { return std::isfinite(e->x); });
  xs_.resize(order_.size());
  // A NaN compares false with everything and would break the sort, so the caller scans the kind
  // instead.
  if (!usable_) return;
  for (std::size_t i = 0; i < order_.size(); ++i) {
    Entity* e = order_[i];
    std::size_t j = i;
    // Entries before i are sorted already: for 10, 30, 20 the last shifts 30 right and takes slot
    // 1.
    for (; j > 0 && xs_[j - 1] > e->x; --j) {
      order_[j] = order_[j - 1];
      xs_[j] = xs_[j - 1];
    }
    order_[j] = e;
    xs_[j] = e->x;
  }
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->xSlot_ = i;
}

void XOrder::moved(Entity& e) {
  const std::size_t i = e.xSlot_;
  if (i >= order_.size() || order_[i] != &e || xs_[i] == e.x) return;
  if (!std::isfinite(e.x)) {
    usable_ = false;
    return;
  }
  xs_[i] = e.x;
  place(i);
}

// Moves entry i left or right until its neighbours are in order again.
void XOrder::place(std::size_t i) {
  const auto swapWith = [&](std::size_t a, std::size_t b) {
    std::swap(order_[a], order_[b]);
    std::swap(xs_[a], xs_[b]);
    order_[a]->xSlot_ = a;
    order_[b]->xSlot_ = b;
  };
  while (i > 0 && xs_[i - 1] > xs_[i]) swapWith(i - 1, i), --i;
  while (i + 1 < xs_.size() && xs_[i + 1] < xs_[i]) swapWith(i, i + 1), ++i;
}

Entity* XOrder::nearest(double px, double py) const {
  Entity* best = nullptr;
  double bestD = std::numeric_limits<double>::infinity();
  // Distances are never below their x part, so a side stops once its x part alone is farther
  // than the best so far (with a hair of slack for rounding).
  const auto farther = [&](double dx) { return best != nullptr && dx > bestD * (1 + 1e-12); };
  const auto consider = [&](Entity* e) {
    if (!e->active() || e->removed()) return;
    const double d = exact::hypot(e->x - px, e->y - py);
    // The walk does not follow creation order, so an equal distance is settled by creationIndex().
    if (d < bestD ||
        (best != nullptr && d == bestD && e->creationIndex() < best->creationIndex())) {
      best = e;
      bestD = d;
    }
  };
  const auto start =
      static_cast<std::size_t>(std::lower_bound(xs_.begin(), xs_.end(), px) - xs_.begin());
  // With px 50 and a best distance of 5, this side ends at the first x beyond 55.
  for (std::size_t j = start; j < order_.size() && !farther(xs_[j] - px); ++j) consider(order_[j]);
  for (std::size_t j = start; j > 0 && !farther(px - xs_[j - 1]); --j) consider(order_[j - 1]);
  return best;
}

}  // namespace hop::engine
