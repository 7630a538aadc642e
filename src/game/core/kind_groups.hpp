#pragma once
// The groups a kind belongs to. The contact table and every "all kinds that ..." list are
// written in groups; contacts still happen between exact kinds. A kind states its groups as
// `static constexpr Groups kGroups` beside its `kKind`.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace hop::game {

enum class Group : std::uint8_t {
  hero,           // the Spartan
  enemy,          // fights on a fighter (enemy or boss template): lands, reacts to the hero,
                  // crowds its own kind, shows a health bar; the spawn director brings it
  healer,         // the harmless soldier sent at low health; turned-back arrows pass it
  boss,           // a map's boss
  flyer,          // an enemy in the air: it lands on no ground
  parrier,        // parries once its hit count runs out; the count refills after the last strike
  arrowTarget,    // hurt by turned-back arrows
  crowdsHeavies,  // heavies nudge it aside: the heavy itself, the rock monster, the minotaur
  hostileShot,    // a projectile that strikes the hero
  turnable,       // a shot the hero can turn back; turned back, it strikes arrow targets
  fire,           // a shot that bursts on every ground, the grass too
  burst,          // the flash a projectile leaves where it strikes
  ground,         // a surface to stand on
  grass,          // a ground most enemies pass through
  highPlatform,   // a ground jumped through from below; pickups fall through it
  pickup,         // lies on the grounds until the hero picks it up
  scenery,        // parallax layers and map ends; they go on moving after the death
  effect,         // sparks and health bars: drawn, never touched
  control,        // the run's own bookkeeping: run controller, spawn director, clock, camera
  ui,             // screens and their widgets: pause menu, results, rank panel
};
inline constexpr int kGroupCount = 20;

constexpr std::string_view groupName(Group g) {
  constexpr std::string_view kNames[kGroupCount] = {
      "hero",          "enemy",       "healer",   "boss",   "flyer",   "parrier", "arrowTarget",
      "crowdsHeavies", "hostileShot", "turnable", "fire",   "burst",   "ground",  "grass",
      "highPlatform",  "pickup",      "scenery",  "effect", "control", "ui"};
  return kNames[static_cast<int>(g)];
}

// A set of groups.
class Groups {
 public:
  constexpr Groups() = default;
  constexpr Groups(Group g) : bits_(bit(g)) {}  // NOLINT: one group reads as its set
  constexpr Groups(std::initializer_list<Group> gs) {
    for (Group g : gs) bits_ |= bit(g);
  }
  constexpr bool has(Group g) const { return (bits_ & bit(g)) != 0; }
  constexpr bool any(Groups o) const { return (bits_ & o.bits_) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr bool operator==(const Groups&) const = default;

 private:
  static constexpr std::uint32_t bit(Group g) { return 1u << static_cast<unsigned>(g); }
  std::uint32_t bits_ = 0;
};

}  // namespace hop::game
