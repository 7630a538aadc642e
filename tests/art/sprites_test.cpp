// The sprite catalog: every name the game's rules refer to is there with the
// frames its windows use, every sprite renders, rendering is repeatable, and
// the collision boxes give the reach the fighters' reactions assume.
#include "art/sprites.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "test_names.hpp"

namespace hop::art {
namespace {

// One row of the tables below. frames is a minimum, so art may have more, and since frames count
// from 0 an animation shown up to frame 42 needs 43.
struct Needed {
  // A full catalog name in kRuleSprites, but only the ending in kSpartanPoses, where spartanName
  // adds the front part.
  std::string_view name;
  int frames;  // the animation must have at least this many
};

// Names the rules use, with the frame counts their frame windows reach.
constexpr std::array kRuleSprites{
    Needed{"spr_Abtn", 1},
    Needed{"spr_AbtnDark", 1},
    Needed{"spr_Xbtn", 1},
    Needed{"spr_XbtnDark", 1},
    Needed{"spr_agilityIcon", 1},
    Needed{"spr_attDamageIcon", 1},
    Needed{"spr_attSpeedIcon", 1},
    Needed{"spr_backBtn", 1},
    Needed{"spr_backBtnDark", 1},
    Needed{"spr_backcity", 1},
    Needed{"spr_backgroundTrees", 1},
    Needed{"spr_begin", 1},
    Needed{"spr_beginDark", 1},
    Needed{"spr_bonusCoin", 1},
    Needed{"spr_bossMinatorBlast", 16},
    Needed{"spr_city1", 1},
    Needed{"spr_city2", 1},
    Needed{"spr_city3", 1},
    Needed{"spr_city4", 1},
    Needed{"spr_city5", 1},
    Needed{"spr_cityGround", 1},
    Needed{"spr_cityHighThin", 1},
    Needed{"spr_cityHighWide", 1},
    Needed{"spr_cliff1", 1},
    Needed{"spr_cliff2", 1},
    Needed{"spr_cliff3", 1},
    Needed{"spr_cliff4", 1},
    Needed{"spr_coin", 1},
    Needed{"spr_coinExplode", 10},
    Needed{"spr_coinFlash", 1},
    Needed{"spr_countryGrassThin", 1},
    Needed{"spr_countryGrassWide", 1},
    Needed{"spr_end1RightVol", 1},
    Needed{"spr_end1Vol", 1},
    Needed{"spr_end2", 1},
    Needed{"spr_end2Right", 1},
    Needed{"spr_end2RightVol", 1},
    Needed{"spr_end2Vol", 1},
    Needed{"spr_end3", 1},
    Needed{"spr_end3Right", 1},
    Needed{"spr_end3RightVol", 1},
    Needed{"spr_end3Vol", 1},
    Needed{"spr_endFence", 1},
    Needed{"spr_endFenceRight", 1},
    Needed{"spr_endWall", 1},
    Needed{"spr_endWallL", 1},
    Needed{"spr_equiped", 1},
    Needed{"spr_flyerAttack", 42},
    Needed{"spr_flyerFlap", 9},
    Needed{"spr_globalRank", 1},
    Needed{"spr_globalRankDark", 1},
    Needed{"spr_grass", 1},
    Needed{"spr_health", 1},
    Needed{"spr_healthBar", 1},
    Needed{"spr_healthCoinExplode", 9},
    Needed{"spr_highGrassThin", 1},
    Needed{"spr_highGrassWide", 1},
    Needed{"spr_highGroundCity", 1},
    Needed{"spr_highTower", 1},
    Needed{"spr_highTowerCountry", 1},
    Needed{"spr_highTowerDark", 1},
    Needed{"spr_highwall", 1},
    Needed{"spr_highwall2", 1},
    Needed{"spr_highwall2Norm", 1},
    Needed{"spr_hills1", 1},
    Needed{"spr_hills2", 1},
    Needed{"spr_hills3", 1},
    Needed{"spr_hills4", 1},
    Needed{"spr_hills5", 1},
    Needed{"spr_house1", 1},
    Needed{"spr_house2", 1},
    Needed{"spr_house3", 1},
    Needed{"spr_leaderboardsBtn", 1},
    Needed{"spr_leaderboardsBtnDark", 1},
    Needed{"spr_leftBtn", 1},
    Needed{"spr_leftBtnDark", 1},
    Needed{"spr_mapCity", 1},
    Needed{"spr_mapCountryside", 1},
    Needed{"spr_mapForest", 1},
    Needed{"spr_mapShoreline", 1},
    Needed{"spr_mapVolcanoe", 1},
    Needed{"spr_menuCoinCount", 1},
    Needed{"spr_optionsBtn", 1},
    Needed{"spr_optionsBtnDark", 1},
    Needed{"spr_pauseBtn", 1},
    Needed{"spr_pauseMusic", 1},
    Needed{"spr_pauseMusicOff", 1},
    Needed{"spr_pauseNo", 1},
    Needed{"spr_pauseOptions", 1},
    Needed{"spr_pauseQuit", 1},
    Needed{"spr_pauseResume", 1},
    Needed{"spr_pauseSound", 1},
    Needed{"spr_pauseYes", 1},
    Needed{"spr_rightBtn", 1},
    Needed{"spr_rightBtnDark", 1},
    Needed{"spr_select", 1},
    Needed{"spr_selectDark", 1},
    Needed{"spr_startBtn", 1},
    Needed{"spr_startBtnDark", 1},
    Needed{"spr_startButton", 1},
    Needed{"spr_startButtonDark", 1},
    Needed{"spr_stats0", 1},
    Needed{"spr_stats1", 1},
    Needed{"spr_stats2", 1},
    Needed{"spr_stats3", 1},
    Needed{"spr_stats4", 1},
    Needed{"spr_stats5", 1},
    Needed{"spr_stats6", 1},
    Needed{"spr_stats7", 1},
    Needed{"spr_switchLeft", 1},
    Needed{"spr_switchLeftDark", 1},
    Needed{"spr_switchRight", 1},
    Needed{"spr_switchRightDark", 1},
    Needed{"spr_treeEndLargeLeft", 1},
    Needed{"spr_treeEndLargeLeftR", 1},
    Needed{"spr_treeEndSmallLeft", 1},
    Needed{"spr_treeEndSmallLeftR", 1},
    Needed{"spr_unlockBtn", 1},
    Needed{"spr_unlockBtnDark", 1},
    Needed{"spr_vol1", 1},
    Needed{"spr_vol2", 1},
    Needed{"spr_vol3", 1},
    Needed{"spr_vol4", 1},
    Needed{"spr_vol5", 1},
    Needed{"spr_volcanoeGround", 1},
    Needed{"spr_volcanoeHighThin", 1},
    Needed{"spr_volcanoeHighWide", 1},
    Needed{"spr_wall", 1},
    // Sparks, projectiles and bursts.
    Needed{"beamHitUp", 12},
    Needed{"beamHitUpL", 12},
    Needed{"beamHitDown", 12},
    Needed{"beamHitDownL", 12},
    Needed{"beamHitUpPlayer", 12},
    Needed{"beamHitUpPlayerL", 12},
    Needed{"fireball", 1},
    Needed{"fireballBlast", 13},
    Needed{"wizardBlast", 8},
    Needed{"rockMonsterBlast", 8},
    Needed{"arrow", 1},
    Needed{"arrowL", 1},
    // Enemy animations.
    Needed{"enemyHold", 1},
    Needed{"enemyJump", 1},
    Needed{"enemyFall", 1},
    Needed{"enemyRun", 1},
    Needed{"enemyAttBottom", 29},
    Needed{"healerHold", 1},
    Needed{"healerJump", 1},
    Needed{"healerFall", 1},
    Needed{"healerRun", 1},
    Needed{"heavyHold", 1},
    Needed{"heavyJump", 1},
    Needed{"heavyFall", 1},
    Needed{"heavyRun", 1},
    Needed{"heavyAttBottom", 32},
    Needed{"wizardHold", 1},
    Needed{"wizardJump", 1},
    Needed{"wizardFall", 1},
    Needed{"wizardRun", 1},
    Needed{"wizardAttBottom", 63},
    Needed{"archerHold", 1},
    Needed{"archerJump", 1},
    Needed{"archerFall", 1},
    Needed{"archerRun", 1},
    Needed{"archerAttBottom", 39},
    Needed{"archerAttBody", 1},
    Needed{"archerAim", 1},
    Needed{"archerAimRelease", 5},
    // Boss animations: swings and super attacks are shown to the frames below.
    Needed{"rockMonsterAttBottom", 34},
    Needed{"rockMonsterAttBottom2", 39},
    Needed{"volMonsterAttBottom", 34},
    Needed{"volMonsterAttBottom2", 39},
    Needed{"minotaurAttBottom", 36},
    Needed{"minotaurAttBottom2", 39},
    Needed{"lionAttBottom", 36},
    Needed{"lionAttBottom2", 39},
    Needed{"cyclopsAttBottom", 39},
    Needed{"cyclopsAttBottom2", 54},
    // Menu backdrop: the Spartan plays to frame 42, the boat rocks to frame 16.
    Needed{"spr_menuSpartan", 43},
    Needed{"spr_boat", 17},
};

// Each entry is combined with each of the ten kSpartanPoses, so the tests expect 80 sprites from
// the two lists. A new entry here needs art for all ten poses.
constexpr std::array<std::string_view, 8> kSpartans{"norm", "cool",   "spear",     "axe",
                                                    "mace", "purple", "playerLeg", "med"};

// The Spartan's poses, with the frames their windows reach (swings to 28, the
// swipe is frozen from 15, the landing ends at 23 and the demonstration waits
// for 24).
constexpr std::array kSpartanPoses{
    Needed{"Hold", 1},        Needed{"Run", 60},        Needed{"Jump", 1},
    Needed{"Fall", 1},        Needed{"AttTop", 29},     Needed{"AttBottom", 29},
    Needed{"SuperCharge", 1}, Needed{"SuperSwipe", 16}, Needed{"SuperAirHold", 1},
    Needed{"SuperAir", 25},
};

// The tests all use this one shared instance, so an id found through it can be passed to any later
// info or render call.
const SpriteCatalog& catalog() {
  return SpriteCatalog::instance();
}

// "norm" and "AttTop" give "spr_normAttTop". The result is a temporary string, which lives long
// enough for the helper it is passed to, but a string_view to it must not be kept.
std::string spartanName(std::string_view who, std::string_view pose) {
  return "spr_" + std::string(who) + std::string(pose);
}

// The ASSERT returns from this helper only, so the calling loop goes on and one run lists each
// absent name. It also keeps kNoSprite away from info, which would answer with the "missing"
// sprite and blur the message.
void expectPresent(std::string_view name, int frames) {
  const SpriteId id = catalog().find(name);
  ASSERT_NE(id, kNoSprite) << name;
  EXPECT_GE(catalog().info(id).frames, frames) << name;
  // Checks the way back from id to name, so a lookup that lands on a neighbouring entry fails even
  // when that entry has enough frames.
  EXPECT_EQ(catalog().info(id).name, name);
}

// Doesn't check that the name exists: an unknown one would be judged by the "missing" entry that
// info falls back to. expectPresent covers that case in the test before.
void expectDrawn(std::string_view name) {
  EXPECT_FALSE(catalog().info(catalog().find(name)).standIn) << name << " is still a stand-in";
}

TEST(SpriteCatalog, HasEveryNameTheRulesUseWithItsFrames) {
  for (const Needed& n : kRuleSprites) expectPresent(n.name, n.frames);
  for (std::string_view who : kSpartans) {
    for (const Needed& p : kSpartanPoses) expectPresent(spartanName(who, p.name), p.frames);
  }
}

// Kept apart from the presence test, so a name that is absent and a name that only has placeholder
// art fail in different tests.
TEST(SpriteCatalog, EveryNameTheRulesUseHasRealArt) {
  for (const Needed& n : kRuleSprites) expectDrawn(n.name);
  for (std::string_view who : kSpartans) {
    for (const Needed& p : kSpartanPoses) expectDrawn(spartanName(who, p.name));
  }
}

TEST(SpriteCatalog, UnknownNamesFallBackToTheMissingSprite) {
  EXPECT_EQ(catalog().find("spr_noSuchThing"), kNoSprite);
  EXPECT_EQ(catalog().info(kNoSprite).name, "missing");
  // An id past the end gets the same fallback as kNoSprite, so info can be called with a stale or
  // wrong id and still return an entry.
  EXPECT_EQ(catalog().info(catalog().count() + 5).name, "missing");
  const Image img = catalog().render(kNoSprite, 0, 2);
  // At 2 pixels per unit, 64 pixels mean the fallback sprite is 32 units square. Unknown sprites
  // thus draw something visible in size instead of an empty image.
  EXPECT_EQ(img.width, 64);
  EXPECT_EQ(img.height, 64);
}

TEST(SpriteCatalog, NamesAreUniqueAndGeometryIsSane) {
  std::set<std::string> seen;
  // Ids run without gaps from 0 to count() - 1, which the sliced tests further down rely on as
  // well.
  for (SpriteId id = 0; id < catalog().count(); ++id) {
    const SpriteInfo& s = catalog().info(id);
    EXPECT_TRUE(seen.insert(s.name).second) << "duplicate " << s.name;
    // Name and id must map to each other both ways. With a duplicate name find could return only
    // one of the two ids, so the other would fail here too.
    EXPECT_EQ(catalog().find(s.name), id) << s.name;
    EXPECT_GT(s.width, 0) << s.name;
    EXPECT_GT(s.height, 0) << s.name;
    // y grows downward, so top must be the smaller value. The strict comparisons reject boxes that
    // are flipped or have no area.
    EXPECT_LT(s.box.left, s.box.right) << s.name;
    EXPECT_LT(s.box.top, s.box.bottom) << s.name;
  }
}

// Hashes the pixel bytes, then mixes in width and height, because the bytes alone don't tell the
// shape: a 4x4 and a 2x8 image both hold 64 bytes. Width goes into the upper 32 bits so that
// swapping the two sizes changes the result.
std::uint64_t hashOf(const Image& img) {
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint8_t b : img.rgba) h = (h ^ b) * 1099511628211ull;
  return h ^ (static_cast<std::uint64_t>(img.width) << 32) ^ static_cast<std::uint64_t>(img.height);
}

bool hasVisiblePixels(const Image& img) {
  // Starts at byte 3 and steps by 4 to read only the alpha of each RGBA pixel; colour under zero
  // alpha doesn't count as visible.
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) {
    if (img.rgba[i] > 0) return true;
  }
  return false;
}

