/*
 * Steps real map scenes and checks what the run controller does at fixed frames: the reset at run
 * start, sound and music, the title card with its white cover, and the delayed requests. Frame 0
 * builds the scene and applies the reset, so leftovers and saved values have to be put in before
 * the first step. The delayed requests are checked on the frame before they are due and on the due
 * frame itself. A request made after frame n with a delay of d takes effect in frame n + d.
 */
#include "game/core/run_controller.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "game/bosses/cyclops.hpp"
#include "game/bosses/lion.hpp"
#include "game/bosses/minotaur.hpp"
#include "game/bosses/rock_monster.hpp"
#include "game/bosses/vol_monster.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/map_run.hpp"
#include "game/core/spawn_run.hpp"
#include "game/enemies/heavy.hpp"
#include "game/player/spartan.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

using game::RunController;
using Timer = RunController::Timer;

TEST(RunController, IsTheFirstEntityOfEveryMapScene) {
  for (int m = 0; m < 5; ++m) {
    MapRun run(m);
    // Frame 0 builds the scene, so its entities are looked up after this step.
    run.step();
    ASSERT_FALSE(run.world().entities().empty());
    EXPECT_EQ(run.world().entities().front()->kindName(), "init") << "map " << m;
    EXPECT_EQ(run.controller().map(), m);
    EXPECT_EQ(run.ofKind("timer").size(), 1u) << "map " << m;
  }
}

TEST(RunController, LevelStartSoundPlaysOnceOnFrame26) {
  MapRun run(0);
  run.runThrough(25);
  EXPECT_EQ(run.plays("snd_levelStartTitle"), 0);
  run.runThrough(26);
  ASSERT_EQ(run.plays("snd_levelStartTitle"), 1);
  const auto& log = run.world().sound().log();
  for (const auto& c : log) {
    if (c.name == "snd_levelStartTitle") {
      EXPECT_EQ(c.frame, 26u);
    }
  }
  // The count covers the whole run, so 1 here means no second play in the 374 frames since.
  run.runThrough(400);
  EXPECT_EQ(run.plays("snd_levelStartTitle"), 1);
}

