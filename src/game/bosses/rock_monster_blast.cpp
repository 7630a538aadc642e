#include "game/bosses/rock_monster_blast.hpp"

#include <algorithm>

#include "engine/draw.hpp"
#include "game/core/grounds.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr HitParams kRockHit{3,  3, Side::left, Turn::keep, false, HitSpark::beamHitUpPlayerL,
                             25, 30};
constexpr double kShadowFar = 360;  // the shadow is faint and small while the rock is this high

}  // namespace

RockMonsterBlast::RockMonsterBlast(engine::EntityId maker) : FallingBlast(maker, kKind, kRockHit) {}

void RockMonsterBlast::dropAt(engine::World& world, double x, engine::EntityId maker) {
  world.create<RockMonsterBlast>(x, 0, maker);
}

// The nearest top below it among the surfaces a rock stops on now.
bool RockMonsterBlast::surfaceBelow(double& top) const {
  bool found = false;
  auto consider = [&](const engine::Entity& piece) {
    engine::Rect box;
    if (!world().boxOf(piece, box) || x < box.left || x > box.right || box.top < y) return;
    if (!found || box.top < top) top = box.top;
    found = true;
  };
  for (const Floor& f : world().each<Floor>()) consider(f);
  for (const FloorPiece& f : world().each<FloorPiece>()) consider(f);
  for (const RaisedBlock& b : world().each<RaisedBlock>()) consider(b);
  for (const NarrowBlock& b : world().each<NarrowBlock>()) consider(b);
  if (state(world()).touchingHighPlatform == 1) {
    for (const HighPlatform& h : world().each<HighPlatform>()) consider(h);
  }
  return found;
}

// Landed, it draws itself; falling, only its shadow, darker and wider as it comes down, with a
// pale rim of stirred dust so it still reads on dark ground.
void RockMonsterBlast::draw(engine::Draw& d) {
  if (landed()) {
    drawSelf(d);
    return;
  }
  double top = 0;
  if (!surfaceBelow(top)) return;
  const double near = 1 - std::clamp((top - y) / kShadowFar, 0.0, 1.0);
  const double half = 8 + 14 * near;
  const double thick = 2.5 + 2.5 * near;
  d.roundRect(x - half - 2, top - thick - 1, x + half + 2, top + thick + 1, thick + 1,
              {255, 244, 220}, 0.15 + 0.25 * near);
  d.roundRect(x - half, top - thick, x + half, top + thick, thick, {20, 14, 10}, 0.3 + 0.45 * near);
}

}  // namespace hop::game