// Split into slices of the catalog so a parallel test run shares the work out.
class EverySprite : public ::testing::TestWithParam<int> {};
// Slice 3 takes ids 3, 11, 19 and so on. The eight slices together visit each id exactly once, and
// sprites added to the catalog are picked up without a change here.
constexpr int kSlices = 8;

TEST_P(EverySprite, RendersAtItsSizeAtOneAndFourPixelsPerUnit) {
  for (SpriteId id = GetParam(); id < catalog().count(); id += kSlices) {
    const SpriteInfo& s = catalog().info(id);
    // First and last frame at scale 1, then the first frame at scale 4. The last frame shows
    // whether the end of an animation still draws; for a sprite with one frame the first two
    // renders are the same.
    const std::array<std::pair<double, int>, 3> kRenders{{{1.0, 0}, {1.0, s.frames - 1}, {4.0, 0}}};
    for (const auto& [ppu, frame] : kRenders) {
      const Image img = catalog().render(id, frame, ppu);
      // Part of a pixel rounds up, so a size of 25.5 pixels becomes 26 and the far edge of the
      // sprite still has room.
      EXPECT_EQ(img.width, static_cast<int>(std::ceil(s.width * ppu))) << s.name;
      EXPECT_EQ(img.height, static_cast<int>(std::ceil(s.height * ppu))) << s.name;
      // Four bytes per pixel. An ASSERT, because the alpha scan after it depends on this layout.
      ASSERT_EQ(img.rgba.size(), static_cast<std::size_t>(img.width) * img.height * 4);
      EXPECT_TRUE(hasVisiblePixels(img)) << s.name << " frame " << frame << " ppu " << ppu;
    }
  }
}

