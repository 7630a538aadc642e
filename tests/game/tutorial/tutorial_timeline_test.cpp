// The demonstration's cycle, frame by frame from the tutorial's creation: the captions, the lit
// buttons, the figure's pose, animation frame, vertical speed and height above the floor line
// as the two timer tables chain them; the picture drawn from those flags; and the frame counts
// of Spartan 0's animations that the waits need, so the loop never stalls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "art/fonts.hpp"
#include "game/player/roster.hpp"
#include "game/tutorial/tutorial_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// NaN never equals anything, itself included, so a row's value has to be tested with std::isnan
// rather than ==. The cycle test makes that check for animFrame alone; a NaN in vspeed, height or
// animSpeed would fail its EXPECT_NEAR instead of being skipped.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// The state expected once the given frame has run. norm, super and air are the caption flags, x
// and jump the lit attack and jump buttons. vspeed is positive upwards and height is measured up
// from the floor line, so a negative height means the figure has sunk past it.
struct Moment {
  int frame;  // from the tutorial's creation
  int norm, super, air, x, jump;
  std::string pose;
  double animFrame, vspeed, height, animSpeed;  // kAny: not checked
  std::string what;
};

// From the two timer tables: the veil from 60, "Normal Attack" at 120, demoNormal at 180 and
// each step following from the frame the animation reaches.
const std::vector<Moment>& cycle() {
  // Rows stay in ascending order, since one run is walked forward through them. Each wait ends on
  // an animation frame, so the times chain: demoNormal fires at 180, the swing shows frame 1 at
  // 181 and, at speed 1, frame 28 at 208; the hold starts at 209 and the next swing 15 frames
  // later at 224. A change to one animation or wait therefore shifts every later row. The first
  // cycle's top swing at 181 and the second's at 850 are 669 apart, which puts the third at 1519.
  static const std::vector<Moment> moments{
      {0, 0, 0, 0, 0, 0, "playerHold", 0.5, 0, 0, 0.5, "made: all flags down"},
      {119, 0, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "veil gone, no caption yet"},
      {120, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "Normal Attack"},
      {180, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "demoNormal fires"},
      {181, 1, 0, 0, 1, 0, "playerAttTop", 1, 0, 0, 1, "top swing, button lit"},
      {190, 1, 0, 0, 1, 0, "playerAttTop", 10, 0, 0, 1, "lit for 10 frames"},
      {191, 1, 0, 0, 0, 0, "playerAttTop", 11, 0, 0, 1, "button let go"},
      {208, 1, 0, 0, 0, 0, "playerAttTop", 28, 0, 0, 1, "reaches frame 28"},
      {209, 1, 0, 0, 0, 0, "playerHold", 4.5, 0, 0, 0.5, "hold, frame kept"},
      {223, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "15 frames of hold"},
      {224, 1, 0, 0, 1, 0, "playerAttBottom", 1, 0, 0, 1, "bottom swing"},
      {234, 1, 0, 0, 0, 0, "playerAttBottom", 11, 0, 0, 1, "button let go"},
      {251, 1, 0, 0, 0, 0, "playerAttBottom", 28, 0, 0, 1, "reaches frame 28"},
      {252, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "hold"},
      {311, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "caption still up"},
      {312, 0, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "normalDemoDone"},
      {341, 0, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "nothing shown"},
      {342, 0, 1, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "Super Attack"},
      {402, 0, 1, 0, 1, 0, "playerAttTop", 1, 0, 0, 1, "held swing"},
      {421, 0, 1, 0, 1, 0, "playerAttTop", 20, 0, 0, 1, "reaches frame 20"},
      {422, 0, 1, 0, 1, 0, "playerSuperCharge", 5, 0, 0, 1, "charge, frame 20 kept"},
      {481, 0, 1, 0, 1, 0, "playerSuperCharge", kAny, 0, 0, 1, "still held"},
      {482, 0, 1, 0, 1, 0, "playerSuperSwipe", 1, 0, 0, 1, "swipe"},
      {483, 0, 1, 0, 0, 0, "playerSuperSwipe", 2, 0, 0, 1, "key let go"},
      {496, 0, 1, 0, 0, 0, "playerSuperSwipe", 15, 0, 0, 1, "reaches frame 15"},
      {497, 0, 1, 0, 0, 0, "playerSuperSwipe", 15, 13, 14, 0, "frozen, rises at 13"},
      {498, 0, 1, 0, 0, 0, "playerSuperSwipe", 15, 12.5, 26.5, 0, "gravity 0.5"},
      {523, 0, 1, 0, 0, 0, "playerSuperSwipe", 15, 0, 176.5, 0, "top of the rise"},
      {550, 0, 1, 0, 0, 0, "playerSuperSwipe", 15, -13.5, -12.5, 0, "past the floor line"},
      {551, 0, 1, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "lands in the hold pose"},
      {556, 0, 1, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "caption still up"},
      {557, 0, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "60 after the rise"},
      {617, 0, 0, 1, 0, 0, "playerHold", kAny, 0, 0, 0.5, "Super Air Attack"},
      {677, 0, 0, 1, 0, 1, "playerJump", kAny, 12, 13, 1, "jump at 12, button lit"},
      {700, 0, 0, 1, 0, 1, "playerJump", kAny, 0.5, 151, 1, "slowing"},
      {701, 0, 0, 1, 0, 1, "playerJump", kAny, 0, 151, 1, "hangs"},
      {702, 0, 0, 1, 0, 1, "playerJump", kAny, 0, 151, 1, "still hangs"},
      {703, 0, 0, 1, 1, 1, "playerAttTop", 1, 0, 151, 1, "air swing"},
      {706, 0, 0, 1, 1, 1, "playerAttTop", 4, 0, 151, 1, "jump lit 30 frames"},
      {707, 0, 0, 1, 1, 0, "playerAttTop", 5, 0, 151, 1, "jump let go"},
      {722, 0, 0, 1, 1, 0, "playerAttTop", 20, 0, 151, 1, "reaches frame 20"},
      {723, 0, 0, 1, 1, 0, "playerSuperAirHold", 5, -8, 143, 1, "dives at 8"},
      {741, 0, 0, 1, 1, 0, "playerSuperAirHold", kAny, -8, -1, 1, "past the floor line"},
      {742, 0, 0, 1, 1, 0, "playerSuperAir", 8, 0, 0, 1, "landing on the line"},
      {752, 0, 0, 1, 1, 0, "playerSuperAir", 18, 0, 0, 1, "attack lit 50 frames"},
      {753, 0, 0, 1, 0, 0, "playerSuperAir", 19, 0, 0, 1, "attack let go"},
      {758, 0, 0, 1, 0, 0, "playerSuperAir", 24, 0, 0, 1, "reaches frame 24"},
      {759, 0, 0, 0, 0, 0, "playerHold", 0.5, 0, 0, 0.5, "hold, caption goes"},
      {818, 0, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "nothing shown"},
      {819, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "Normal Attack again"},
      {849, 1, 0, 0, 0, 0, "playerHold", kAny, 0, 0, 0.5, "demoNormal 90 after the landing"},
      {850, 1, 0, 0, 1, 0, "playerAttTop", 1, 0, 0, 1, "second cycle's top swing"},
      {893, 1, 0, 0, 1, 0, "playerAttBottom", 1, 0, 0, 1, "its bottom swing"},
      {1519, 1, 0, 0, 1, 0, "playerAttTop", 1, 0, 0, 1, "third cycle, 669 frames on"},
  };
  return moments;
}

