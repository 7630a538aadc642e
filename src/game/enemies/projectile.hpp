#pragma once
// The base of every projectile (wizard blasts, and later arrows, fireballs, rocks and shock
// waves): the handle of the entity that made it, whose side it is on now, the strike it
// carries to the Spartan, and its removal once it is below the scene or past its life.
#include <cstdint>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/player/take_hit.hpp"

namespace hop::game {

class Spartan;

// Hostile shots strike the Spartan; one he turns back strikes enemies instead.
enum class ShotSide : std::uint8_t { hostile, turnedBack };

class Projectile : public engine::Entity {
 public:
  // The entity that made it: a handle checked on use, so a dead maker is simply gone.
  engine::EntityId maker() const { return maker_; }
  template <class T>
  T* makerAs() const {
    return world().get<T>(maker_);
  }
  ShotSide side() const { return side_; }
  void turnBack() { side_ = ShotSide::turnedBack; }
  const HitParams& hit() const { return hit_; }
  int age() const { return age_; }

  void update() override;

 protected:
  // `life` in frames; 0 lives until something else removes it.
  Projectile(engine::EntityId maker, const HitParams& hit, int life);

  // Strikes him with its HitParams, pushed to `side` with the spark on that side of him.
  void strikeSpartan(Spartan& p, Side push) const;

 private:
  bool belowTheScene() const;

  engine::EntityId maker_;
  HitParams hit_;
  int life_;
  int age_ = 0;
  ShotSide side_ = ShotSide::hostile;
};

}  // namespace hop::game
