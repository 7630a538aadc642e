#include "game/core/spawn_director.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/tolerance.hpp"
#include "game/core/map_layouts.hpp"
#include "game/core/map_table.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"

namespace hop::game {

namespace {

// Per kind: what it spawns, its three field names and the live count it is capped by.
struct KindRow {
  std::string_view kind;
  std::string_view maxNum, timeSpawn, timeRateSpawn;
  double GameState::*live;
};

constexpr std::array<KindRow, kSpawnKindCount> kRows{{
    {"enemyNew", "maxNumSword", "timeSpawnSword", "timeRateSpawnSword", &GameState::swordCount},
    {"arrowEnemy", "maxNumArrow", "timeSpawnArrow", "timeRateSpawnArrow", &GameState::arrowCount},
    {"wizard", "maxNumWizard", "timeSpawnWizard", "timeRateSpawnWizard", &GameState::wizardCount},
    {"heavyNew", "maxNumHeavy", "timeSpawnHeavy", "timeRateSpawnHeavy", &GameState::heavyCount},
    {"enemyFlyer", "maxNumFlyer", "timeSpawnFlyer", "timeRateSpawnFlyer", &GameState::flyerCount},
}};

constexpr std::array<std::string_view, SpawnDirector::kWaveCount> kWaveLengthNames{
    "waveLength1", "waveLength2", "waveLength3", "waveLength4", "waveLength5", "waveLength6"};

constexpr int kFirstSwordAt = 300;
constexpr int kFirstWaveEnd = 2100;
constexpr int kEscalateHeavyFlyerEvery = 3600;
constexpr int kEscalateWizardEvery = 2700;
constexpr int kEscalateSwordArrowEvery = 1800;
constexpr double kWizardCapLimit = 3, kSwordCapLimit = 4, kArrowCapLimit = 3;
constexpr double kLastBossCountWithHealer = 3;

// Delays are whole frames; one a boss wrote as not-a-number or huge must not wrap the timer.
int framesOf(double delay) {
  if (!std::isfinite(delay)) return 0;
  return static_cast<int>(std::lround(std::clamp(delay, -1.0, 1e9)));
}

}  // namespace

SpawnDirector::SpawnDirector(int map, const KindRegistry& kinds)
    : map_(validMap(map)), spawners_(gameSpawners(kinds)) {
  static constexpr std::array<std::string_view, 11> kTimerNames{
      "swordTimer",         "arrowTimer",    "wizardTimer",        "heavyTimer",
      "flyerTimer",         "waveTimer",     "escalateHeavyFlyer", "escalateWizard",
      "escalateSwordArrow", "nextBossTimer", "healerTimer"};
  declareTimers(kTimerNames);
  visible = false;
}

std::string_view SpawnDirector::kindName(SpawnKind k) {
  return kRows[index(k)].kind;
}

void SpawnDirector::onCreate() {
  goHeavy_ = 1;
  stopHeavy_ = stopFlyer_ = 0;
  for (int k = 0; k < kSpawnKindCount; ++k) turnOff(static_cast<SpawnKind>(k));
  settings(SpawnKind::sword) = {2, 600, 300};
  arm(Timer::swordTimer, kFirstSwordAt);
  arm(Timer::waveTimer, kFirstWaveEnd);
}

void SpawnDirector::registerSpawner(std::string_view kind, Spawner spawner) {
  spawners_.insert_or_assign(std::string(kind), std::move(spawner));
}

void SpawnDirector::armKind(SpawnKind k, double frames) {
  arm(timerOf(k), framesOf(frames));
}

void SpawnDirector::onTimer(int timer) {
  const auto t = static_cast<Timer>(timer);
  switch (t) {
    case Timer::swordTimer:
    case Timer::arrowTimer:
    case Timer::wizardTimer:
    case Timer::heavyTimer:
    case Timer::flyerTimer:
      attemptSpawn(static_cast<SpawnKind>(timer));
      break;
    case Timer::waveTimer:
      advanceWaves();
      break;
    case Timer::escalateHeavyFlyer:
      escalateHeavyFlyer();
      break;
    case Timer::escalateWizard:
      escalateWizard();
      break;
    case Timer::escalateSwordArrow:
      escalateSwordArrow();
      break;
    case Timer::nextBossTimer:
      startBossWave(true);
      break;
    case Timer::healerTimer:
      reopenHealerCall();
      break;
  }
}

// --- spawn attempts ---------------------------------------------------------------------------

// A new enemy counts itself at its creation, so the second room test sees it.
void SpawnDirector::attemptSpawn(SpawnKind k) {
  const KindSettings& s = settings(k);
  if (roomFor(k) && !barred(k)) {
    spawnEnemy(kindName(k));
    armKind(k, roomFor(k) ? s.timeRateSpawn : s.timeSpawn);
    return;
  }
  armKind(k, s.timeRateSpawn);
}

bool SpawnDirector::roomFor(SpawnKind k) const {
  const double live = state(world()).*kRows[index(k)].live;
  return engine::above(settings(k).maxNum - live, 0);
}

bool SpawnDirector::barred(SpawnKind k) const {
  return (k == SpawnKind::heavy && stopHeavy_ == 1) || (k == SpawnKind::flyer && stopFlyer_ == 1);
}

void SpawnDirector::turnOn(SpawnKind k, KindSettings s) {
  settings(k) = s;
}

// The first of the kind comes on the next frame if it is below its cap.
void SpawnDirector::turnOnAndArm(SpawnKind k, KindSettings s) {
  turnOn(k, s);
  arm(timerOf(k), 1);
}

void SpawnDirector::turnOff(SpawnKind k) {
  settings(k) = {};
  disarm(timerOf(k));
}

// --- the wave schedule --------------------------------------------------------------------------

// Each firing ends the first wave still pending and runs the next one for its length; the
// sixth brings the boss and the schedule is over for the run.
void SpawnDirector::advanceWaves() {
  for (int i = 0; i < kWaveCount; ++i) {
    auto& length = waveLengths_[static_cast<std::size_t>(i)];
    if (engine::near(length, 0)) continue;
    length = 0;
    if (i + 1 < kWaveCount) {
      startWave(i + 2);
      arm(Timer::waveTimer, framesOf(waveLengths_[static_cast<std::size_t>(i + 1)]));
    } else {
      startBossWave(false);
    }
    return;
  }
}

// The sword timer keeps running through every wave: new sword settings apply at its next firing.
void SpawnDirector::startWave(int wave) {
  switch (wave) {
    case 2:
      turnOn(SpawnKind::sword, {2, 600, 240});
      turnOnAndArm(SpawnKind::arrow, {1, 720, 240});
      turnOff(SpawnKind::wizard);
      break;
    case 3:
      turnOn(SpawnKind::sword, {2, 720, 240});
      turnOff(SpawnKind::arrow);
      turnOnAndArm(SpawnKind::wizard, {1, 1500, 480});
      break;
    case 4:
      turnOn(SpawnKind::sword, {3, 900, 180});
      turnOnAndArm(SpawnKind::arrow, {1, 600, 300});
      turnOn(SpawnKind::wizard, {1, 1500, 480});
      break;
    case 5:
      startWave5();
      return;
    case 6:
      startWave6();
      return;
    default:
      return;
  }
  turnOff(SpawnKind::heavy);
  turnOff(SpawnKind::flyer);
}

// Heavies or flyers first; the first kind bars the other until one of it dies.
void SpawnDirector::startWave5() {
  turnOn(SpawnKind::sword, {2, 600, 240});
  turnOff(SpawnKind::arrow);
  turnOff(SpawnKind::wizard);
  if (coinFlip()) {
    goHeavy_ = 1;
    stopFlyer_ = 1;
    turnOnAndArm(SpawnKind::heavy, {1, 3000, 600});
  } else {
    goHeavy_ = 0;
    stopHeavy_ = 1;
    turnOnAndArm(SpawnKind::flyer, {1, 3000, 600});
  }
}

// Archers or wizards, and the heavy and flyer change places: the second kind's timer checks
// every 600 frames but its first one waits for the bar to lift.
void SpawnDirector::startWave6() {
  turnOn(SpawnKind::sword, {3, 600, 60});
  if (coinFlip()) {
    turnOnAndArm(SpawnKind::arrow, {2, 900, 300});
  } else {
    turnOnAndArm(SpawnKind::wizard, {1, 1500, 480});
  }
  const SpawnKind first = goHeavy_ == 1 ? SpawnKind::heavy : SpawnKind::flyer;
  const SpawnKind second = goHeavy_ == 1 ? SpawnKind::flyer : SpawnKind::heavy;
  turnOff(first);
  turnOnAndArm(second, {1, 3000, 600});
}

// Everything stops while the boss comes in, one screen width beside the Spartan; the enemies
// already on the field stay.
void SpawnDirector::startBossWave(bool fromNextBossTimer) {
  if (fromNextBossTimer) {
    disarm(Timer::escalateHeavyFlyer);
    disarm(Timer::escalateWizard);
    disarm(Timer::escalateSwordArrow);
  }
  for (int k = 0; k < kSpawnKindCount; ++k) turnOff(static_cast<SpawnKind>(k));
  const double width = state(world()).screen_width;
  const double x = coinFlip() ? spartanX() - width : spartanX() + width;
  spawn(mapInfo(map_).boss, x, 0);
}

// --- escalation between bosses ------------------------------------------------------------------

void SpawnDirector::escalateHeavyFlyer() {
  settings(SpawnKind::heavy).maxNum += 1;
  settings(SpawnKind::flyer).maxNum += 1;
  arm(Timer::escalateHeavyFlyer, kEscalateHeavyFlyerEvery);
}

void SpawnDirector::escalateWizard() {
  double& cap = settings(SpawnKind::wizard).maxNum;
  if (engine::below(cap, kWizardCapLimit)) cap += 1;
  arm(Timer::escalateWizard, kEscalateWizardEvery);
}

void SpawnDirector::escalateSwordArrow() {
  double& sword = settings(SpawnKind::sword).maxNum;
  double& arrow = settings(SpawnKind::arrow).maxNum;
  if (engine::below(sword, kSwordCapLimit)) sword += 1;
  if (engine::below(arrow, kArrowCapLimit)) arrow += 1;
  arm(Timer::escalateSwordArrow, kEscalateSwordArrowEvery);
}

// After the fourth boss the Spartan gets no further healer at low health.
void SpawnDirector::reopenHealerCall() {
  if (!engine::atMost(state(world()).bossCount, kLastBossCountWithHealer)) return;
  if (Spartan* p = spartan(world())) p->reopenHealerCall();
}

// --- spawning
// -------------------------------------------------------------------------------------

// Before the Spartan is placed (or once he is gone) the map's start position stands in for him.
double SpawnDirector::spartanX() const {
  if (const Spartan* p = spartan(world())) return p->x;
  return mapLayout(map_).spartanStartX;
}

// Just outside the view on either side: one to one and a half screen widths away, at the top.
void SpawnDirector::spawnEnemy(std::string_view kind) {
  const double width = state(world()).screen_width;
  const double distance = world().random().uniform(width, 1.5 * width);
  const double x = coinFlip() ? spartanX() - distance : spartanX() + distance;
  spawn(kind, x, 0);
}

void SpawnDirector::spawn(std::string_view kind, double x, double y) {
  const auto it = spawners_.find(kind);
  if (it == spawners_.end() || !it->second) {
    if (reportedMissing_.insert(std::string(kind)).second) {
      std::fprintf(stderr, "hoplite: no spawner for '%.*s' yet; none comes\n",
                   static_cast<int>(kind.size()), kind.data());
    }
    return;
  }
  const Spawner create = it->second;  // a spawner may change the table
  create(world(), x, y);
}

bool SpawnDirector::coinFlip() {
  return world().random().uniform(0, 1) < 0.5;
}

void SpawnDirector::describe(engine::Fields& f) const {
  f.add("map", map_);
  for (int k = 0; k < kSpawnKindCount; ++k) {
    const KindRow& row = kRows[static_cast<std::size_t>(k)];
    const KindSettings& s = kinds_[static_cast<std::size_t>(k)];
    f.add(row.maxNum, s.maxNum);
    f.add(row.timeSpawn, s.timeSpawn);
    f.add(row.timeRateSpawn, s.timeRateSpawn);
  }
  for (int i = 0; i < kWaveCount; ++i) {
    f.add(kWaveLengthNames[static_cast<std::size_t>(i)], waveLengths_[static_cast<std::size_t>(i)]);
  }
  f.add("goHeavy", goHeavy_);
  f.add("stopHeavy", stopHeavy_);
  f.add("stopFlyer", stopFlyer_);
}

SpawnDirector* spawnDirector(const engine::World& world) {
  for (const auto& e : world.entities()) {
    if (!e->removed() && e->kind() == engine::kindOf<SpawnDirector>()) {
      return static_cast<SpawnDirector*>(e.get());
    }
  }
  return nullptr;
}

}  // namespace hop::game
