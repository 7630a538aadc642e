#pragma once
// What a renderer keeping pictures per scene does when a new scene lists its sprites: what
// only the old scene showed goes, what only the new one shows is made ahead, and what both
// show keeps its pictures.
#include <algorithm>
#include <span>
#include <vector>

#include "art/sprites.hpp"

namespace hop::platform {

struct SceneSpriteChange {
  std::vector<art::SpriteId> gone, added;
};

inline SceneSpriteChange sceneSpriteChange(std::span<const art::SpriteId> before,
                                           std::span<const art::SpriteId> now) {
  const auto listed = [](std::span<const art::SpriteId> list, art::SpriteId id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };
  SceneSpriteChange c;
  for (art::SpriteId id : before) {
    if (!listed(now, id)) c.gone.push_back(id);
  }
  for (art::SpriteId id : now) {
    if (!listed(before, id)) c.added.push_back(id);
  }
  return c;
}

}  // namespace hop::platform
