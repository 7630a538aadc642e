#pragma once
// The scripted player: it reads the world only to decide its input and gives the same input
// events a person's keys and touches give, so a run it plays records and replays like any
// other. In a run it walks to the nearest enemy, faces it and swings, jumps when a shot comes
// close, picks up what lies near when no enemy is, and now and then holds the swing into a
// super attack; on the results screen it restarts or quits (every other run), and in the menu
// it starts, takes the chosen Spartan, picks the map after the one it took last and begins. It can
// be told to give a run up after a while, through the pause menu.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/random.hpp"
#include "engine/world.hpp"
#include "platform/input.hpp"

namespace hop::app {

class Bot {
 public:
  // After `giveUpAfter` frames of a run (0: never) it quits it through the pause menu.
  explicit Bot(std::uint64_t seed = 1, std::uint64_t giveUpAfter = 0)
      : whims_(seed), giveUpAfter_(giveUpAfter) {}

  // The events for the coming frame, from the world as the last frame left it.
  std::vector<platform::InputEvent> decide(const engine::World& world);
  // The runs it has ended on the results screen.
  std::uint64_t runsEnded() const { return runsEnded_; }

 private:
  using Out = std::vector<platform::InputEvent>;
  void fight(const engine::World& world, const engine::Entity& hero, Out& out);
  void useMenus(const engine::World& world, Out& out);
  void hold(platform::Key key, bool down, Out& out);
  void releaseKeys(Out& out);
  void tap(double x, double y, Out& out);

  engine::Random whims_;  // its own stream: the bot's choices never move the game's
  std::array<bool, platform::kKeyCount> held_{};
  std::uint64_t giveUpAfter_;
  std::uint64_t tick_ = 0, lastTap_ = 0, runsEnded_ = 0, runFrames_ = 0;
  bool touchDown_ = false, ended_ = false;
  double touchX_ = 0, touchY_ = 0;
  int superLeft_ = 0, jumpLeft_ = 0, arrowSeen_ = 0, arrowTaps_ = 0, mapVisits_ = 0;
};

}  // namespace hop::app
