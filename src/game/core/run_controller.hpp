#pragma once
// `init`, the run controller: the first entity of every map scene. It starts the run (resets
// the run's counters, sets the map's layout heights and music, creates the run clock and shows
// the title card over a white cover), banks the coins every 600 frames and hosts the requests
// other entities make by arming its timers, among them the death sequence.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_registry.hpp"
#include "game/core/title_card.hpp"

namespace hop::game {

// The run controller's named fields, with their start values, in the dump's order.
struct RunFields {
  int map = 0;
  double musicLevel = 0.3;
  double soundLevel = 1;
  int titleMap = 0;  // the map whose title the card shows
  double countUp = 0;
  double goDeath = 1;
  double whiteAlpha = 1;
  double textAlpha = 0;
  double textXScale = 2.5, textYScale = 2.5;
  double textGo = 1;

  template <class F>
  void visit(F&& f) const {
    f("map", map);
    f("musicLevel", musicLevel);
    f("soundLevel", soundLevel);
    f("titleMap", titleMap);
    f("countUp", countUp);
    f("goDeath", goDeath);
    f("whiteAlpha", whiteAlpha);
    f("textAlpha", textAlpha);
    f("textXScale", textXScale);
    f("textYScale", textYScale);
    f("textGo", textGo);
  }
};

class RunController final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "init";
  static constexpr Groups kGroups{Group::control};
  static constexpr std::array<std::string_view, 1> kSprites{kTitleCardSprite};
  enum class Timer {
    titleCard,
    whiteFade,
    bankCoins,
    restoreFastMove,
    resetHitCounts,
    releaseBlastLock,
    triggerDeath
  };
  // `kinds` gives the groups its requests and the death sequence reach.
  explicit RunController(int map, const KindRegistry& kinds = gameKinds());

  int map() const { return v_.map; }
  bool deathDone() const { return v_.goDeath == 0; }
  // A saved-data access failed since the run began (the results screen says so).
  bool saveFailedThisRun() const;

  // The requests, as the entities that make them arm them.
  void requestDeath() { arm(Timer::triggerDeath, 1); }
  void requestHitCountReset() { arm(Timer::resetHitCounts, 120); }
  // A series of casts keeps the first lock: re-arming waits until the timer has run out.
  void requestBlastLockRelease() {
    if (!armed(Timer::releaseBlastLock)) arm(Timer::releaseBlastLock, 120);
  }
  void requestFastMoveRestore() { arm(Timer::restoreFastMove, 20); }
  // The quit confirmation drops the title card at once.
  void dropTitleCard();

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  // The drawing-only effects over the world (remnants, sparkles); it is drawn after every
  // other entity of the world.
  void draw(engine::Draw& d) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 private:
  void readSoundLevels();
  void startTitleCard();
  void startMapMusic();
  void stepTitleCard();
  void stepWhiteFade();
  void bankAndRearm();
  void runDeathSequence();
  void resetHitCounts();
  void restoreFastMove();

  RunFields v_;
  const KindRegistry* kinds_;
  std::uint64_t saveFailuresAtStart_ = 0;
};

// The map of the scene's run controller, or 0 in a scene without one.
int sceneMap(const engine::World& world);

// The run controller of the scene, frozen or not; nullptr outside a map scene.
RunController* runController(const engine::World& world);

}  // namespace hop::game
