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
#include "game/core/spawners.hpp"

namespace hop::game {

enum class SpawnKind { sword, arrow, wizard, heavy, flyer };
inline constexpr int kSpawnKindCount = 5;

// A kind's cap, its delay after a spawn that reached the cap, and its delay between spawns
// below the cap (also the delay of a check made at the cap). Delays are in frames.
struct KindSettings {
  double maxNum = 0;
  double timeSpawn = 0;
  double timeRateSpawn = 0;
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
  static constexpr int kWaveCount = 6;

  SpawnDirector(int map, const KindRegistry& kinds = gameKinds());

  // --- what the bosses write: caps and delays, and the kinds' timers ---
  KindSettings& settings(SpawnKind k) { return kinds_[index(k)]; }
  const KindSettings& settings(SpawnKind k) const { return kinds_[index(k)]; }
  static Timer timerOf(SpawnKind k) { return static_cast<Timer>(index(k)); }
  // Arms the kind's timer; a delay below one frame leaves it stopped.
  void armKind(SpawnKind k, double frames);

  // --- the heavy-or-flyer bars, lifted by a death of the other kind ---
  bool heavyFirst() const { return goHeavy_ == 1; }
  bool heaviesBarred() const { return stopHeavy_ == 1; }
  bool flyersBarred() const { return stopFlyer_ == 1; }
  void liftHeavyBar() { stopHeavy_ = 0; }  // a flyer died
  void liftFlyerBar() { stopFlyer_ = 0; }  // a heavy died

  // The Spartan's low health asks for his second healer call to reopen this much later.
  void requestHealerCallReopen(int frames) { arm(Timer::healerTimer, frames); }

  // Replaces (or adds) how one kind is created; the table starts as gameSpawners(kinds).
  void registerSpawner(std::string_view kind, Spawner spawner);

  int map() const { return map_; }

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
  void turnOn(SpawnKind k, KindSettings s);
  void turnOnAndArm(SpawnKind k, KindSettings s);
  void turnOff(SpawnKind k);

  void advanceWaves();
  void startWave(int wave);
  void startWave5();
  void startWave6();
  void startBossWave(bool fromNextBossTimer);

  void escalateHeavyFlyer();
  void escalateWizard();
  void escalateSwordArrow();
  void reopenHealerCall();

  double spartanX() const;
  void spawn(std::string_view kind, double x, double y);
  void spawnEnemy(std::string_view kind);
  bool coinFlip();

  int map_;
  std::array<KindSettings, kSpawnKindCount> kinds_{};
  std::array<double, kWaveCount> waveLengths_{1800, 2700, 2700, 1800, 1800, 1800};
  double goHeavy_ = 1;
  double stopHeavy_ = 0;
  double stopFlyer_ = 0;
  SpawnerTable spawners_;
  std::set<std::string, std::less<>> reportedMissing_;
};

// The scene's spawn director, frozen or not; nullptr outside a map scene.
SpawnDirector* spawnDirector(const engine::World& world);

}  // namespace hop::game
