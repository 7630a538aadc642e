#pragma once
// The power-up shop and the run's launch: three one-run power-ups bought with coins, the begin
// button that whitens the screen and changes to the chosen map (the first time, through the
// tutorial's hand-over), and the back button to map select.
#include <array>
#include <string_view>

#include "game/frontend/choice_screen.hpp"

namespace hop::game {

struct PowerFields {
  double price = 0;
  double bought = 0;

  template <class F>
  void visit(F&& f) const {
    f("price", price);
    f("bought", bought);
  }
};

class PowerButton : public ui::MenuButton {
 public:
  PowerButton(const ui::MenuButtonLook& look, double price, std::string_view key, double dy);
  const PowerFields& power() const { return p_; }

  void onCreate() override;
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  void place() override;
  void act() override {}

 private:
  void buy();
  void refuse();
  PowerFields p_;
  std::string_view key_;
  double dy_;
};

class BuyPower250 final : public PowerButton {
 public:
  static constexpr std::string_view kKind = "buyPower250";
  static constexpr Groups kGroups{Group::ui};
  BuyPower250()
      : PowerButton({"spr_buyPower250", "spr_buyPower250Dark", kChoicePressDistance}, 75,
                    "purchase250", -42) {}
};

class BuyPower200 final : public PowerButton {
 public:
  static constexpr std::string_view kKind = "buyPower200";
  static constexpr Groups kGroups{Group::ui};
  BuyPower200()
      : PowerButton({"spr_buyPower200", "spr_buyPower200Dark", kChoicePressDistance}, 50,
                    "purchase200", 20) {}
};

class BuyPower150 final : public PowerButton {
 public:
  static constexpr std::string_view kKind = "buyPower150";
  static constexpr Groups kGroups{Group::ui};
  BuyPower150()
      : PowerButton({"spr_buyPower150", "spr_buyPower150Dark", kChoicePressDistance}, 25,
                    "purchase150", 80) {}
};

class PowerUpPanel final : public MenuPiece {
 public:
  static constexpr std::string_view kKind = "powerUps";
  static constexpr Groups kGroups{Group::ui};
  PowerUpPanel();
  void drawOverlay(engine::Draw& d) override;

 protected:
  void place() override { placeFromCentre(0, 0); }
};

struct BeginFields {
  double whiteAlpha = 0;
  double firstPlay = 1;

  template <class F>
  void visit(F&& f) const {
    f("whiteAlpha", whiteAlpha);
    f("firstPlay", firstPlay);
  }
};

class Begin final : public ui::MenuButton {
 public:
  static constexpr std::string_view kKind = "begin";
  static constexpr Groups kGroups{Group::ui};
  // After fadeIn, leave and dismiss.
  enum class LaunchTimer { launchVeil = 3, launchMap, tutorialVeil, startTutorial };
  Begin();
  const BeginFields& launch() const { return b_; }

  void onCreate() override;
  void onTimer(int timer) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  void place() override;
  void act() override;

 private:
  void raiseVeil(int timer, LaunchTimer then);
  BeginFields b_;
};

class BackButtonPower final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButtonPower";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override;
  void followUp() override { openNext(world(), MenuInit::Timer::openMapSelect); }
};

// Leaves the menu for the chosen map: the menu music stops, the Spartan is written once more.
void launchMap(engine::World& world);
// Writes the chosen Spartan and map into "restart.ini" (begin's release, the tutorial's start).
void saveRestartChoice(engine::World& world);

void openPowerUpShop(engine::World& world);

inline constexpr std::array<std::string_view, 10> kShopSprites{
    "spr_begin",           "spr_beginDark",   "spr_powerUps",        "spr_buyPower250",
    "spr_buyPower250Dark", "spr_buyPower200", "spr_buyPower200Dark", "spr_buyPower150",
    "spr_buyPower150Dark", "spr_equiped"};

}  // namespace hop::game
