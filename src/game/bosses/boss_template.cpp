// The boss template's creation, timers, per-frame update, phases and death.
#include "game/bosses/boss_template.hpp"

#include "engine/tolerance.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/spawn_director.hpp"
#include "game/game.hpp"

namespace hop::game {

namespace {

constexpr double kAnimSpeed = 0.5;
constexpr std::array<double, BossTemplate::kPhaseCount> kPhaseAt{85, 65, 45, 25, 10};
constexpr int kSuperSlowDown = 10;

art::SpriteId superSprite(const BossKind& kind) {
  return art::SpriteCatalog::instance().find(kind.look[5]);
}

}  // namespace

BossTemplate::BossTemplate(const EnemySettings& settings, const BossKind& kind)
    : fighter_(*this, *this, settings, kBossTimerNames), kind_(kind), super_(superSprite(kind)) {
  declareTimers(kBossTimerNames);
}

// It drops from the top of the scene; no enemy count is raised.
void BossTemplate::onCreate() {
  fighter_.create();
  animSpeed = kAnimSpeed;
}

bool BossTemplate::atSwingFrame(double n) const {
  return sprite == fighter_.look().attack && engine::near(frame, n);
}

bool BossTemplate::atSuperFrame(double n) const {
  return sprite == super_ && engine::near(frame, n);
}

// The fighter's death comes first and ends the update, so a boss that dies starts no phase
// and throws nothing after setting the director's programme.
void BossTemplate::update() {
  fighter_.update();
  if (removed()) return;
  playSounds();
  checkPhases();
  if (sprite == super_) superFrame();
  if (sprite == fighter_.look().attack) swingFrame();
}

// Each sound on its whole frame; a swing that is cut short cuts its wind-up.
void BossTemplate::playSounds() {
  if (sprite == fighter_.look().attack) {
    if (!kind_.swingCharge.empty() && engine::near(frame, kind_.swingChargeFrame)) {
      world().sound().play(kind_.swingCharge);
      chargeSounding_ = true;
    }
  } else if (chargeSounding_) {
    world().sound().stop(kind_.swingCharge);
    chargeSounding_ = false;
  }
  for (const SoundCue& c : kind_.cues) {
    if (c.name.empty()) continue;
    if (c.inSuper ? atSuperFrame(c.frame) : atSwingFrame(c.frame)) world().sound().play(c.name);
  }
}

// The lowest phase whose threshold its health has reached, one per frame.
void BossTemplate::checkPhases() {
  for (int i = 0; i < kPhaseCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (b_.goOnceSuper[at] == 1 && engine::atMost(v_.myHealth, kPhaseAt[at])) {
      startPhase(i);
      return;
    }
  }
}

// Whatever it was doing gives way to the super attack. Only the approach from the right is
// stopped: one still pending from the left may turn the super attack into a swing.
void BossTemplate::startPhase(int phase) {
  if (SpawnDirector* d = spawnDirector(world())) d->startBossPhase(phase + 1);
  if (!kind_.chargeSound.empty()) world().sound().play(kind_.chargeSound);
  disarmTimer(Timer::approachFromRight);
  b_.goOnceSuper[static_cast<std::size_t>(phase)] = 0;
  animSpeed = kAnimSpeed;
  fighter_.showAsDecided(super_);
  frame = 1;
  v_.goAtt = 1;
  armTimer(Timer::recoverAndFace, kind_.superRecover);
  armTimer(Timer::slowDown, kSuperSlowDown);
  armTimer(Timer::attackEnd, kind_.superAttackEnd);
}

void BossTemplate::recoverAndFace() {
  fighter_.recoverAndFace();
  animSpeed = kAnimSpeed;
  b_.canAttack2 = 1;
}

// The end of any swing or super attack refills the hit counter.
void BossTemplate::swingOver() {
  b_.hitCount = kFullCount;
}

bool BossTemplate::holdsItsPose() const {
  return v_.goAtt == 1 || sprite == super_;
}

void BossTemplate::died() {
  if (SpawnDirector* d = spawnDirector(world())) d->startBossCycle();
}

void BossTemplate::describe(engine::Fields& f) const {
  fighter_.describe(f);
  const bool secondBlow = kind_.secondBlow.first <= kind_.secondBlow.last;
  b_.visit([&f](std::string_view name, const auto& value) { addField(f, name, value); },
           secondBlow);
}

}  // namespace hop::game
