#pragma once
// Drawing depths of a map scene: larger draws further back. In front of the scenery and the
// ground come the pickups, the enemies, the Spartan, the sparks and the enemies' health bars,
// in that order; the run controller's cover draws over everything.
namespace hop::game::depth {

inline constexpr double kClouds = 1000;
inline constexpr double kHills = 900;
inline constexpr double kBackground = 800;
inline constexpr double kMapEndBack = 400;  // the tall end walls and the hanging roofs
inline constexpr double kMapEndDoor = 350;
inline constexpr double kHighPlatform = 300;
inline constexpr double kRaisedBlock = 250;
inline constexpr double kFloor = 200;
inline constexpr double kFloorPiece = 190;
inline constexpr double kGrass = 180;
inline constexpr double kPickups = 30;
inline constexpr double kEnemies = 20;
inline constexpr double kSpartan = 0;
inline constexpr double kShots = -5;
inline constexpr double kSparks = -10;
inline constexpr double kHealthBars = -20;
inline constexpr double kPauseButton = -30;
inline constexpr double kCover = -1000;
// The screens over a run (pause menu, results) and what shows above their panels.
inline constexpr double kScreen = -1100;
inline constexpr double kScreenTop = -1200;
// The leaderboard screen covers the results and their rank panel.
inline constexpr double kBoardScreen = -1300;

}  // namespace hop::game::depth
