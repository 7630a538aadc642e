#pragma once
// The entities of one kind sorted by x, for nearest-entity questions asked many times in one
// phase. It is kept sorted incrementally: between frames entities move little, so bringing it
// up to date is an insertion sort over nearly sorted entries.
#include <cstdint>
#include <vector>

#include "engine/entity.hpp"

namespace hop::engine {

class XOrder {
 public:
  // Drops removed entities, takes in those of `all` it does not hold yet and re-sorts by x.
  void refresh(const std::vector<Entity*>& all);
  // Puts an entity it holds back in place after it moved.
  void moved(Entity& e);
  // Lets go of removed entities before they are destroyed.
  void dropRemoved();
  void clear();
  // False while some entity stands at a position that cannot be sorted (not finite).
  bool usable() const { return usable_; }

  // The active entity nearest to (px, py) by origin distance, strictly nearer winning, so ties
  // go to the earliest created: what a scan of every entity in creation order finds.
  Entity* nearest(double px, double py) const;

  std::uint64_t pass = 0;  // the contact pass it was brought up to date in

 private:
  void place(std::size_t i);
  std::vector<Entity*> order_;
  std::vector<double> xs_;  // order_[i]->x when it was last placed
  bool usable_ = true;
};

}  // namespace hop::engine
