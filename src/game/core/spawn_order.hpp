#pragma once
// `spawnOrder`: one enemy asked for from outside the rules (the headless runner's --spawn).
// Placed between two frames, it brings its enemy in the next frame's timer phase, after the
// spawn director's timers, so the enemy arrives exactly as one the director brings: at the top
// of the scene, counted, with its health bar. It then goes.
#include <string>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class SpawnOrder final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "spawnOrder";
  static constexpr Groups kGroups{Group::control};
  enum class Timer { spawnNow };

  SpawnOrder() : SpawnOrder("", 0) {}
  // `dx` from the Spartan's x at the moment it spawns.
  SpawnOrder(std::string kind, double dx);

  void onCreate() override;
  void onTimer(int timer) override;

 private:
  std::string kind_;
  double dx_ = 0;
};

// Whether `kind` is a built kind the spawn director can bring.
bool spawnableKind(std::string_view kind);

// Orders one `kind` for the next frame, `dx` from the Spartan; false (and nothing ordered)
// when the scene has no Spartan or is about to change.
bool orderSpawn(engine::World& world, std::string_view kind, double dx);

}  // namespace hop::game
