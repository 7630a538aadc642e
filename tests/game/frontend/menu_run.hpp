#pragma once
// The real start-up or menu scene in a headless runtime with a save folder of its own, and
// the places of the title's buttons on a 1920 x 1080 display.
#include <string>

#include "game/frontend/menu_controller.hpp"
#include "game/ui/ui_run.hpp"

namespace hop::test {

namespace spot {
inline constexpr Spot start{kCx, kCy + 110};
inline constexpr Spot leaderboards{kCx, kCy + 60};
inline constexpr Spot titleOptions{kCx, kCy + 10};
inline constexpr Spot sky{kCx, 20};
inline constexpr Spot leftArrow{kCx - 110, kCy};
inline constexpr Spot rightArrow{kCx + 110, kCy};
inline constexpr Spot leftArrowMap{kCx - 150, kCy};
inline constexpr Spot rightArrowMap{kCx + 150, kCy};
inline constexpr Spot select{kCx, kCy + 135};
inline constexpr Spot back{70, 25};
inline constexpr Spot buy250{kCx + 35, kCy - 42};
inline constexpr Spot buy200{kCx + 35, kCy + 20};
inline constexpr Spot buy150{kCx + 35, kCy + 80};
inline constexpr Spot begin = select;
}  // namespace spot

class MenuRun : public UiRun {
 public:
  explicit MenuRun(const std::string& scene = "menu", double displayW = 1920,
                   double displayH = 1080)
      : UiRun(0, displayW, displayH) {
    runtime.start(scene);
  }
  game::MenuInit& menu() { return *game::ui::findAny<game::MenuInit>(world()); }
  // Taps `s` and runs until the screen it leads to takes presses (26 frames after the release).
  void tapAndWait(Spot s) {
    tap(s);
    runThrough(lastFrame() + 26);
  }
  // From a fresh menu scene to the first frame character select or map select takes presses.
  void toCharacterSelect() {
    runThrough(21);
    tapAndWait(spot::start);
  }
  void toMapSelect() {
    toCharacterSelect();
    tapAndWait(spot::select);
  }
  void toShop() {
    toMapSelect();
    tapAndWait(spot::select);
  }
  int count(std::string_view kind) {
    int n = 0;
    for (engine::Entity* e : ofKind(kind)) n += e->removed() ? 0 : 1;
    return n;
  }
};

}  // namespace hop::test
