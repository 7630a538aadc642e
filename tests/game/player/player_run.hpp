#pragma once
// A real map scene with the Spartan, stepped frame by frame with key and finger events, its
// saved files in a temporary folder of its own.
#include <string_view>
#include <vector>

#include "engine/entity.hpp"
#include "engine/harness.hpp"
#include "game/core/map_run.hpp"
#include "game/player/spartan.hpp"

namespace hop::test {

using platform::InputEvent;
using platform::Key;

class PlayerRun {
 public:
  explicit PlayerRun(int map = 0) : run(map) {}
  // The same with the rules' random stream seeded as given.
  PlayerRun(int map, std::uint64_t seed) : run(map, 1920, 1080, seed) {}

  // Runs one frame with these events; returns the scene frame it was.
  int step(std::vector<InputEvent> events = {}) {
    platform::InputFrame in;
    in.events = std::move(events);
    run.runtime.step(in, run.renderer);
    return ++last_;
  }
  // Runs every frame up to and including scene frame `f`.
  void until(int f) {
    while (last_ < f) step();
  }
  void press(Key k) { step({keyDown(k)}); }
  void release(Key k) { step({keyUp(k)}); }
  // The scene is built and he stands on the floor, past the first landing.
  void settle() { until(5); }
  int frame() const { return last_; }

  game::Spartan& p() { return *spartanOf(); }
  double f(std::string_view name) { return field(p(), name); }
  game::GameState& gs() { return run.gs(); }
  engine::World& world() { return run.world(); }

  // Puts him standing at (x, y): on the ground from the next frame on if y rests on a piece.
  void placeAt(double x, double y) {
    p().x = x;
    p().y = y;
  }
  // The piece of `kind` he would stand on, first by creation.
  engine::Entity& piece(std::string_view kind) { return run.first(kind); }

  MapRun run;

 private:
  game::Spartan* spartanOf() {
    for (const auto& e : run.world().entities()) {
      if (e->kindName() == game::Spartan::kKind) return static_cast<game::Spartan*>(e.get());
    }
    return nullptr;
  }
  int last_ = -1;
};

// A stand-in enemy: strikes the Spartan in its update, after his own update and before the frame is
// drawn.
class Striker final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "testStriker";
  std::vector<game::HitParams> pending;
  void update() override {
    if (game::Spartan* p = game::spartan(world())) {
      for (const game::HitParams& h : pending) p->takeHit(h);
    }
    pending.clear();
  }
};

inline bool poseIs(PlayerRun& r, std::string_view pose) {
  return r.p().pose() == pose;
}

}  // namespace hop::test
