#pragma once
// The six ground kinds of a map scene. Each is a solid strip whose extent and collision box
// come from its sprite; the floor kinds stand at groundY, the raised blocks at highGroundY and
// the high platform at highGround2Y. How fighters and pickups land on them is their own.
#include <array>
#include <string_view>

#include "game/core/kind_groups.hpp"
#include "game/core/placed_piece.hpp"

namespace hop::game {

// `ground`: the floor.
class Floor final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "ground";
  static constexpr Groups kGroups{Group::ground};
  Floor();
  void onCreate() override;
};

// `groundGrass`: a second floor kind at the floor height, which some enemies pass through.
class GrassFloor final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "groundGrass";
  static constexpr Groups kGroups{Group::ground, Group::grass};
  explicit GrassFloor(std::string_view placedSprite = "spr_groundGrass");
  void onCreate() override;
};

// `ground2`: the high platform, jumped through from below. While the Spartan stands on it he
// keeps re-arming `platformRelease`, which clears touchingHighPlatform once he has left.
class HighPlatform final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "ground2";
  static constexpr Groups kGroups{Group::ground, Group::highPlatform};
  enum class Timer { platformRelease };
  HighPlatform();
  void onCreate() override;
  void onTimer(int timer) override;
};

// `ground3`: a further floor piece at whatever height the scene places it.
class FloorPiece final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "ground3";
  static constexpr Groups kGroups{Group::ground};
  explicit FloorPiece(double placedHeight, std::string_view placedSprite = "spr_ground3");
  void onCreate() override;

 private:
  double placedHeight_;
};

// `highWall`: a wide raised block, stood on from above and pushing sideways at its sides.
class RaisedBlock final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "highWall";
  static constexpr Groups kGroups{Group::ground};
  RaisedBlock();
  void onCreate() override;
};

// `highWall2`: a narrow raised block, same rules.
class NarrowBlock final : public PlacedPiece {
 public:
  static constexpr std::string_view kKind = "highWall2";
  static constexpr Groups kGroups{Group::ground};
  NarrowBlock();
  void onCreate() override;
};

inline constexpr std::array<std::string_view, 6> kGroundKinds{
    Floor::kKind,      GrassFloor::kKind,  HighPlatform::kKind,
    FloorPiece::kKind, RaisedBlock::kKind, NarrowBlock::kKind};

}  // namespace hop::game
