/*
 * Collects the sprite ids a map scene may need into one list without duplicates. It reads the
 * entities already in the world, the poses in GameState and the registry's kinds, so the scene
 * must be built and the poses chosen before the call.
 */
#include "game/core/scene_sprites.hpp"

#include <algorithm>

#include "game/core/kind_registry.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

// Keeps the first occurrence, so the order of the calls decides the order of the list. Entities
// without a sprite are skipped.
void add(std::vector<art::SpriteId>& list, art::SpriteId id) {
  if (id == art::kNoSprite) return;
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

std::vector<art::SpriteId> mapSceneSprites(const engine::World& world) {
  std::vector<art::SpriteId> list;
  for (const auto& e : world.entities()) add(list, e->sprite);
  const GameState& s = state(world);
  for (const art::SpriteId pose : {s.playerHold, s.playerJump, s.playerFall, s.playerRun,
                                   s.playerSuperCharge, s.playerSuperSwipe, s.playerSuperAirHold,
                                   s.playerSuperAir, s.playerAttTop, s.playerAttBottom}) {
    add(list, pose);
  }
  const art::SpriteCatalog& catalog = art::SpriteCatalog::instance();
  for (const KindEntry& kind : gameKinds().built()) {
    for (const std::string_view name : kind.sprites) {
      if (!name.empty()) add(list, catalog.find(name));
    }
  }
  return list;
}

}  // namespace hop::game
