#include "game/core/spawn_director.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/tolerance.hpp"
#include "game/core/map_layouts.hpp"
#include "game/core/map_table.hpp"
#include "game/core/named_fields.hpp"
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

// The first wave's length counts from its first soldier.
constexpr int kFirstWaveEnd = kWaves[0].kinds[0].firstIn + static_cast<int>(kWaves[0].length);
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

DirectorFields::DirectorFields() {
  for (std::size_t i = 0; i < kWaves.size(); ++i) waveLengths[i] = kWaves[i].length;
}

template <class F>
void DirectorFields::visit(F&& f) const {
  f("map", map);
  for (std::size_t k = 0; k < kRows.size(); ++k) {
    f(kRows[k].maxNum, kinds[k].maxNum);
    f(kRows[k].timeSpawn, kinds[k].timeSpawn);
    f(kRows[k].timeRateSpawn, kinds[k].timeRateSpawn);
  }
  for (std::size_t i = 0; i < kWaveLengthNames.size(); ++i) f(kWaveLengthNames[i], waveLengths[i]);
  f("goHeavy", goHeavy);
  f("stopHeavy", stopHeavy);
  f("stopFlyer", stopFlyer);
}

SpawnDirector::SpawnDirector(int map, const KindRegistry& kinds) : spawners_(gameSpawners(kinds)) {
  v_.map = validMap(map);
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
  startWave(0);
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
  return (k == SpawnKind::heavy && v_.stopHeavy == 1) ||
         (k == SpawnKind::flyer && v_.stopFlyer == 1);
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
    auto& length = v_.waveLengths[static_cast<std::size_t>(i)];
    if (engine::near(length, 0)) continue;
    length = 0;
    if (i + 1 < kWaveCount) {
      startWave(i + 1);
      arm(Timer::waveTimer, framesOf(v_.waveLengths[static_cast<std::size_t>(i) + 1]));
    } else {
      startBossWave(false);
    }
    return;
  }
}

// One coin flip at most per wave, made at its first coin step.
void SpawnDirector::startWave(int wave) {
  const Wave& w = kWaves[static_cast<std::size_t>(wave)];
  int coinSteps = 0;
  bool heads = false;
  const SpawnKind leader = v_.goHeavy == 1 ? SpawnKind::heavy : SpawnKind::flyer;
  for (int i = 0; i < kSpawnKindCount; ++i) {
    const auto k = static_cast<SpawnKind>(i);
    const WaveStep& step = w.kinds[static_cast<std::size_t>(i)];
    bool setIt = false;
    switch (step.act) {
      case WaveAct::keep:
        break;
      case WaveAct::off:
        turnOff(k);
        break;
      case WaveAct::set:
        setIt = true;
        break;
      case WaveAct::coin:
        if (coinSteps++ == 0) heads = coinFlip();
        setIt = heads == (coinSteps == 1);
        if (w.coinLeads) {
          if (setIt) {
            v_.goHeavy = k == SpawnKind::heavy ? 1 : 0;
          } else {
            bar(k);
          }
        }
        break;
      case WaveAct::swap:
        if (k == leader) {
          turnOff(k);
        } else {
          setIt = true;
        }
        break;
    }
    if (!setIt) continue;
    settings(k) = step.settings;
    if (step.firstIn > 0) arm(timerOf(k), step.firstIn);
  }
}

void SpawnDirector::bar(SpawnKind k) {
  if (k == SpawnKind::heavy) v_.stopHeavy = 1;
  if (k == SpawnKind::flyer) v_.stopFlyer = 1;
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
  const double atX = coinFlip() ? spartanX() - width : spartanX() + width;
  spawn(mapInfo(v_.map).boss, atX, 0);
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
  return mapLayout(v_.map).spartanStartX;
}

// Just outside the view on either side: one to one and a half screen widths away, at the top.
void SpawnDirector::spawnEnemy(std::string_view kind) {
  const double width = state(world()).screen_width;
  const double distance = world().random().uniform(width, 1.5 * width);
  const double atX = coinFlip() ? spartanX() - distance : spartanX() + distance;
  spawn(kind, atX, 0);
}

void SpawnDirector::spawn(std::string_view kind, double atX, double atY) {
  const auto it = spawners_.find(kind);
  if (it == spawners_.end() || !it->second) {
    if (reportedMissing_.insert(std::string(kind)).second) {
      std::fprintf(stderr, "hoplite: no spawner for '%.*s' yet; none comes\n",
                   static_cast<int>(kind.size()), kind.data());
    }
    return;
  }
  const Spawner create = it->second;  // a spawner may change the table
  create(world(), atX, atY);
}

bool SpawnDirector::coinFlip() {
  return world().random().uniform(0, 1) < 0.5;
}

void SpawnDirector::describe(engine::Fields& f) const {
  listFields(f, v_);
}

SpawnDirector* spawnDirector(const engine::World& world) {
  return world.earliest<SpawnDirector>();
}

}  // namespace hop::game
