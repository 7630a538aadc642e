#pragma once
// Where everything of a map scene stands: one table per map. Horizontal positions are world
// x (grounds and raised blocks by their left edge, every other piece by its centre); the
// heights of pieces that the map table does not place are world units above the bottom of
// the virtual screen.
#include <array>
#include <span>
#include <string_view>

namespace hop::game {

enum class FloorKind { ground, groundGrass, ground3 };
enum class BlockKind { wide, narrow };  // highWall, highWall2

struct FloorPlace {
  FloorKind kind;
  double x;
  double height = 0;             // ground3 only: the others stand at groundY
  std::string_view sprite = {};  // groundGrass and ground3: empty takes the kind's own
};

struct BlockPlace {
  BlockKind kind;
  double x;
};

// A scenery piece: its x, the sprite it is placed with (kept where the map names none) and,
// for the pieces the map table does not place, its height.
struct PiecePlace {
  double x;
  std::string_view sprite;
  double height = 0;
};

// The map ends' x positions. end3 and end3Right are the bounds of the playing field.
struct MapEndPlaces {
  double end1, end1Right, end2, end2Right, end3, end3Right;
};

struct MapLayout {
  double spartanStartX;
  MapEndPlaces ends;
  std::span<const FloorPlace> floor;
  std::span<const BlockPlace> blocks;
  std::span<const double> platforms;  // ground2, by left edge
  std::array<PiecePlace, 5> hills;
  std::array<PiecePlace, 7> background;     // backgroundCliff1 ... 7
  std::span<const PiecePlace> background8;  // none or one backgroundCliff8
  std::array<PiecePlace, 6> clouds;         // clouds and clouds2 drift at cloudY; 3 to 6 by height
};

// The layout of a map; an out-of-range number gives map 0's.
const MapLayout& mapLayout(int map);

}  // namespace hop::game
