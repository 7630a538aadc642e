#pragma once
// `init`, the run controller: the first entity of every map scene. It starts the run (resets
// the run's counters, sets the map's layout heights and music, creates the run clock and shows
// the title card over a white cover), banks the coins every 600 frames and hosts the requests
// other entities make by arming its timers, among them the death sequence.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_registry.hpp"

namespace hop::game {

class RunController final : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "init";
  static constexpr Groups kGroups{Group::control};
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

  int map() const { return map_; }
  bool deathDone() const { return goDeath_ == 0; }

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

  int map_;
  const KindRegistry* kinds_;
  double musicLevel_ = 0.3;
  double soundLevel_ = 1;
  int titleMap_ = 0;
  double countUp_ = 0;
  double goDeath_ = 1;
  double whiteAlpha_ = 1;
  double textAlpha_ = 0;
  double textXScale_ = 2.5, textYScale_ = 2.5;
  double textGo_ = 1;
};

// The map of the scene's run controller, or 0 in a scene without one.
int sceneMap(const engine::World& world);

// The run controller of the scene, frozen or not; nullptr outside a map scene.
RunController* runController(const engine::World& world);

}  // namespace hop::game
