#pragma once
// The menu scene walked to the first play's tutorial (or to the options' controls
// demonstration), with the frame the demonstration was made in, and the places of its buttons
// on a 1920 x 1080 display.
#include <string_view>

#include "game/frontend/menu_run.hpp"

namespace hop::test {

namespace spot {
inline constexpr Spot startTut{600 - 75, 35};
inline constexpr Spot controls{600 - 125, 30};
}  // namespace spot

class TutorialRun : public MenuRun {
 public:
  // From the shop: taps begin and runs until the tutorial is there; returns its frame.
  int beginToTutorial() {
    tap(spot::begin);
    return runUntilMade("tutorial");
  }
  // A fresh menu scene through the selects and the shop to the tutorial.
  int toTutorial() {
    runThrough(0);
    toShop();
    return beginToTutorial();
  }
  // From the title through options to the controls demonstration; returns its frame.
  int toControlsDemo() {
    runThrough(21);
    tap(spot::titleOptions);
    if (!runUntil("controls", 30)) return -1;
    for (int i = 0; i < 60 && field(first("controls"), "goBtn") != 1; ++i) step();
    tap(spot::controls);
    return has("tutorial2") ? lastFrame() : -1;
  }
  // Runs until an entity of `kind` is there; returns the frame it was made in (or -1).
  int runUntilMade(std::string_view kind, int limit = 200) {
    return runUntil(kind, limit) ? lastFrame() : -1;
  }
  // Runs to frame `frameFromMade` of a demonstration made in frame `made`.
  void runTo(int made, int frameFromMade) { runThrough(made + frameFromMade); }
  engine::Entity& figure(std::string_view kind = "playerTut") { return first(kind); }
};

}  // namespace hop::test
