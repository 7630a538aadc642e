/*
 * Keeps each entity in creation order and lists it again under its kind, so a query by kind walks
 * only that kind's list. Creation fills in the entity's place and id before its own code runs.
 * Removal merely marks it, and queries pass over marked ones until the frame's end destroys them,
 * so pointers taken during a phase stay good through it.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/exact_math.hpp"
#include "engine/tolerance.hpp"

namespace hop::engine {

World::World(Services services, std::uint64_t seed)
    : services_(services),
      random_(seed),
      cosmetic_(seed ^ 0x5eedc0ffee123457ull),
      sound_(services.audio) {
  // storage() and leaderboard() dereference their pointers unchecked, so neither may stay null
  // past here; the world owns the fallbacks.
  if (!services_.storage) {
    fallbackStorage_ = std::make_unique<platform::FolderStorage>(
        std::filesystem::temp_directory_path() / "hoplite-unsaved");
    services_.storage = fallbackStorage_.get();
  }
  if (!services_.leaderboard) {
    offlineBoard_ = std::make_unique<platform::OfflineLeaderboard>();
    services_.leaderboard = offlineBoard_.get();
  }
  setVirtualScreen(computeVirtualScreen(services_.displayW, services_.displayH));
}

World::~World() = default;

// The entity is filled in and listed before onCreate(), so its creation can already query the
// world, find itself and create others.
void World::adopt(std::unique_ptr<Entity> e, KindId kind, double x, double y) {
  Entity* raw = e.get();
  raw->world_ = this;
  raw->id_ = nextId_++;
  raw->kind_ = kind;
  raw->order_ = nextOrder_++;
  raw->x = x;
  raw->y = y;
  entities_.push_back(std::move(e));
  if (byKind_.size() <= static_cast<std::size_t>(kind)) byKind_.resize(kind + 1);
  byKind_[static_cast<std::size_t>(kind)].push_back(raw);
  // A kind's x order takes the newcomer in when it is next asked.
  if (XOrder* xo = currentXOrder(kind)) xo->pass = 0;
  raw->onCreate();
  noteMoved(*raw);  // its creation may have placed it, after a question took it in
}

void World::remove(Entity& e) {
  if (e.removed_) return;
  e.removed_ = true;
  anyRemoved_ = true;
}

Entity* World::get(EntityId id) const {
  if (id == kNoEntity) return nullptr;
  // Ids grow with creation order, so the list is sorted by id.
  const auto it = std::lower_bound(entities_.begin(), entities_.end(), id,
                                   [](const auto& e, EntityId v) { return e->id_ < v; });
  // The search lands on the next higher id when the wanted one is gone: with 1, 2 and 5 left,
  // asking for 3 finds 5, which is no match.
  if (it == entities_.end() || (*it)->id_ != id || (*it)->removed_) return nullptr;
  return it->get();
}

const std::vector<Entity*>& World::listOf(KindId kind) const {
  if (kind < 0) {
    static const std::vector<Entity*> none;
    return none;
  }
  if (byKind_.size() <= static_cast<std::size_t>(kind)) byKind_.resize(kind + 1);
  return byKind_[static_cast<std::size_t>(kind)];
}

Entity* World::first(KindId kind) const {
  for (Entity* e : listOf(kind)) {
    if (live(e)) return e;
  }
  return nullptr;
}

int World::countOf(KindId kind) const {
  int n = 0;
  for (Entity* e : listOf(kind)) n += live(e) ? 1 : 0;
  return n;
}

Entity* World::nearestOf(KindId kind, double x, double y) const {
  Entity* best = nullptr;
  double bestD = 0;
  for (Entity* e : listOf(kind)) {
    if (!live(e)) continue;
    const double d = exact::hypot(e->x - x, e->y - y);
    // Nearer must mean by more than the tolerance: a later entity at 4.9999999 does not displace
    // an earlier one at 5.
    if (!best || below(d, bestD)) best = e, bestD = d;
  }
  return best;
}

void World::freezeAllExcept(std::initializer_list<const Entity*> keep) {
  for (auto& e : entities_) {
    e->active_ = std::find(keep.begin(), keep.end(), e.get()) != keep.end();
  }
}

void World::activate(std::string_view kind) {
  for (Entity* e : listOf(internKind(kind))) e->active_ = true;
}

void World::activateAll() {
  for (auto& e : entities_) e->active_ = true;
}

bool World::boxOf(const Entity& e, Rect& out) const {
  if (e.sprite == art::kNoSprite) return false;
  const art::Box b = art::SpriteCatalog::instance().info(e.sprite).box;
  double l = b.left * e.xscale, r = b.right * e.xscale;
  // Mirrors about the origin: a box from -4 to 10 becomes -10 to 4. The swap after it puts the
  // edges back in order when xscale is negative.
  if (e.facingLeft) std::swap(l, r), l = -l, r = -r;
  if (l > r) std::swap(l, r);
  double t = b.top * e.yscale, bo = b.bottom * e.yscale;
  if (t > bo) std::swap(t, bo);
  out = {e.x + l, e.y + t, e.x + r, e.y + bo};
  return true;
}

void World::setDisplay(double w, double h) {
  services_.displayW = w;
  services_.displayH = h;
}

void World::setVirtualScreen(const VirtualScreen& v) {
  view_.w = v.screen_width;
  view_.h = v.screen_height;
}

void World::addVirtualKey(Key key, double x1, double y1, double x2, double y2) {
  input_.addVirtualKey(
      {key, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

Touch World::primaryTouch() const {
  const double ox = input_.primaryX(), oy = input_.primaryY();
  return {ox, oy, ox + view_.x, oy + view_.y};
}

// Destroys entities at once, unlike remove(), so no handler may be running. nextId_ runs on, so an
// id kept from the old scene finds nothing in the new one.
void World::clear() {
  for (XOrder& xo : xOrders_) xo.clear();
  entities_.clear();
  byKind_.clear();
  input_.clearVirtualKeys();
  anyRemoved_ = false;
  pendingScene_.clear();
}

}  // namespace hop::engine
