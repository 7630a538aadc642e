// The contact phase: the declared kind pairs, the broadphase, the handlers in creation order,
// and the nearest-entity question handlers ask while it runs.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/exact_math.hpp"
#include "engine/world.hpp"

namespace hop::engine {

void World::setContacts(std::string_view kind, std::initializer_list<std::string_view> with) {
  const KindId a = internKind(kind);
  for (std::string_view w : with) {
    const KindId b = internKind(w);
    const auto n = static_cast<std::size_t>(std::max(a, b)) + 1;
    if (contacts_.size() < n) contacts_.resize(n);
    for (auto& row : contacts_) row.resize(std::max(row.size(), n), false);
    contacts_[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = true;
  }
  refreshContactKinds();
}

// One flat table, as the phase asks it twice per touching pair.
void World::refreshContactKinds() {
  const std::size_t n = contacts_.size();
  inContacts_.assign(n, 0);
  contactTable_.assign(n * n, 0);
  for (std::size_t a = 0; a < n; ++a) {
    for (std::size_t b = 0; b < contacts_[a].size(); ++b) {
      if (!contacts_[a][b]) continue;
      inContacts_[a] = inContacts_[b] = 1;
      contactTable_[a * n + b] = 1;
    }
  }
}

bool World::hasContact(KindId a, KindId b) const {
  const std::size_t n = inContacts_.size();
  if (a < 0 || b < 0 || static_cast<std::size_t>(a) >= n || static_cast<std::size_t>(b) >= n) {
    return false;
  }
  return contactTable_[static_cast<std::size_t>(a) * n + static_cast<std::size_t>(b)] != 0;
}

void World::runContacts() {
  // Bodies in creation order; a kind with no handler on either side never meets anything.
  bodies_.clear();
  boxes_.clear();
  for (auto& up : entities_) {
    Entity* e = up.get();
    const auto k = static_cast<std::size_t>(e->kind_);
    if (!live(e) || k >= inContacts_.size() || !inContacts_[k]) continue;
    Rect r;
    if (boxOf(*e, r)) {
      bodies_.push_back(e);
      boxes_.push_back(r);
    }
  }
  broadphase_.touchingPairs(boxes_, pairs_);
  calls_.clear();
  for (const auto& [i, j] : pairs_) {
    const KindId a = bodies_[i]->kind_, b = bodies_[j]->kind_;
    if (hasContact(a, b)) calls_.emplace_back(i, j);
    if (hasContact(b, a)) calls_.emplace_back(j, i);
  }
  // Handlers of earlier-created entities run first, and each one meets its partners in their
  // creation order. Bodies are in creation order, so grouping by index is that order.
  firstCall_.assign(bodies_.size() + 1, 0);
  for (const auto& c : calls_) ++firstCall_[c.first + 1];
  for (std::size_t i = 1; i < firstCall_.size(); ++i) firstCall_[i] += firstCall_[i - 1];
  grouped_.resize(calls_.size());
  for (const auto& c : calls_) grouped_[firstCall_[c.first]++] = c;
  // firstCall_[i] now marks where handler i's calls end.
  for (std::size_t i = 0, begin = 0; i < bodies_.size(); begin = firstCall_[i], ++i) {
    std::sort(grouped_.begin() + static_cast<std::ptrdiff_t>(begin),
              grouped_.begin() + static_cast<std::ptrdiff_t>(firstCall_[i]));
  }
  callContacts();
}

void World::callContacts() {
  ++contactPass_;
  contactsRunning_ = true;
  xOrdersInPass_ = false;
  for (const auto& [i, j] : grouped_) {
    Entity* self = bodies_[i];
    Entity* other = bodies_[j];
    if (!live(self) || !live(other)) continue;
    self->onContact(*other);
    noteMoved(*self);
    noteMoved(*other);
  }
  contactsRunning_ = false;
}

XOrder* World::currentXOrder(KindId kind) {
  if (!contactsRunning_ || kind < 0 || static_cast<std::size_t>(kind) >= xOrders_.size()) {
    return nullptr;
  }
  XOrder& xo = xOrders_[static_cast<std::size_t>(kind)];
  return xo.pass == contactPass_ ? &xo : nullptr;
}

void World::noteMoved(Entity& e) {
  if (!xOrdersInPass_) return;
  if (XOrder* xo = currentXOrder(e.kind_)) xo->moved(e);
}

Entity* World::closest(KindId kind, double x, double y) {
  if (contactsRunning_ && kind >= 0 && std::isfinite(x) && std::isfinite(y)) {
    const auto k = static_cast<std::size_t>(kind);
    if (xOrders_.size() <= k) xOrders_.resize(k + 1);
    XOrder& xo = xOrders_[k];
    if (xo.pass != contactPass_) {
      xo.refresh(listOf(kind));
      xo.pass = contactPass_;
      xOrdersInPass_ = true;
    }
    if (xo.usable()) return xo.nearest(x, y);
  }
  // Outside the contact phase, or where positions cannot be sorted: every one of the kind.
  Entity* best = nullptr;
  double bestD = std::numeric_limits<double>::infinity();
  for (Entity* e : listOf(kind)) {
    if (!live(e)) continue;
    const double d = exact::hypot(e->x - x, e->y - y);
    if (d < bestD) best = e, bestD = d;
  }
  return best;
}

}  // namespace hop::engine
