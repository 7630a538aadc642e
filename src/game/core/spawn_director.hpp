#pragma once
// `spawnEnemies`, the spawn director: created by the run controller at run start. It plays six
// waves that set, per enemy kind, a cap on how many may live at once and two delays; one timer
// per kind then drops enemies in from beside the view while fewer than the cap live. When the
// waves run out it brings the map's boss; from then on the bosses write its caps and delays and
// arm its timers. It also reopens the Spartan's second low-health healer call.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"
#include "game/core/spawn_waves.hpp"
#include "game/core/spawners.hpp"

namespace hop::game {

// The director's named fields, in the dump's order.
struct DirectorFields {
  int map = 0;
  std::array<KindSettings, kSpawnKindCount> kinds{};  // in SpawnKind order
  std::array<double, kWaveCount> waveLengths{};       // 0 once the wave has run
  double goHeavy = 1;
  double stopHeavy = 0;
  double stopFlyer = 0;

  DirectorFields();
  template <class F>
  void visit(F&& f) const;
};

class SpawnDirector final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "spawnEnemies";
  static constexpr Groups kGroups{Group::control};
  // The kind timers come first, in SpawnKind order.
  enum class Timer {
    swordTimer,
    arrowTimer,
    wizardTimer,
    heavyTimer,
    flyerTimer,
    waveTimer,
    escalateHeavyFlyer,
    escalateWizard,
    escalateSwordArrow,
    nextBossTimer,
    healerTimer
  };
  static constexpr int kWaveCount = game::kWaveCount;

  SpawnDirector(int map, const KindRegistry& kinds = gameKinds());

  // --- what the bosses write: caps and delays, and the kinds' timers ---
  KindSettings& settings(SpawnKind k) { return v_.kinds[index(k)]; }
  const KindSettings& settings(SpawnKind k) const { return v_.kinds[index(k)]; }
  static Timer timerOf(SpawnKind k) { return static_cast<Timer>(index(k)); }
  // Arms the kind's timer; a delay below one frame leaves it stopped.
  void armKind(SpawnKind k, double frames);

  // --- the heavy-or-flyer bars, lifted by a death of the other kind ---
  bool heavyFirst() const { return v_.goHeavy == 1; }
  bool heaviesBarred() const { return v_.stopHeavy == 1; }
  bool flyersBarred() const { return v_.stopFlyer == 1; }
  void liftHeavyBar() { v_.stopHeavy = 0; }  // a flyer died
  void liftFlyerBar() { v_.stopFlyer = 0; }  // a heavy died
  // Bars heavies or flyers, as the wave-5 choice does to the kind not chosen.
  void bar(SpawnKind k);

  // --- the boss cycle (boss_cycle.cpp) ---
  // A boss's phase 1 to 5 sends more enemies; phase 4 flips a coin for heavies or flyers.
  void startBossPhase(int phase);
  // A boss's death sets the whole programme up to the next boss, 9000 frames on.
  void startBossCycle();

  // The Spartan's low health asks for his second healer call to reopen this much later.
  void requestHealerCallReopen(int frames) { arm(Timer::healerTimer, frames); }

  // Replaces (or adds) how one kind is created; the table starts as gameSpawners(kinds).
  void registerSpawner(std::string_view kind, Spawner spawner);

  int map() const { return v_.map; }

  void onCreate() override;
  void onTimer(int timer) override;
  void describe(engine::Fields& f) const override;

  // The kind name a SpawnKind spawns ("enemyNew", "arrowEnemy", ...).
  static std::string_view kindName(SpawnKind k);

 private:
  static std::size_t index(SpawnKind k) { return static_cast<std::size_t>(k); }

  void attemptSpawn(SpawnKind k);
  bool roomFor(SpawnKind k) const;
  bool barred(SpawnKind k) const;
  void turnOff(SpawnKind k);

  void advanceWaves();
  // Walks one row of the wave table (0 is the first wave).
  void startWave(int wave);
  void startBossWave(bool fromNextBossTimer);

  void escalateHeavyFlyer();
  void escalateWizard();
  void escalateSwordArrow();
  void reopenHealerCall();

  double spartanX() const;
  void spawn(std::string_view kind, double atX, double atY);
  void spawnEnemy(std::string_view kind);
  bool coinFlip();

  DirectorFields v_;
  SpawnerTable spawners_;
  std::set<std::string, std::less<>> reportedMissing_;
};

// The scene's spawn director, frozen or not; nullptr outside a map scene.
SpawnDirector* spawnDirector(const engine::World& world);

}  // namespace hop::game