// Returns the first of the three captions found in the recorded drawing, or an empty string if
// none is there. No caption's text contains another's, so the order of the search doesn't matter
// while only one is shown.
std::string drawnCaption(const platform::RecordingRenderer& r) {
  for (const char* c : {"Normal Attack", "Super Attack", "Super Air Attack"}) {
    if (r.findText(c) != nullptr) return c;
  }
  return "";
}

// Compares sprite ids rather than names, so a dark button isn't taken for its light version
// although the names begin alike.
bool drawn(const platform::RecordingRenderer& r, std::string_view sprite) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(sprite);
  for (const auto& c : r.callsOf(platform::DrawKind::sprite)) {
    if (c.sprite == id) return true;
  }
  return false;
}

TEST(TutorialCycle, FlagsPoseFrameAndSpeedFollowTheTimerTables) {
  TutorialRun run;
  // The helper returns -1 when the tutorial never appears. Every later frame is counted from this
  // one, so the test has to stop there.
  const int made = run.toTutorial();
  ASSERT_GE(made, 0);
  const engine::Entity& fig = run.figure();
  const double floor = field(fig, "floorLine");
  EXPECT_DOUBLE_EQ(floor, 0.8 * 337.5);
  EXPECT_DOUBLE_EQ(fig.x, 300);
  for (const Moment& m : cycle()) {
    run.runTo(made, m.frame);
    SCOPED_TRACE("frame " + std::to_string(m.frame) + ": " + m.what);
    const game::GameState& s = run.gs();
    EXPECT_EQ(s.goNorm, m.norm);
    EXPECT_EQ(s.goSuper, m.super);
    EXPECT_EQ(s.goAir, m.air);
    EXPECT_EQ(s.pressX, m.x);
    EXPECT_EQ(s.pressJump, m.jump);
    EXPECT_EQ(fig.pose(), m.pose);
    // A new pose keeps the frame counter, wrapped to the new animation's length. The hold after
    // the first swing goes from 28 to 28.5 and shows as 4.5, which is 24 less; the charge goes
    // from 20 to 21 and shows as 5, which is 16 less.
    if (!std::isnan(m.animFrame)) {
      EXPECT_NEAR(fig.frame, m.animFrame, 1e-6);
    }
    // Gravity takes 0.5 per frame from the speed: the swipe's rise goes from 13 at frame 497 to 0
    // at 523 and -13.5 at 550. The jump goes from 12 at 677 to 0 at 701, then hangs at 0 until the
    // dive sets -8.
    EXPECT_NEAR(fig.vspeed, m.vspeed, 1e-6);
    // Height changes by the frame's speed: 14 at frame 497, then 14 + 12.5 = 26.5. The dive falls
    // from 143 at 723 by 18 * 8 = 144 to -1 at 741. The figure may pass the floor line for a frame
    // before the landing puts it back at exactly 0.
    EXPECT_NEAR(floor - fig.y, m.height, 1e-6);
    EXPECT_NEAR(fig.animSpeed, m.animSpeed, 1e-6);
    // The picture shows what the flags say, in the same frame.
    const std::string caption = m.air == 1     ? "Super Air Attack"
                                : m.super == 1 ? "Super Attack"
                                : m.norm == 1  ? "Normal Attack"
                                               : "";
    // With no flag set the expected caption is empty, so this also checks that the previous
    // caption has gone.
    EXPECT_EQ(drawnCaption(run.renderer), caption);
    EXPECT_EQ(drawn(run.renderer, "spr_XbtnDark"), m.x == 1);
    EXPECT_EQ(drawn(run.renderer, "spr_Xbtn"), m.x == 0);
    EXPECT_EQ(drawn(run.renderer, "spr_AbtnDark"), m.jump == 1);
    // The demonstration presses just attack and jump, so the arrows have to stay light in every
    // row.
    EXPECT_TRUE(drawn(run.renderer, "spr_leftBtn") && drawn(run.renderer, "spr_rightBtn"));
    EXPECT_FALSE(drawn(run.renderer, "spr_leftBtnDark") || drawn(run.renderer, "spr_rightBtnDark"));
  }
}

