// The menu button protocol on a stand-in screen: the press and release, the press distance,
// and the timeline from the release of a button that leads on to the next screen's buttons.
#include "game/ui/menu_button.hpp"

#include <gtest/gtest.h>

#include <array>

#include "game/frontend/menu_controller.hpp"
#include "game/game.hpp"
#include "game/ui/ui_run.hpp"

namespace hop::test {
namespace {

class Next;

// A button at the centre that leads to a new screen of one such button.
class Leading final : public game::ui::MenuButton {
 public:
  static constexpr std::string_view kKind = "testLeading";
  Leading() : MenuButton("menu", {"spr_startBtn", "spr_startBtnDark", 5}) {}
  int acted = 0;

 protected:
  void place() override { placeFromCentre(0, 0); }
  void act() override {
    ++acted;
    leave();
  }
  void followUp() override;
};

// Stands for the menu controller: its opener makes the next screen one frame after it is armed.
class Opener final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "testOpener";
  enum class Timer { open };
  Opener() {
    static constexpr std::array<std::string_view, 1> kNames{"open"};
    declareTimers(kNames);
  }
  void onTimer(int) override { world().create<Leading>(0, 0); }
};

void Leading::followUp() {
  for (Opener& o : world().each<Opener>()) o.arm(Opener::Timer::open, 1);
}

class MenuButtons : public testing::Test {
 protected:
  void SetUp() override {
    run.runThrough(0);
    run.world().changeScene("menu");
    run.step();
    // Only the stand-in screen: the menu's own controller would open the title over it.
    game::ui::removeAll<game::MenuInit>(run.world());
    game::state(run.world()).screens.open("menu");
    run.world().create<Opener>(0, 0);
    first = &run.world().create<Leading>(0, 0);
  }
  UiRun run;
  Leading* first = nullptr;
};

TEST_F(MenuButtons, PressDisablesAndShowsDarkAndTheReleaseActsAnywhere) {
  run.steps(20);
  ASSERT_TRUE(first->enabled());
  run.press(Spot{spot::kCx + 75 + 5, spot::kCy});  // within the press distance of its box
  EXPECT_FALSE(first->enabled());
  EXPECT_EQ(first->fields().goR, 1);
  EXPECT_EQ(first->sprite, art::SpriteCatalog::instance().find("spr_startBtnDark"));
  EXPECT_EQ(run.plays("snd_buttonPressPause"), 1);
  EXPECT_EQ(first->acted, 0);
  run.release(spot::nowhere);
  EXPECT_EQ(first->acted, 1);
  EXPECT_EQ(first->sprite, art::SpriteCatalog::instance().find("spr_startBtn"));
}

TEST_F(MenuButtons, APressBeyondThePressDistanceDoesNothing) {
  run.steps(20);
  run.tap(Spot{spot::kCx + 75 + 6, spot::kCy});
  EXPECT_TRUE(first->enabled());
  EXPECT_EQ(first->acted, 0);
}

// Counting the release frame as 0: faded out by 5, the opener armed in 6, the new screen made
// in 7, fading in from 22 to 26 and pressable in 27.
TEST_F(MenuButtons, FollowsTheTimelineToTheNextScreen) {
  run.steps(20);
  run.press(spot::options);
  run.release(spot::options);
  const int r = run.lastFrame();
  auto* o = game::ui::findAny<Opener>(run.world());
  run.runThrough(r + 4);
  EXPECT_GT(first->alpha, 0);
  run.runThrough(r + 5);
  EXPECT_EQ(first->alpha, 0);
  EXPECT_FALSE(o->armed(Opener::Timer::open));
  run.runThrough(r + 6);
  EXPECT_TRUE(o->armed(Opener::Timer::open));
  EXPECT_EQ(run.ofKind("testLeading").size(), 0u);
  run.runThrough(r + 7);
  ASSERT_EQ(run.ofKind("testLeading").size(), 1u);
  auto* next = static_cast<Leading*>(run.ofKind("testLeading")[0]);
  run.runThrough(r + 21);
  EXPECT_EQ(next->alpha, 0);
  run.runThrough(r + 22);
  EXPECT_NEAR(next->alpha, 0.2, 1e-9);
  run.runThrough(r + 26);
  EXPECT_EQ(next->alpha, 1);
  EXPECT_FALSE(next->enabled());
  run.press(spot::options);  // frame r + 27
  EXPECT_EQ(run.lastFrame(), r + 27);
  EXPECT_EQ(next->fields().goR, 1);
}

}  // namespace
}  // namespace hop::test