// Range leaves out its upper end, so the parameters are 0 to 7, matching the step of kSlices in
// the loop.
INSTANTIATE_TEST_SUITE_P(Slices, EverySprite, ::testing::Range(0, kSlices),
                         test::numbered("slice"));

TEST(SpriteRendering, SameArgumentsGiveTheSameBytes) {
  constexpr std::array<std::string_view, 7> kSamples{
      "spr_normAttTop", "spr_medRun", "enemyAttBottom", "rockMonsterAttBottom2",
      "spr_grass",      "spr_Xbtn",   "beamHitUp"};
  for (std::string_view name : kSamples) {
    const SpriteId id = catalog().find(name);
    // The middle of the animation, where a pose is more likely to be in motion than at frame 0; a
    // sprite with one frame gives 1 / 2 = 0.
    const int frame = catalog().info(id).frames / 2;
    // Taken before the unrelated render and compared after it, so a buffer or setting left behind
    // by another sprite, frame or scale would change the second hash. The fractional scale brings
    // rounding into the comparison.
    const std::uint64_t first = hashOf(catalog().render(id, frame, 3.2));
    catalog().render(catalog().find("spr_coolSuperSwipe"), 5, 2.5);  // no state carried over
    EXPECT_EQ(hashOf(catalog().render(id, frame, 3.2)), first) << name;
  }
}

TEST(SpriteRendering, OddScalesAndFramesAreClampedOrWrapped) {
  const SpriteId run = catalog().find("spr_normRun");
  const int frames = catalog().info(run).frames;
  // Frames wrap in both directions. With 60 frames, 63 shows frame 3 and -1 shows frame 59; a
  // plain % in C++ would leave -1 negative, so the renderer has to bring it back into range.
  EXPECT_EQ(hashOf(catalog().render(run, frames + 3, 2)), hashOf(catalog().render(run, 3, 2)));
  EXPECT_EQ(hashOf(catalog().render(run, -1, 2)), hashOf(catalog().render(run, frames - 1, 2)));
  // Zero and negative scales would give no pixels, and 1e9 pixels per unit would need an image far
  // too big to allocate. The test asks only for a non-empty image and leaves the limits themselves
  // open.
  for (double ppu : {0.0, -3.0, 1e9}) {
    const Image img = catalog().render(run, 0, ppu);
    EXPECT_FALSE(img.empty()) << ppu;
  }
}

}  // namespace
}  // namespace hop::art
