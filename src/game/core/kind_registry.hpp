#pragma once
// The kind registry: every kind the game has built, by its registered name and groups, and the
// kinds named by the rules but not built yet ("planned"). What a group promises is checked when
// a kind is registered: a spawnable kind is made from its position alone, an enemy has a
// health its bar shows, an arrow target a health a turned-back arrow takes down, a parrier a
// hit count that refills. The registry's lines are in
// kind_list.cpp.
#include <array>
#include <concepts>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"
#include "game/effects/effects.hpp"

namespace hop::game {

// What the registry knows of a kind: its name, its groups and what its groups let others do
// with one of its entities. The accessors are empty where the groups do not ask for them.
struct KindEntry {
  std::string_view name;
  Groups groups;
  // Creates one at (x, y) as the spawn director brings it (enemies), or --spawn lays it
  // (pickups).
  void (*spawn)(engine::World& world, double x, double y) = nullptr;
  // The health its health bar shows (enemies).
  double (*health)(const engine::Entity& e) = nullptr;
  // Takes damage at once (arrow targets: a turned-back arrow).
  void (*loseHealth)(engine::Entity& e, double amount) = nullptr;
  // How that blow shows on it now (arrow targets; drawing only).
  StrikeLook (*strikeLook)(const engine::Entity& e) = nullptr;
  // Sets the normal swings it takes before it parries (parriers).
  void (*setHitCount)(engine::Entity& e, double count) = nullptr;
  // Every sprite one of its entities can show, by name (from the kind's kSprites), so a
  // scene that may bring it lists them at its start.
  std::span<const std::string_view> sprites = {};
};

// A kind the rules name (a map's boss, a spawn director kind) that is not built yet.
struct PlannedKind {
  std::string_view name;
  Groups groups;
};

inline constexpr std::array<PlannedKind, 0> kPlannedKinds{};

// The groups of a planned kind; a name that is not planned does not compile where it is
// needed as a constant.
constexpr Groups plannedGroups(std::string_view name) {
  for (const PlannedKind& p : kPlannedKinds) {
    if (p.name == name) return p.groups;
  }
  throw std::invalid_argument("not a planned kind");
}

template <class T>
concept HasGroups = engine::HasKind<T> && requires {
  { T::kGroups } -> std::convertible_to<Groups>;
};

template <class T>
concept ListsSprites = requires {
  {std::span<const std::string_view>(T::kSprites)};
};

template <class T>
concept ShowsHealth = requires(const T& t) {
  { t.myHealth() } -> std::convertible_to<double>;
};

template <class T>
concept LosesHealth = requires(T& t, double amount) {
  t.loseHealth(amount);
  { std::as_const(t).strikeLook() } -> std::same_as<StrikeLook>;
};

template <class T>
concept RefillsHitCount = requires(T& t, double count) {
  t.setHitCount(count);
};

// The registry's record of kind T, with what its groups ask of it checked here.
template <HasGroups T>
constexpr KindEntry kindEntry() {
  constexpr Groups groups = T::kGroups;
  KindEntry s{T::kKind, groups};
  if constexpr (ListsSprites<T>) s.sprites = T::kSprites;
  if constexpr (groups.has(Group::enemy)) {
    static_assert(std::is_default_constructible_v<T>,
                  "the spawn director makes an enemy from its position alone");
    static_assert(ShowsHealth<T>, "an enemy's health bar shows myHealth()");
    s.spawn = [](engine::World& world, double x, double y) { world.create<T>(x, y); };
    s.health = [](const engine::Entity& e) { return static_cast<const T&>(e).myHealth(); };
  }
  if constexpr (groups.has(Group::pickup) && std::is_default_constructible_v<T>) {
    // Only the headless runner's --spawn lays pickups (a stress replay's thousand coins);
    // the spawn director never asks for them.
    s.spawn = [](engine::World& world, double x, double y) { world.create<T>(x, y); };
  }
  if constexpr (groups.has(Group::arrowTarget)) {
    static_assert(
        LosesHealth<T>,
        "a turned-back arrow hurts an arrow target by loseHealth() and shows it by strikeLook()");
    s.loseHealth = [](engine::Entity& e, double amount) { static_cast<T&>(e).loseHealth(amount); };
    s.strikeLook = [](const engine::Entity& e) { return static_cast<const T&>(e).strikeLook(); };
  }
  if constexpr (groups.has(Group::parrier)) {
    static_assert(RefillsHitCount<T>, "a parrier's hit count is refilled by setHitCount()");
    s.setHitCount = [](engine::Entity& e, double count) { static_cast<T&>(e).setHitCount(count); };
  }
  return s;
}

class KindRegistry {
 public:
  // A planned name that is also built counts as built.
  KindRegistry(std::vector<KindEntry> built, std::span<const PlannedKind> planned);

  // Built kinds in registry order.
  const std::vector<KindEntry>& built() const { return built_; }
  const std::vector<PlannedKind>& planned() const { return planned_; }
  // The built kind, or nullptr.
  const KindEntry* find(engine::KindId kind) const;
  const KindEntry* find(std::string_view name) const;
  // Built or planned.
  bool known(std::string_view name) const;

  // The entry of the entity's kind, when its kind is built and the entity is of it.
  const KindEntry* entryOf(const engine::Entity& e) const { return find(e.kind()); }

  // A copy with `entry` built in place of the planned or built kind of its name.
  KindRegistry with(const KindEntry& entry) const;

 private:
  void index();

  std::vector<KindEntry> built_;
  std::vector<PlannedKind> planned_;
  std::vector<int> byId_;  // built_ index per interned kind, or -1
};

// The game's registry: every kind built so far and the planned ones.
const KindRegistry& gameKinds();

}  // namespace hop::game
