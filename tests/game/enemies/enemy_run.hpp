#pragma once
// Enemies in a real map scene with the real Spartan: the spawn director is kept quiet so only
// the enemies a test places are there, and a puppet can hold the Spartan in any pose.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/tolerance.hpp"
#include "game/core/spawn_director.hpp"
#include "game/enemies/healer_soldier.hpp"
#include "game/enemies/sword_soldier.hpp"
#include "game/player/player_run.hpp"

namespace hop::test {

using game::EnemyTimer;
using game::HealerSoldier;
using game::SwordSoldier;

// Holds the Spartan in a pose each frame, after his own update and before the contacts: the
// pose, its frame and speed, his facing and his place.
class PosePuppet final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "testPosePuppet";
  struct Hold {
    art::SpriteId pose = art::kNoSprite;
    double frame = 0;
    double animSpeed = 1;
    bool facingLeft = false;
    double x = 0, y = 0;
  };
  std::optional<Hold> hold;
  void update() override {
    game::Spartan* p = game::spartan(world());
    if (!hold || p == nullptr) return;
    p->setSprite(hold->pose);
    p->frame = hold->frame;
    p->animSpeed = hold->animSpeed;
    p->facingLeft = hold->facingLeft;
    p->x = hold->x;
    p->y = hold->y;
    p->vspeed = 0;
  }
};

class EnemyRun {
 public:
  explicit EnemyRun(int map = 0) : r(map) {
    r.settle();
    quietDirector();
    puppet = &r.world().create<PosePuppet>(0, 0);
  }

  // Only the enemies a test places.
  void quietDirector() {
    if (game::SpawnDirector* d = game::spawnDirector(r.world())) {
      d->disarm(game::SpawnDirector::Timer::swordTimer);
      d->disarm(game::SpawnDirector::Timer::waveTimer);
    }
  }

  // The top of the floor under the Spartan's start.
  double floorTop() { return r.piece("ground").y; }
  double standY() { return floorTop() + 1; }
  game::Spartan& p() { return r.p(); }
  game::GameState& gs() { return r.gs(); }
  engine::World& world() { return r.world(); }

  // An enemy standing on the floor `dx` from the Spartan (or `up` above the floor).
  template <class K>
  K& place(double dx, double up = 0) {
    return world().create<K>(p().x + dx, standY() - up);
  }
  SwordSoldier& sword(double dx, double up = 0) { return place<SwordSoldier>(dx, up); }

  // Holds him on the floor at his place in a pose.
  void hold(art::SpriteId pose, double frame, double animSpeed = 1, bool facingLeft = false,
            double up = 0) {
    puppet->hold = PosePuppet::Hold{pose, frame, animSpeed, facingLeft, p().x, standY() - up};
  }
  void letGo() { puppet->hold.reset(); }

  int step(std::vector<platform::InputEvent> events = {}) { return r.step(std::move(events)); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  void press(Key k) { step({keyDown(k)}); }
  void release(Key k) { step({keyUp(k)}); }
  int frame() const { return r.frame(); }

  int count(std::string_view kind) { return static_cast<int>(r.run.ofKind(kind).size()); }
  // Sparks shown on enemies (not those takeHit shows on him).
  int enemySparks() {
    return count("beamHitUp") + count("beamHitUpL") + count("beamHitDown") + count("beamHitDownL");
  }
  int plays(std::string_view sound) const { return r.run.plays(sound); }

  PlayerRun r;
  PosePuppet* puppet = nullptr;
};

inline double fieldOf(const engine::Entity& e, std::string_view name) {
  return field(e, name);
}

}  // namespace hop::test
