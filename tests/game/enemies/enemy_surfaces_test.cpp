// How a soldier meets each ground kind, each alone in a scene of its own: what it lands on,
// what it passes through and how it hops up a raised block. No Spartan is there, so this is
// also the soldier getting by without one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/contact_table.hpp"
#include "game/core/grounds.hpp"
#include "game/core/map_run.hpp"
#include "game/core/run_controller.hpp"
#include "game/enemies/sword_soldier.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::EnemyTimer;
using game::SwordSoldier;

enum class Piece { ground, groundGrass, ground3, ground2, highWall, highWall2 };

// A map-0 run controller (for the layout heights) and one piece whose left edge is at x 0.
class SurfaceRun {
 public:
  explicit SurfaceRun(Piece piece)
      : folder(makeTempFolder()),
        storage(folder),
        runtime(engine::Services{nullptr, &storage, nullptr, 1920, 1080}, 7) {
    game::installGame(runtime);
    runtime.addScene("surfaces", [this, piece](engine::World& w) {
      game::applyContactTable(w);
      w.create<game::RunController>(0, 0, 0);
      piece_ = &makePiece(w, piece);
    });
    runtime.start("surfaces");
    step();
  }
  ~SurfaceRun() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  void step() { runtime.step(platform::InputFrame{}, renderer); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  engine::World& world() { return runtime.world(); }
  const engine::Entity& piece() const { return *piece_; }
  double top() const { return piece_->y; }

  std::filesystem::path folder;
  platform::FolderStorage storage;
  engine::Runtime runtime;
  platform::RecordingRenderer renderer;

 private:
  static engine::Entity& makePiece(engine::World& w, Piece piece) {
    switch (piece) {
      case Piece::ground:
        return w.create<game::Floor>(0, 0);
      case Piece::groundGrass:
        return w.create<game::GrassFloor>(0, 0);
      case Piece::ground3:
        return w.create<game::FloorPiece>(0, 0, 80.0);
      case Piece::ground2:
        return w.create<game::HighPlatform>(0, 0);
      case Piece::highWall:
        return w.create<game::RaisedBlock>(0, 0);
      case Piece::highWall2:
        break;
    }
    return w.create<game::NarrowBlock>(0, 0);
  }

  engine::Entity* piece_ = nullptr;
};

struct DropCase {
  const char* name;
  Piece piece;
  bool lands;
};

class DropOnto : public testing::TestWithParam<DropCase> {};

// Dropped from 100 above the top: it lands on every kind but the grass, which it falls through.
TEST_P(DropOnto, LandsOnEveryKindButTheGrass) {
  const DropCase c = GetParam();
  SurfaceRun run(c.piece);
  SwordSoldier& s = run.world().create<SwordSoldier>(60, run.top() - 100);
  run.steps(60);
  if (c.lands) {
    EXPECT_EQ(s.y, run.top() + 1);
    EXPECT_FALSE(s.inAir());
    EXPECT_EQ(s.vspeed, 0);
    EXPECT_EQ(s.timerRemaining(EnemyTimer::gravityTick), 5);
  } else {
    EXPECT_GT(s.y, run.top() + 100);
    EXPECT_TRUE(s.inAir());
  }
}

INSTANTIATE_TEST_SUITE_P(Soldier, DropOnto,
                         testing::Values(DropCase{"ground", Piece::ground, true},
                                         DropCase{"groundGrass", Piece::groundGrass, false},
                                         DropCase{"ground3", Piece::ground3, true},
                                         DropCase{"ground2", Piece::ground2, true},
                                         DropCase{"highWall", Piece::highWall, true},
                                         DropCase{"highWall2", Piece::highWall2, true}),
                         nameFrom(&DropCase::name));

// The floor holds a soldier even while it rises; the high platform lets it rise through and
// then catches it on the way down.
TEST(Surfaces, TheFloorHoldsARisingSoldierThePlatformLetsItThrough) {
  for (Piece piece : {Piece::ground, Piece::ground2}) {
    SurfaceRun run(piece);
    SwordSoldier& s = run.world().create<SwordSoldier>(60, run.top() + 10);
    s.vspeed = 6;
    run.step();
    if (piece == Piece::ground) {
      EXPECT_EQ(s.y, run.top() + 1) << "ground";
      EXPECT_EQ(s.vspeed, 0) << "ground";
      continue;
    }
    EXPECT_TRUE(s.inAir()) << "ground2";
    EXPECT_LT(s.y, run.top() + 10) << "ground2";
    run.steps(60);
    EXPECT_EQ(s.y, run.top() + 1) << "ground2";  // came down on top of it
  }
}

// Walking into a block's side it hops: half a unit back out, up by 5 at jump speed; from the
// right side it steps right.
TEST(Surfaces, WalkingIntoABlockSideHopsOverIt) {
  for (bool fromLeft : {true, false}) {
    SurfaceRun run(Piece::highWall);
    const engine::Entity& block = run.piece();
    engine::Rect box;
    ASSERT_TRUE(run.world().boxOf(block, box));
    const double x = fromLeft ? box.left - 10 : box.right + 10;
    SwordSoldier& s = run.world().create<SwordSoldier>(x, block.y + 60);
    run.step();
    EXPECT_EQ(s.x, fromLeft ? x - 0.5 : x + 0.5);
    EXPECT_EQ(s.vspeed, 8);
    EXPECT_NEAR(s.y, block.y + 60 + 0.4 - 5, 1e-9);  // its fall this frame, then the hop
    run.steps(4);
    EXPECT_LT(s.y, block.y + 60 - 20);  // rising through the side without another hop
    EXPECT_EQ(s.x, fromLeft ? x - 0.5 : x + 0.5);
  }
}

}  // namespace
}  // namespace hop::test
