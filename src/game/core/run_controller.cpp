/*
 * Runs a map from its start to its death sequence, mostly through timers. onCreate resets the
 * counters in GameState, arms the title card and the coin banking, and creates the helpers. The
 * title card steps itself frame by frame and then hands over to the white fade. Other entities arm
 * the remaining timers through the request methods, and onTimer dispatches them. The layout
 * heights and cloud speed set here are read by scenery as it is created, so the controller has to
 * come first.
 */
#include "game/core/run_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/ini_store.hpp"
#include "engine/tolerance.hpp"
#include "game/core/coin_banking.hpp"
#include "game/core/depths.hpp"
#include "game/core/map_table.hpp"
#include "game/core/named_fields.hpp"
#include "game/core/run_clock.hpp"
#include "game/core/spawn_director.hpp"
#include "game/effects/effects.hpp"
#include "game/game.hpp"
#include "game/player/spartan.hpp"
#include "game/ui/pause_button.hpp"
#include "game/ui/results.hpp"

namespace hop::game {

namespace {

constexpr int kBankEvery = 600;
constexpr double kLevelStartFrame = 26;
constexpr double kHitCountRefill = 16;

// A saved level outside 0 to 1 (or not a number) is not a gain the mixer should get.
double gainOr(double value, double fallback) {
  // Only a non-finite value takes the fallback. A finite one is clamped, so 1.4 gives 1 and -0.2
  // gives 0.
  return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : fallback;
}

// The storage's counters are not reset here, so a run detects its own failures by comparing this
// sum with the one noted at its start.
std::uint64_t saveFailures(engine::World& world) {
  const platform::SaveTrouble& t = world.storage().trouble();
  return t.failedWrites + t.failedReads;
}

}  // namespace

// validMap keeps v_.map within 0 to 4, which the per-map sprite tables rely on when they index by
// sceneMap. The registry is held by pointer and must outlive the controller. The timer names stand
// in the order of the Timer enum.
RunController::RunController(int map, const KindRegistry& kinds) : kinds_(&kinds) {
  v_.map = validMap(map);
  static constexpr std::array<std::string_view, 7> kTimerNames{
      "titleCard",      "whiteFade",        "bankCoins",   "restoreFastMove",
      "resetHitCounts", "releaseBlastLock", "triggerDeath"};
  declareTimers(kTimerNames);
  depth = depth::kCover;  // the cover and the title go over everything
}

void RunController::onCreate() {
  GameState& s = state(world());
  // Noted before the first ini read below, so a failure while reading the sound levels or the
  // selected map counts towards this run.
  saveFailuresAtStart_ = saveFailures(world());
  s.swordCount = s.arrowCount = s.wizardCount = s.heavyCount = s.flyerCount = 0;
  readSoundLevels();
  s.swordKills = s.arrowKills = s.wizardKills = s.heavyKills = s.flyerKills = 0;
  s.killCount = s.minutes = s.seconds = s.bossCount = 0;
  s.lastAddition = 0;
  s.coinHold = 0;
  arm(Timer::bankCoins, kBankEvery);
  s.touchingHighPlatform = 0;
  s.lockedBlast = 0;
  world().create<ui::PauseButton>(0, 0);
  startTitleCard();
  s.coinBank = 0;
  world().create<SpawnDirector>(0, 0, v_.map, *kinds_);
  computeScreen(world());
  s.cloudSpeed = kCloudSpeed;
  startMapMusic();
  world().create<RunClock>(0, 0);
}

void RunController::readSoundLevels() {
  // A default-constructed RunFields supplies the fallback levels, 0.3 for music and 1 for sound,
  // so they are defined in one place.
  const RunFields start;
  engine::IniAccess ini(world().storage(), "sound.ini");
  v_.musicLevel = gainOr(ini.read("sound", "music", start.musicLevel), start.musicLevel);
  v_.soundLevel = gainOr(ini.read("sound", "level", start.soundLevel), start.soundLevel);
  world().sound().setMasterGain(v_.soundLevel);
}

void RunController::startTitleCard() {
  arm(Timer::titleCard, 30);
  engine::IniAccess ini(world().storage(), "selectMap.ini");
  // The title comes from the saved selection, not from v_.map, which the constructor was given.
  v_.titleMap = validMap(ini.read("select", "map", 0));
}

void RunController::startMapMusic() {
  const MapInfo& info = mapInfo(v_.map);
  world().sound().startMusic(info.music, v_.musicLevel);
  // Must run before any hill, background piece or drifting cloud is created, as they read these
  // heights once in onCreate.
  setLayoutHeights(state(world()), info.heights);
}

void RunController::onTimer(int timer) {
  switch (static_cast<Timer>(timer)) {
    case Timer::titleCard:
      stepTitleCard();
      break;
    case Timer::whiteFade:
      stepWhiteFade();
      break;
    case Timer::bankCoins:
      bankAndRearm();
      break;
    case Timer::restoreFastMove:
      restoreFastMove();
      break;
    case Timer::resetHitCounts:
      resetHitCounts();
      break;
    case Timer::releaseBlastLock:
      state(world()).lockedBlast = 0;
      break;
    case Timer::triggerDeath:
      runDeathSequence();
      break;
  }
}

// 80 steps of rise (opaque after 10, shrunk to full size after 15), 80 of fall (opaque for
// 70), then the cover fades 20 frames later.
void RunController::stepTitleCard() {
  if (v_.textGo == 1 && engine::below(v_.textAlpha, 8)) {
    v_.textAlpha += 0.1;
    if (engine::above(v_.textXScale, 1)) {
      v_.textXScale -= 0.1;
      v_.textYScale -= 0.1;
      // Repeated steps of 0.1 leave a rounding remainder, so a value within tolerance of 1 is set
      // to exactly 1.
      if (engine::near(v_.textXScale, 1)) v_.textXScale = v_.textYScale = 1;
    }
    arm(Timer::titleCard, 1);
    return;
  }
  // Latches the fall. Without it the first step down, from 8 to 7.9, would satisfy the rise
  // condition again and the card would never leave. The step that finds alpha at 8 already takes
  // the first 0.1 off.
  v_.textGo = 0;
  if (engine::above(v_.textAlpha, 0)) {
    v_.textAlpha -= 0.1;
    if (engine::near(v_.textAlpha, 0)) v_.textAlpha = 0;
    arm(Timer::titleCard, 1);
    return;
  }
  arm(Timer::whiteFade, 20);
}

void RunController::stepWhiteFade() {
  // From 1 the cover is gone in five steps, one frame apart: 0.8, 0.6, 0.4, 0.2, 0. At 0 the timer
  // is not armed again, which ends the fade.
  v_.whiteAlpha -= 0.2;
  if (engine::near(v_.whiteAlpha, 0)) v_.whiteAlpha = 0;
  if (engine::above(v_.whiteAlpha, 0)) arm(Timer::whiteFade, 1);
}

// A white fade that is already armed still fires once, but it takes the alpha below 0, so it
// neither draws nor re-arms.
void RunController::dropTitleCard() {
  disarm(Timer::titleCard);
  v_.whiteAlpha = 0;
  v_.textAlpha = 0;
}

void RunController::bankAndRearm() {
  bankCoins(world());
  arm(Timer::bankCoins, kBankEvery);
}

void RunController::runDeathSequence() {
  // goDeath makes the sequence run once; a later request finds it 0 and does nothing.
  if (v_.goDeath == 0) return;
  disarm(Timer::bankCoins);
  world().sound().play("snd_death");
  v_.goDeath = 0;
  // Stands in for the banking timer just disarmed, so coins gathered since its last firing are
  // banked too.
  bankCoins(world());
  // The order matters: the activations below have to follow the freeze or it would undo them, and
  // the results screen is created afterwards so that the freeze does not catch it.
  world().freezeAllExcept({this});
  // The grounds and every scenery piece go on moving.
  for (const KindEntry& k : kinds_->built()) {
    if (k.groups.any({Group::ground, Group::scenery})) world().activate(k.name);
  }
  world().sound().freeMusic();
  world().create<ui::Results>(world().view().x, world().view().y);
}

bool RunController::saveFailedThisRun() const {
  return saveFailures(world()) != saveFailuresAtStart_;
}

// Heavies and the bosses that parry; the volcano monster keeps its own count.
void RunController::resetHitCounts() {
  for (const KindEntry& k : kinds_->built()) {
    if (!k.groups.has(Group::parrier)) continue;
    for (engine::Entity& e : world().each(engine::internKind(k.name))) {
      k.setHitCount(e, kHitCountRefill);
    }
  }
}

void RunController::restoreFastMove() {
  for (Spartan& p : world().each<Spartan>()) p.restoreFastMove();
}

void RunController::update() {
  // Counts 26 updates and plays the sound on the last one; from then on this return keeps it from
  // playing again.
  if (!engine::below(v_.countUp, kLevelStartFrame)) return;
  v_.countUp += 1;
  if (engine::near(v_.countUp, kLevelStartFrame)) world().sound().play("snd_levelStartTitle");
}

void RunController::draw(engine::Draw& d) {
  drawWorldEffects(d, world());
}

void RunController::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  // Later calls paint over earlier ones: the flash lies under the white cover, and the title on
  // top of both.
  drawScreenFlash(d, world(), s.screen_width, s.screen_height);
  if (engine::above(v_.whiteAlpha, 0)) {
    d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, v_.whiteAlpha);
  }
  if (engine::above(v_.textAlpha, 0)) {
    drawTitleCard(d, v_.titleMap, s.screen_width * 0.5, s.screen_height * 0.5 - 30, v_.textXScale,
                  v_.textYScale, v_.textAlpha);
  }
}

void RunController::describe(engine::Fields& f) const {
  listFields(f, v_);
}

RunController* runController(const engine::World& world) {
  return world.earliest<RunController>();
}

int sceneMap(const engine::World& world) {
  const RunController* c = runController(world);
  return c ? c->map() : 0;
}

}  // namespace hop::game
