/*
 * Turns a map's layout table into the entities of a run. buildMapScene() resets the state left by
 * the last run, creates the run controller, then lays grounds, scenery and map ends, and puts the
 * Spartan in last. The helpers pass 0 for y because the pieces find their own heights from the
 * game state, which is why the controller must exist before them.
 */
#include "game/core/map_scene.hpp"

#include <utility>

#include "game/core/contact_table.hpp"
#include "game/core/grounds.hpp"
#include "game/core/map_ends.hpp"
#include "game/core/map_layouts.hpp"
#include "game/core/map_table.hpp"
#include "game/core/run_controller.hpp"
#include "game/core/scenery.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

// Pieces are placed by x; their heights come from the map at their creation.
void placeFloor(engine::World& w, const MapLayout& layout) {
  for (const FloorPlace& f : layout.floor) {
    switch (f.kind) {
      case FloorKind::ground:
        w.create<Floor>(f.x, 0);
        break;
      case FloorKind::groundGrass:
        if (f.sprite.empty()) {
          w.create<GrassFloor>(f.x, 0);
        } else {
          w.create<GrassFloor>(f.x, 0, f.sprite);
        }
        break;
      case FloorKind::ground3:
        if (f.sprite.empty()) {
          w.create<FloorPiece>(f.x, 0, f.height);
        } else {
          w.create<FloorPiece>(f.x, 0, f.height, f.sprite);
        }
        break;
    }
  }
}

void placeBlocksAndPlatforms(engine::World& w, const MapLayout& layout) {
  for (const BlockPlace& b : layout.blocks) {
    if (b.kind == BlockKind::wide) {
      w.create<RaisedBlock>(b.x, 0);
    } else {
      w.create<NarrowBlock>(b.x, 0);
    }
  }
  for (double x : layout.platforms) w.create<HighPlatform>(x, 0);
}

// Each place becomes its own type, numbered from First: with First 1, places[0] makes Piece<1> and
// places[4] makes Piece<5>. The index sequence must not be longer than the array.
template <template <int> class Piece, int First, std::size_t N, std::size_t... I>
void placeNumbered(engine::World& w, const std::array<PiecePlace, N>& places,
                   std::index_sequence<I...>) {
  (w.create<Piece<First + static_cast<int>(I)>>(places[I].x, 0, places[I].sprite), ...);
}

void placeScenery(engine::World& w, const MapLayout& layout) {
  placeNumbered<HillN, 1>(w, layout.hills, std::make_index_sequence<5>{});
  placeNumbered<BackgroundN, 1>(w, layout.background, std::make_index_sequence<7>{});
  // Runs once or not at all: the forest and volcano layouts have no eighth piece.
  for (const PiecePlace& p : layout.background8) {
    w.create<BackgroundCliff8>(p.x, 0, p.height, p.sprite);
  }
  // The first two clouds take no height from the layout; the other four are given theirs.
  const auto& c = layout.clouds;
  w.create<Clouds>(c[0].x, 0, c[0].sprite);
  w.create<Clouds2>(c[1].x, 0, c[1].sprite);
  w.create<Clouds3>(c[2].x, 0, c[2].height, c[2].sprite);
  w.create<Clouds4>(c[3].x, 0, c[3].height, c[3].sprite);
  w.create<Clouds5>(c[4].x, 0, c[4].height, c[4].sprite);
  w.create<Clouds6>(c[5].x, 0, c[5].height, c[5].sprite);
}

// The pieces each map leaves as placed show these.
void placeMapEnds(engine::World& w, const MapEndPlaces& e) {
  w.create<End1>(e.end1, 0, "spr_end1");
  w.create<End1Right>(e.end1Right, 0, "spr_end1Right");
  w.create<End2>(e.end2, 0, "spr_end2");
  w.create<End2Right>(e.end2Right, 0, "spr_end2Right");
  w.create<End3>(e.end3, 0, "spr_end3");
  w.create<End3Right>(e.end3Right, 0, "spr_end3Right");
}

}  // namespace

void buildMapScene(engine::World& world, int map) {
  // The sky, the layout and the run controller all use this checked number, so they cannot
  // disagree about the map.
  const int m = validMap(map);
  const MapLayout& layout = mapLayout(m);
  world.setBackground(mapInfo(m).sky);
  // Both resets come before the first create, so anything a piece stores there while being created
  // is kept.
  state(world).screens.reset();
  state(world).effects.reset();
  applyContactTable(world);
  // The run controller comes first: everything after it reads the heights it sets.
  world.create<RunController>(0, 0, m);
  placeFloor(world, layout);
  placeBlocksAndPlatforms(world, layout);
  placeScenery(world, layout);
  placeMapEnds(world, layout.ends);
  // The Spartan comes after the run controller and before every enemy; he creates the
  // camera the view follows.
  world.create<Spartan>(layout.spartanStartX, spartanStartY(state(world)));
}

double spartanStartY(const GameState& s) {
  // The 1 is added after the conversion, so it is a step in y, not in height. The result is right
  // only once groundY is set for the map.
  return heightToY(s, s.groundY) + 1;
}

}  // namespace hop::game
