// What the bosses write into the spawn director: each phase of a fight turns one more kind on,
// and each boss's death replaces the whole programme with the one that runs until the next.
#include <array>

#include "engine/tolerance.hpp"
#include "game/core/spawn_director.hpp"

namespace hop::game {

namespace {

struct KindStart {
  SpawnKind kind;
  KindSettings settings;
  double firstIn;
};

// Phases 1 to 3 and the two sides of phase 4's coin; phase 5 sends nothing more.
constexpr std::array<KindStart, 3> kPhaseStarts{{
    {SpawnKind::sword, {2, 900, 300}, 60},
    {SpawnKind::arrow, {2, 1200, 360}, 60},
    {SpawnKind::wizard, {1, 1800, 900}, 60},
}};
constexpr KindStart kPhaseFourHeavy{SpawnKind::heavy, {1, 3600, 600}, 60};
constexpr KindStart kPhaseFourFlyer{SpawnKind::flyer, {1, 3600, 600}, 60};
constexpr double kPhaseFourHeads = 5;  // a draw in [0, 10) at or below this brings a heavy

// After a boss: every kind with its cap, its delays and its first spawn check.
constexpr std::array<KindStart, kSpawnKindCount> kCycle{{
    {SpawnKind::sword, {3, 480, 240}, 300},
    {SpawnKind::arrow, {2, 600, 240}, 600},
    {SpawnKind::wizard, {1, 1200, 300}, 1200},
    {SpawnKind::heavy, {1, 2100, 600}, 2400},
    {SpawnKind::flyer, {1, 2100, 600}, 4800},
}};
constexpr int kFirstHeavyFlyerEscalation = 2700;
constexpr int kFirstWizardEscalation = 2100;
constexpr int kFirstSwordArrowEscalation = 1500;
constexpr int kNextBossIn = 9000;

}  // namespace

void SpawnDirector::startBossPhase(int phase) {
  auto apply = [this](const KindStart& k) {
    settings(k.kind) = k.settings;
    armKind(k.kind, k.firstIn);
  };
  if (phase >= 1 && phase <= static_cast<int>(kPhaseStarts.size())) {
    apply(kPhaseStarts[static_cast<std::size_t>(phase - 1)]);
  } else if (phase == 4) {
    const bool heavy = engine::atMost(world().random().uniform(0, 10), kPhaseFourHeads);
    apply(heavy ? kPhaseFourHeavy : kPhaseFourFlyer);
  }
}

// The heavy and flyer bars stay as they are.
void SpawnDirector::startBossCycle() {
  for (const KindStart& k : kCycle) {
    settings(k.kind) = k.settings;
    armKind(k.kind, k.firstIn);
  }
  arm(Timer::escalateHeavyFlyer, kFirstHeavyFlyerEscalation);
  arm(Timer::escalateWizard, kFirstWizardEscalation);
  arm(Timer::escalateSwordArrow, kFirstSwordArrowEscalation);
  arm(Timer::nextBossTimer, kNextBossIn);
}

}  // namespace hop::game
