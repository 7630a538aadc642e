#include "game/core/scoring.hpp"

namespace hop::game {

std::int64_t runScore(const RunTally& run) {
  return 60 * run.minutes + run.seconds + 15 * run.swordKills + 20 * run.arrowKills +
         25 * run.wizardKills + 100 * run.heavyKills + 100 * run.flyerKills + 1000 * run.bossCount +
         25 * run.coins;
}

// Closed form of the bar-by-bar sum: 2000 (R - 1) for the base of each bar, and
// 100 * sum over k = 0..R-2 of k (k + 1) = 100 (R - 2)(R - 1) R / 3 for the growth.
std::int64_t rankUpload(std::int64_t rank, std::int64_t exp) {
  if (rank <= 1) return exp;
  const std::int64_t r = rank;
  return exp + 2000 * (r - 1) + 100 * ((r - 2) * (r - 1) * r / 3);
}

std::int64_t maxExpAtRank(std::int64_t rank) {
  return 2000 + 200 * (rank - 1);
}

// How the bounds are derived. They are generous on purpose: a real run must never be refused.
//
// Time. The clock stands at 0:00 for the first 240 frames and then gains one second every 60
// frames, so a clock showing S seconds in all means at most 239 + 60 S frames of play.
//
// Bosses. The six waves last 2100 + 2700 + 2700 + 1800 + 1800 + 1800 = 12900 frames, and the
// clock shows 212 s (3:32) on that frame, so no boss can be beaten before 3:32. A boss's death
// brings the next one 9000 frames (150 s) later, so the k-th needs at least 212 + 150 (k - 1).
//
// Kills. Every regular enemy comes from its kind's spawn timer, one per firing at most. When
// the timer re-arms itself it uses one of its kind's delays, and the smallest any wave or boss
// ever sets is 60 frames for sword soldiers (wave 6), 240 for archers, 300 for wizards and 600
// for heavies and flyers. Firings closer together than that need an arm from outside: the start
// of the run (sword soldiers), the waves that switch the kind on (archers in waves 2, 4 and 6,
// wizards in 3 and 6, heavies and flyers in 5 and 6) and, per boss fought, its phase change and
// its death. Wave order is ignored: any kind may come from the first frame at its fastest
// rate, so short runs with an early heavy still pass. Healers also count as sword kills: one
// at the first low-health call and then at most one per 2400 frames after the second call.
namespace {

struct KindRate {
  std::int64_t minDelay;      // smallest delay between two of the kind's own firings
  std::int64_t scheduleArms;  // arms from the run start and the waves
};

constexpr KindRate kSword{60, 1};
constexpr KindRate kArcher{240, 3};
constexpr KindRate kWizard{300, 2};
constexpr KindRate kHeavyOrFlyer{600, 2};
constexpr std::int64_t kArmsPerBossFought = 2;  // the phase that turns the kind on, the death
constexpr std::int64_t kHealerInterval = 2400;

constexpr std::int64_t kFirstBossSecond = 212;
constexpr std::int64_t kSecondsBetweenBosses = 150;

std::int64_t maxSpawns(const KindRate& kind, std::int64_t frames, std::int64_t bossesFought) {
  return 1 + frames / kind.minDelay + kind.scheduleArms + kArmsPerBossFought * bossesFought;
}

}  // namespace

RunBounds runBounds(std::int64_t minutes, std::int64_t seconds) {
  const std::int64_t clock = 60 * minutes + seconds;
  const std::int64_t frames = 239 + 60 * clock;
  RunBounds b;
  b.bossCount =
      clock < kFirstBossSecond ? 0 : 1 + (clock - kFirstBossSecond) / kSecondsBetweenBosses;
  const std::int64_t fought = b.bossCount + 1;  // the one alive at the end counts too
  const std::int64_t healers = 2 + frames / kHealerInterval;
  b.swordKills = maxSpawns(kSword, frames, fought) + healers;
  b.arrowKills = maxSpawns(kArcher, frames, fought);
  b.wizardKills = maxSpawns(kWizard, frames, fought);
  b.heavyKills = maxSpawns(kHeavyOrFlyer, frames, fought);
  b.flyerKills = maxSpawns(kHeavyOrFlyer, frames, fought);
  return b;
}

// Sword soldiers and archers drop 3 coins, wizards 5, heavies 7, flyers at most 8 and bosses 25;
// healers drop none, so counting them as sword soldiers only loosens the bound.
std::int64_t maxCoins(const RunTally& run) {
  return 3 * (run.swordKills + run.arrowKills) + 5 * run.wizardKills + 7 * run.heavyKills +
         8 * run.flyerKills + 25 * run.bossCount;
}

bool runPlausible(const RunTally& run) {
  const RunBounds b = runBounds(run.minutes, run.seconds);
  return run.swordKills <= b.swordKills && run.arrowKills <= b.arrowKills &&
         run.wizardKills <= b.wizardKills && run.heavyKills <= b.heavyKills &&
         run.flyerKills <= b.flyerKills && run.bossCount <= b.bossCount &&
         run.coins <= maxCoins(run);
}

}  // namespace hop::game