// The white veil covers the screen for 60 frames and clears in the next 10.
TEST(TutorialCycle, TheVeilLiftsInTenFramesAfterSixtyWhite) {
  struct Step {
    int frame;
    double whiteAlpha;
  };
  TutorialRun run;
  const int made = run.toTutorial();
  ASSERT_GE(made, 0);
  // The value drops by 0.1 per frame from frame 60: 1 - 5 * 0.1 = 0.5 at 64 and 0 at 69. It runs
  // on below 0 to -5 at 119, one frame before the first caption, and stays there.
  for (const Step& st : {Step{0, 1}, Step{59, 1}, Step{60, 0.9}, Step{64, 0.5}, Step{69, 0},
                         Step{118, -4.9}, Step{119, -5}, Step{400, -5}}) {
    run.runTo(made, st.frame);
    EXPECT_NEAR(field(run.first("tutorial"), "whiteAlpha"), st.whiteAlpha, 1e-6) << st.frame;
  }
}

// The figure sounds as the Spartan does in a run: each swing, the swipe, the jump, the landing.
TEST(TutorialCycle, TheMovesSoundAsInARun) {
  TutorialRun run;
  const int made = run.toTutorial();
  ASSERT_GE(made, 0);
  // The log also holds the sounds of the menu walk. Entries before this frame are dropped, which
  // also keeps the unsigned subtraction below from wrapping round.
  const std::uint64_t start = run.world().frame();
  // Stops one frame before the second cycle's swing at 850, which would add another snd_swipe.
  run.runTo(made, 849);
  std::vector<std::pair<std::uint64_t, std::string>> heard;
  for (const auto& c : run.world().sound().log()) {
    if (c.op == "play" && c.frame >= start) heard.emplace_back(c.frame - start, c.name);
  }
  const std::vector<std::pair<std::uint64_t, std::string>> want{
      {181, "snd_swipe"}, {224, "snd_swipe"}, {402, "snd_swipe"},       {482, "snd_swipeSuperDown"},
      {677, "snd_jump"},  {703, "snd_swipe"}, {742, "snd_swipeSuperUp"}};
  EXPECT_EQ(heard, want);
}