TEST(RunController, RunStartResetsTheRunsCountersAndSetsTheMap) {
  MapRun run(2, 1024, 768);
  // The state is there before the scene is built, so values written through this reference are
  // left for frame 0 to overwrite, and the same reference then reads the result.
  game::GameState& s = run.gs();
  // Left over from an earlier run (or the menu's whole balance).
  s.coinBank = 420, s.coinHold = 300, s.lastAddition = 12;
  s.swordCount = 3, s.flyerCount = 2, s.killCount = 9, s.heavyKills = 4, s.bossCount = 1;
  s.minutes = 3, s.seconds = 17, s.touchingHighPlatform = 1, s.lockedBlast = 1;
  run.step();
  for (double v :
       {s.coinBank, s.coinHold, s.lastAddition, s.swordCount, s.flyerCount, s.killCount,
        s.heavyKills, s.bossCount, s.minutes, s.seconds, s.touchingHighPlatform, s.lockedBlast}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_EQ(s.cloudSpeed, 0.5);
  // The view is 600 wide, so a 1024 by 768 display gives 600 * 768 / 1024 = 450.
  EXPECT_EQ(s.screen_height, 450);  // the geometry is computed again at run start
  EXPECT_EQ(s.caveDoorY, -200);
  EXPECT_EQ(s.caveBottomY, 78);
  EXPECT_EQ(run.world().sound().music(), "mapMusic2");
}

TEST(RunController, MusicPerMap) {
  // Indexed by map: maps 0 and 3 share a track, and so do 2 and 4.
  const char* music[] = {"mapMusic1", "mapMusic3", "mapMusic2", "mapMusic1", "mapMusic2"};
  for (int m = 0; m < 5; ++m) {
    MapRun run(m);
    run.step();
    EXPECT_EQ(run.world().sound().music(), music[m]) << "map " << m;
  }
}

struct SoundLevelCase {
  const char* name;
  bool writeLevel, writeMusic;
  double level, music;
  double masterGain, musicGain;
};

// GoogleTest calls this when it prints a parameter, which would otherwise come out as raw bytes.
void PrintTo(const SoundLevelCase& c, std::ostream* os) {
  *os << c.name;
}

class SoundLevels : public testing::TestWithParam<SoundLevelCase> {};

TEST_P(SoundLevels, SetTheMasterAndMusicGains) {
  const SoundLevelCase& c = GetParam();
  MapRun run(0);
  // A key left unwritten is not the same as a written 0: it leaves the default gain, 1 for the
  // level and 0.3 for the music, while a written music of 0 silences it.
  if (c.writeLevel) run.save("sound.ini", "sound", "level", c.level);
  if (c.writeMusic) run.save("sound.ini", "sound", "music", c.music);
  run.step();
  EXPECT_DOUBLE_EQ(run.world().sound().masterGain(), c.masterGain);
  EXPECT_DOUBLE_EQ(run.world().sound().musicGain(), c.musicGain);
}

// The last case shows the clamp to 0..1: a saved 7 becomes 1 and a saved -2 becomes 0.
INSTANTIATE_TEST_SUITE_P(RunController, SoundLevels,
                         testing::Values(SoundLevelCase{"missingFile", false, false, 0, 0, 1, 0.3},
                                         SoundLevelCase{"musicOff", true, true, 0.45, 0, 0.45, 0},
                                         SoundLevelCase{"onlyLevel", true, false, 0.2, 0, 0.2, 0.3},
                                         SoundLevelCase{"outOfRange", true, true, 7, -2, 1, 0}),
                         nameFrom(&SoundLevelCase::name));

// The card rises 80 steps from frame 30, falls 80, and the cover fades 20 frames later.
struct CardCase {
  int frame;
  double whiteAlpha, textAlpha, textScale, textGo;
};

TEST(RunController, TitleCardAndWhiteCoverTimeline) {
  // From frame 30 textAlpha gains 0.1 a frame, reaching 80 * 0.1 = 8 at frame 109, and is back at
  // 0 by 189; textGo turns 0 on the first falling frame. The scale shrinks by 0.1 a frame from 2.5
  // and stops at 1 after 15 steps, at frame 44. The cover loses 0.2 a frame from 210, so it is
  // gone after five, at 214.
  const CardCase cases[] = {
      {29, 1, 0, 2.5, 1},  {30, 1, 0.1, 2.4, 1}, {39, 1, 1.0, 1.5, 1}, {44, 1, 1.5, 1, 1},
      {109, 1, 8, 1, 1},   {110, 1, 7.9, 1, 0},  {189, 1, 0, 1, 0},    {209, 1, 0, 1, 0},
      {210, 0.8, 0, 1, 0}, {213, 0.2, 0, 1, 0},  {214, 0, 0, 1, 0},    {400, 0, 0, 1, 0},
  };
  MapRun run(0);
  for (const CardCase& c : cases) {
    run.runThrough(c.frame);
    const RunController& init = run.controller();
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    EXPECT_NEAR(field(init, "whiteAlpha"), c.whiteAlpha, 1e-9);
    EXPECT_NEAR(field(init, "textAlpha"), c.textAlpha, 1e-9);
    EXPECT_NEAR(field(init, "textXScale"), c.textScale, 1e-9);
    EXPECT_NEAR(field(init, "textYScale"), c.textScale, 1e-9);
    EXPECT_EQ(field(init, "textGo"), c.textGo);
  }
  EXPECT_FALSE(run.controller().armed(Timer::titleCard));
  EXPECT_FALSE(run.controller().armed(Timer::whiteFade));
}

// The card drawn now, or nullptr.
const platform::DrawCall* titleCard(MapRun& run) {
  const art::SpriteId card = art::SpriteCatalog::instance().find(game::kTitleCardSprite);
  for (const platform::DrawCall& c : run.renderer.calls()) {
    if (c.kind == platform::DrawKind::sprite && c.sprite == card) return &c;
  }
  return nullptr;
}

// The card's frame is the map's; it is centred 20 below where the title's line starts.
TEST(RunController, TitleShowsTheMapChosenInTheMenu) {
  struct Case {
    bool write;
    double saved;
    int map;
  };
  // The scene is map 1 in each case, yet a missing file gives frame 0, so the card follows the
  // saved choice and not the running scene. A saved 9 is out of range and 1.5 is not whole; both
  // fall back to 0.
  const Case cases[] = {{false, 0, 0}, {true, 3, 3}, {true, 4, 4}, {true, 9, 0}, {true, 1.5, 0}};
  for (const Case& c : cases) {
    MapRun run(1);
    if (c.write) run.save("selectMap.ini", "select", "map", c.saved);
    run.runThrough(60);
    const platform::DrawCall* t = titleCard(run);
    ASSERT_NE(t, nullptr) << c.saved;
    EXPECT_EQ(t->frame, c.map) << c.saved;
    EXPECT_DOUBLE_EQ(t->x, 300);
    EXPECT_DOUBLE_EQ(t->y, 337.5 * 0.5 - 30 + 20);
  }
}

// The card keeps the controller's timing: its scale and opacity are the fields' own.
TEST(RunController, TitleCardTakesItsScaleAndOpacityFromTheTimeline) {
  MapRun run(0);
  for (const CardCase& c : {CardCase{30, 1, 0.1, 2.4, 1}, CardCase{39, 1, 1.0, 1.5, 1},
                            CardCase{110, 1, 7.9, 1, 0}, CardCase{189, 1, 0, 1, 0}}) {
    run.runThrough(c.frame);
    SCOPED_TRACE("frame " + std::to_string(c.frame));
    const platform::DrawCall* t = titleCard(run);
    // At zero opacity the card is not drawn at all, so the test expects no call rather than a
    // transparent one.
    if (c.textAlpha == 0) {
      EXPECT_EQ(t, nullptr);
      continue;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->alpha, c.textAlpha, 1e-9);
    EXPECT_NEAR(t->xscale, c.textScale, 1e-9);
    EXPECT_NEAR(t->yscale, c.textScale, 1e-9);
  }
}

TEST(RunController, WhiteCoverCoversTheWholeScreenUntilItFades) {
  MapRun run(0, 1024, 768);
  run.runThrough(100);
  bool cover = false;
  for (const auto& c : run.renderer.callsOf(platform::DrawKind::rect)) {
    cover = cover || (c.x == 0 && c.y == 0 && c.x2 == 600 && c.y2 == 450 && c.alpha == 1);
  }
  EXPECT_TRUE(cover);
  // The fade ends at frame 214, so by 260 no white rectangle may remain.
  run.runThrough(260);
  // Only the clock's black box is left.
  for (const platform::DrawCall& c : run.renderer.callsOf(platform::DrawKind::rect)) {
    EXPECT_FALSE(c.color == (platform::Color{255, 255, 255}));
  }
}

TEST(RunController, QuitDuringTheCardDropsItAtOnce) {
  MapRun run(0);
  run.runThrough(50);
  // Frame 50 is in the middle of the card's rise; left alone, the cover would stay opaque through
  // frame 209.
  run.controller().dropTitleCard();
  run.step();
  EXPECT_EQ(field(run.controller(), "whiteAlpha"), 0);
  EXPECT_EQ(field(run.controller(), "textAlpha"), 0);
  EXPECT_FALSE(run.controller().armed(Timer::titleCard));
  // Neither the white cover nor the title is drawn (the Spartan's counters still are).
  for (const platform::DrawCall& c : run.renderer.callsOf(platform::DrawKind::rect)) {
    EXPECT_FALSE(c.color == (platform::Color{255, 255, 255}));
  }
  EXPECT_EQ(titleCard(run), nullptr);
}

TEST(RunController, ResetHitCountsRefillsHeaviesAndBossesButNotTheVolcanoMonster) {
  SpawnRun run(4, false, 7, false);
  run.runThrough(1);
  engine::World& w = run.world();
  game::Heavy& heavy = w.create<game::Heavy>(0, 0);
  std::vector<game::BossTemplate*> refilled{
      &w.create<game::RockMonster>(0, 0), &w.create<game::BossMinator>(0, 0),
      &w.create<game::BossCyclops>(0, 0), &w.create<game::BossLion>(0, 0)};
  game::VolMonster& vol = w.create<game::VolMonster>(0, 0);
  heavy.setHitCount(3);
  for (game::BossTemplate* b : refilled) b->setHitCount(3);
  vol.setHitCount(3);

  // Every strike re-arms the request: the reset comes 120 frames after the last one.
  run.controller().requestHitCountReset();
  // The first request, made after frame 1, would be due at frame 121. The second, after frame 51,
  // moves that to 51 + 120 = 171, so the 3 still read at frame 170 shows that the first no longer
  // fires.
  run.runThrough(51);
  run.controller().requestHitCountReset();
  run.runThrough(170);
  EXPECT_EQ(heavy.hitCount(), 3);
  EXPECT_EQ(refilled[0]->hitCount(), 3);
  run.runThrough(171);
  EXPECT_EQ(heavy.hitCount(), 16);
  for (game::BossTemplate* b : refilled) EXPECT_EQ(b->hitCount(), 16) << b->kindName();
  EXPECT_EQ(vol.hitCount(), 3);
}

TEST(RunController, ReleaseBlastLockKeepsTheFirstCastsTimer) {
  MapRun run(0);
  run.runThrough(1);
  run.gs().lockedBlast = 1;
  // Due at 1 + 120 = 121. If the second request, after frame 61, re-armed the timer, the lock
  // would hold until 181.
  run.controller().requestBlastLockRelease();
  run.runThrough(61);
  run.controller().requestBlastLockRelease();  // a second cast while it runs changes nothing
  run.runThrough(120);
  EXPECT_EQ(run.gs().lockedBlast, 1);
  run.runThrough(121);
  EXPECT_EQ(run.gs().lockedBlast, 0);
}

TEST(RunController, RestoreFastMoveAfter20Frames) {
  MapRun run(0);
  run.runThrough(1);
  game::SpartanFields& spartan = game::spartan(run.world())->fields();
  spartan.goFastMove = 0;
  // Made after frame 1, so the 20 frames end in frame 21 and the flag is still 0 at frame 20.
  run.controller().requestFastMoveRestore();
  run.runThrough(20);
  EXPECT_EQ(spartan.goFastMove, 0);
  run.runThrough(21);
  EXPECT_EQ(spartan.goFastMove, 1);
}

}  // namespace
}  // namespace hop::test
