#pragma once
// The looping demonstration of the three attacks: a Spartan figure plays the normal attack,
// the super attack and the super air attack over a plain scene while a caption names each and
// the run's attack and jump buttons light as if pressed. It freezes the menu behind it (only
// the menu controller, which keeps the music, goes on). `tutorial` comes between the shop's
// begin and the first run, with a start button that launches the chosen map; `tutorial2` is
// the options' controls demonstration, with a back button that returns to the options as they
// were.
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"

namespace hop::game {

class DemoFigure;

struct DemonstrationFields {
  double whiteAlpha = 1;
  engine::EntityId figure = engine::kNoEntity;

  template <class F>
  void visit(F&& f) const {
    f("whiteAlpha", whiteAlpha);
    f("figure", figure);
  }
};

// Drawing depths of the demonstration (larger draws further back): its plain scene behind its
// figure and start button; its overlay over the back button; the start button's white-out over
// it all.
namespace tutorial_depth {
inline constexpr double kScene = -1150;
inline constexpr double kFigure = -1160;
inline constexpr double kStart = -1200;
}  // namespace tutorial_depth

class Demonstration : public engine::Entity {
 public:
  enum class Timer {
    veilFade,
    demoNormal,
    demoSuper,
    superCaptionOff,
    demoAir,
    demoJump,
    airHoldWait,
    airDiveWait,
    airLandWait,
    normalCaptionOn,
    jumpKeyUp,
    attackKeyUp,
  };
  Demonstration();
  DemoFigure* figure() const;

  void onCreate() override;
  void onTimer(int timer) override;
  void draw(engine::Draw& d) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  // Creates the figure that talks to this tutorial, and the button that ends it.
  virtual DemoFigure& createFigure() = 0;
  virtual void createButton() = 0;

 private:
  void fadeVeil();
  void moveFigure(Timer t, DemoFigure& f);
  void drawButtons(engine::Draw& d) const;
  DemonstrationFields v_;
  engine::KindId figureKind_ = -1;
};

class Tutorial final : public Demonstration {
 public:
  static constexpr std::string_view kKind = "tutorial";
  static constexpr Groups kGroups{Group::ui};

 protected:
  DemoFigure& createFigure() override;
  void createButton() override;
};

class Tutorial2 final : public Demonstration {
 public:
  static constexpr std::string_view kKind = "tutorial2";
  static constexpr Groups kGroups{Group::ui};

 protected:
  DemoFigure& createFigure() override;
  void createButton() override;
};

// The first play's hand-over from the shop's begin button: one tutorial.
void openTutorial(engine::World& world);
// The options' controls button: the controls demonstration over the frozen options.
void openControlsDemo(engine::World& world);
// Its back button, once faded out: the demonstration goes and everything it froze goes on.
void closeControlsDemo(engine::World& world);

}  // namespace hop::game