// Large centred black captions on the ground strip, the "Controls" box at the top, and the
// run's own buttons at the run's size on the floor line.
TEST(TutorialCycle, CaptionsBoxAndButtonsStandWhereTheyShould) {
  TutorialRun run;
  const int made = run.toTutorial();
  ASSERT_GE(made, 0);
  // Frame 120 is the first with a caption, and no button is lit yet, so the light sprites are
  // expected below. The test doesn't step again while it holds pointers into this frame's
  // recording.
  run.runTo(made, 120);
  const platform::RecordingRenderer& r = run.renderer;
  const platform::DrawCall* caption = r.findText("Normal Attack");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->align, platform::HAlign::center);
  EXPECT_DOUBLE_EQ(caption->x, 300);
  EXPECT_DOUBLE_EQ(caption->y, 0.85 * 337.5);
  EXPECT_GE(art::fontFace(caption->font).size * caption->yscale, 14);
  EXPECT_EQ(caption->color, (platform::Color{0, 0, 0}));
  const platform::DrawCall* title = r.findText("Controls");
  ASSERT_NE(title, nullptr);
  EXPECT_DOUBLE_EQ(title->x, 300);
  EXPECT_DOUBLE_EQ(title->y, 15);
  EXPECT_EQ(title->color, (platform::Color{255, 255, 255}));
  const auto boxes = r.callsOf(platform::DrawKind::roundRect);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(std::vector<double>({boxes[0].x, boxes[0].y, boxes[0].x2, boxes[0].y2}),
            std::vector<double>({225, 12, 376, 40}));
  EXPECT_DOUBLE_EQ(boxes[0].alpha, 0.7);
  const art::SpriteCatalog& cat = art::SpriteCatalog::instance();
  std::vector<std::pair<double, std::string>> buttons;
  for (const auto& c : r.callsOf(platform::DrawKind::sprite)) {
    const std::string& name = cat.info(c.sprite).name;
    // find is case sensitive and the sprite names use both spellings, as in spr_leftBtn and
    // spr_Xbtn.
    if (name.find("Btn") == std::string::npos && name.find("btn") == std::string::npos) continue;
    EXPECT_DOUBLE_EQ(c.y, 0.8 * 337.5) << name;
    EXPECT_EQ(c.xscale, 1) << name;
    buttons.emplace_back(c.x, name);
  }
  // Compares positions, names and drawing order at once, so an extra or a dark button fails too.
  // The places mirror each other about the centre at 300: 60 with 540, 180 with 420.
  EXPECT_EQ(buttons,
            (std::vector<std::pair<double, std::string>>{
                {60, "spr_leftBtn"}, {180, "spr_rightBtn"}, {420, "spr_Xbtn"}, {540, "spr_Abtn"}}));
}

// The member pointer picks one pose out of a PoseSet, so a single test body serves all the
// animations.
struct FrameNeed {
  std::string pose;
  art::SpriteId game::PoseSet::*sprite;
  int atLeast;
};

class SpartanZeroFrames : public testing::TestWithParam<FrameNeed> {};

// Each wait of the cycle compares an animation frame: the swings wait for 28, the charge for
// 20, the swipe for 15, the landing for 24. An animation that wraps before that frame would
// stop the loop for good.
TEST_P(SpartanZeroFrames, ReachesTheFrameTheDemonstrationWaitsFor) {
  const FrameNeed& n = GetParam();
  const game::PoseSet poses = game::rosterPoses(0);
  const art::SpriteId id = poses.*n.sprite;
  // Has to stop here if the pose has no sprite, because the next line looks the id up in the
  // catalog.
  ASSERT_NE(id, art::kNoSprite);
  EXPECT_GE(art::SpriteCatalog::instance().info(id).frames, n.atLeast);
}

// Frames count from 0, so waiting for frame 28 takes at least 29 of them, and likewise 25 for 24
// and 16 for 15. The charge's wait for 20 runs during attTop, whose 29 already cover it.
INSTANTIATE_TEST_SUITE_P(Poses, SpartanZeroFrames,
                         testing::Values(FrameNeed{"attTop", &game::PoseSet::attTop, 29},
                                         FrameNeed{"attBottom", &game::PoseSet::attBottom, 29},
                                         FrameNeed{"superAir", &game::PoseSet::superAir, 25},
                                         FrameNeed{"superSwipe", &game::PoseSet::superSwipe, 16}),
                         nameFrom(&FrameNeed::pose));

}  // namespace
}  // namespace hop::test
