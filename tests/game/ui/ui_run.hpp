#pragma once
// A map run with the places of the in-run screens' controls on a 1920 x 1080 display (a
// virtual screen of 600 x 337.5, centre (300, 168.75)), and the steps that reach each page.
#include <string_view>

#include "game/core/map_run.hpp"
#include "game/ui/pause_button.hpp"
#include "game/ui/results.hpp"

namespace hop::test {

struct Spot {
  double x, y;
};

namespace spot {
inline constexpr double kCx = 300, kCy = 168.75;
inline constexpr Spot icon{36, 80};
inline constexpr Spot resume{kCx, kCy + 50};
inline constexpr Spot options{kCx, kCy};
inline constexpr Spot quit{kCx, kCy - 50};
inline constexpr Spot yes{kCx - 70, kCy + 50};
inline constexpr Spot no{kCx + 70, kCy + 50};
inline constexpr Spot optionsBack{70, 120};
inline constexpr Spot music{kCx, kCy + 80};
inline constexpr Spot leaderboard{kCx - 170, kCy};
inline constexpr Spot resultsQuit{kCx + 170, kCy};
inline constexpr Spot resultsOptions{kCx - 170, kCy + 70};
inline constexpr Spot restart{kCx + 170, kCy + 70};
inline constexpr Spot resultsBack{70, 25};
inline constexpr Spot nowhere{590, 5};
}  // namespace spot

class UiRun : public MapRun {
 public:
  explicit UiRun(int map = 0, double displayW = 1920, double displayH = 1080)
      : MapRun(map, displayW, displayH) {}

  void press(Spot s) { MapRun::press(s.x, s.y); }
  void tap(Spot s) { MapRun::tap(s.x, s.y); }
  void release(Spot s) { MapRun::release(s.x, s.y); }

  game::ui::PauseButton& pauseBtn() { return *game::ui::pauseButton(world()); }
  bool has(std::string_view kind) {
    for (engine::Entity* e : ofKind(kind)) {
      if (!e->removed()) return true;
    }
    return false;
  }
  // Runs frames until the kind is there (or `limit` frames have run); returns whether it is.
  bool runUntil(std::string_view kind, int limit = 100000) {
    for (int i = 0; i < limit && !has(kind); ++i) step();
    return has(kind);
  }
  game::ui::Results* results() { return game::ui::findAny<game::ui::Results>(world()); }
};

}  // namespace hop::test
