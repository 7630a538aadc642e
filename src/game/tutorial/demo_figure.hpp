#pragma once
// The demonstration's figure: Spartan 0's ten poses (whoever is chosen) and none of his
// controls. It stands on the floor line at the middle of the screen, moves only by its own
// vertical speed (positive upward) and plays the three attacks as its own timers and its
// tutorial's timers tell it; the attack and jump buttons its moves light are the tutorial's.
#include <string_view>

#include "engine/entity.hpp"
#include "game/core/kind_groups.hpp"
#include "game/player/roster.hpp"

namespace hop::game {

class Demonstration;

struct DemoFigureFields {
  engine::EntityId tutorial = engine::kNoEntity;
  double floorLine = 0;  // world y of the line it stands on

  template <class F>
  void visit(F&& f) const {
    f("tutorial", tutorial);
    f("floorLine", floorLine);
  }
};

class DemoFigure : public engine::Entity {
 public:
  enum class Timer {
    topSwing,
    topSwingWait,
    bottomSwing,
    bottomSwingWait,
    normalDemoDone,
    superSwing,
    chargeWait,
    swipeStart,
    swipeRiseWait,
    swipeFall,
    jumpRise,
    airSwing,
  };
  explicit DemoFigure(const Demonstration& owner);

  bool onOrBelowFloor() const;

  // The moves its tutorial starts.
  void jump();
  void dive();
  void landDive();
  void rest();

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  std::string_view pose() const override;
  void describe(engine::Fields& f) const override;

 private:
  Demonstration* tutorial() const;
  void swing(art::SpriteId pose, int keyUp);
  // Re-arms `timer` until the animation frame reaches `frame`; then true.
  bool waitForFrame(Timer timer, double frame);
  void fallStep();
  void standOnFloor();
  PoseSet poses_;
  DemoFigureFields v_;
  engine::KindId tutorialKind_;
};

class PlayerTut final : public DemoFigure {
 public:
  static constexpr std::string_view kKind = "playerTut";
  static constexpr Groups kGroups{Group::ui};
  using DemoFigure::DemoFigure;
};

class PlayerTut2 final : public DemoFigure {
 public:
  static constexpr std::string_view kKind = "playerTut2";
  static constexpr Groups kGroups{Group::ui};
  using DemoFigure::DemoFigure;
};

}  // namespace hop::game
