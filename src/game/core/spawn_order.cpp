/*
 * Brings in one enemy on request: orderSpawn refuses an order that cannot be met, otherwise
 * creates an invisible entity whose one-frame timer calls the kind's spawn function beside the
 * Spartan.
 */
#include "game/core/spawn_order.hpp"

#include <utility>

#include "game/core/kind_registry.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

SpawnOrder::SpawnOrder(std::string kind, double dx) : kind_(std::move(kind)), dx_(dx) {
  static constexpr std::string_view kTimerNames[] = {"spawnNow"};
  declareTimers(kTimerNames);
  visible = false;
}

void SpawnOrder::onCreate() {
  arm(Timer::spawnNow, 1);
}

void SpawnOrder::onTimer(int) {
  const KindEntry* k = gameKinds().find(kind_);
  const Spartan* p = spartan(world());
  // The Spartan may have gone since the order was accepted; nothing spawns then, but the order is
  // still removed.
  if (k != nullptr && k->spawn != nullptr && p != nullptr) k->spawn(world(), p->x + dx_, 0);
  remove();
}

bool spawnableKind(std::string_view kind) {
  const KindEntry* k = gameKinds().find(kind);
  return k != nullptr && k->spawn != nullptr;
}

bool orderSpawn(engine::World& world, std::string_view kind, double dx) {
  if (!spawnableKind(kind) || spartan(world) == nullptr || !world.pendingScene().empty()) {
    return false;
  }
  world.create<SpawnOrder>(0, 0, std::string(kind), dx);
  return true;
}

}  // namespace hop::game
