#pragma once
// What character select and map select share: a choice browsed with two arrows (acting on the
// press and wrapping), a picture of what is shown, a select button that confirms an unlocked
// choice or unlocks a locked one for 300 coins, a back button and the coin counter.
#include <array>
#include <span>
#include <string_view>

#include "game/frontend/menu_controller.hpp"
#include "game/ui/menu_button.hpp"

namespace hop::game {

struct GameState;

// Where the lock display of a select button goes, from the screen centre.
struct LockLayout {
  double box1[4], box2[4];
  std::string_view text;
  double textY, priceX, priceY, coinX, coinY;
};

struct Choice {
  enum class Which { spartan, map } which;
  int count;
  std::string_view selectFile, selectKey;              // the chosen one, section "select"
  std::string_view lockFile, lockSection, lockPrefix;  // the unlock flags, "unlocked1" ...
  bool lockAtPress;  // the arrow shows the lock at once rather than at refreshLock
  LockLayout lock;
};

inline constexpr double kUnlockCost = 300;

// Everything the two select screens can show.
inline constexpr std::array<std::string_view, 32> kChoiceSprites{
    "spr_select",     "spr_selectDark",     "spr_unlockBtn",   "spr_unlockBtnDark",
    "spr_switchLeft", "spr_switchLeftDark", "spr_switchRight", "spr_switchRightDark",
    "spr_backBtn",    "spr_backBtnDark",    "spr_coin",        "spr_normHold",
    "spr_coolHold",   "spr_spearHold",      "spr_axeHold",     "spr_maceHold",
    "spr_purpleHold", "spr_playerLegHold",  "spr_medHold",     "spr_stats0",
    "spr_stats1",     "spr_stats2",         "spr_stats3",      "spr_stats4",
    "spr_stats5",     "spr_stats6",         "spr_stats7",      "spr_mapShoreline",
    "spr_mapForest",  "spr_mapCountryside", "spr_mapCity",     "spr_mapVolcanoe"};
inline constexpr double kChoicePressDistance = 5;

double& chosen(GameState& s, const Choice& c);
double& unlockFlag(GameState& s, const Choice& c, int i);
// Vertical offsets from the centre shrink on screens less high than 16:9 (wide phones).
double verticalScale(const GameState& s);

// Fades in and out like a button, never takes a press.
class MenuPiece : public ui::MenuButton {
 public:
  using MenuButton::MenuButton;
  void onTouchPressed(const engine::Touch&) override {}
  void onTouchReleased(const engine::Touch&) override {}
  bool pressable() const override { return false; }

 protected:
  void act() override {}
};

class ChoiceSelect : public ui::MenuButton {
 public:
  explicit ChoiceSelect(const Choice& c);
  bool locked() const { return locked_ == 1; }
  double cost() const { return cost_; }
  // After an arrow press: the lock at once where the screen shows it so, then refreshLock.
  void choiceChanged();

  void onCreate() override;
  void onTimer(int timer) override;
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  void place() override;
  void act() override {}
  // The confirm: leave toward the next screen with the rest of this one.
  virtual void confirm() = 0;

 private:
  void refreshLock();
  void unlock();
  void refuse();
  const Choice& choice_;
  double locked_ = 0, cost_ = 0;
};

class ChoiceArrow : public ui::MenuButton {
 public:
  ChoiceArrow(const Choice& c, int step, double dx);
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;

 protected:
  void place() override;
  void act() override {}
  virtual ChoiceSelect* select() = 0;

 private:
  const Choice& choice_;
  int step_;
  double dx_;
};

// The picture of what is shown: one sprite per choice, animated at 0.3, with a caption.
class ChoicePicture : public MenuPiece {
 public:
  ChoicePicture(const Choice& c, std::span<const std::string_view> sprites, double dy,
                double scale);
  void onCreate() override;
  void update() override;
  void drawOverlay(engine::Draw& d) override;

 protected:
  void place() override;
  const Choice& choice() const { return choice_; }
  void drawPicture(engine::Draw& d) const;

 private:
  void show();
  const Choice& choice_;
  std::span<const std::string_view> sprites_;
  double dy_, scale_;
};

class MenuCoinCount final : public MenuPiece {
 public:
  static constexpr std::string_view kKind = "menuCoinCount";
  static constexpr Groups kGroups{Group::ui};
  MenuCoinCount();
  void drawOverlay(engine::Draw& d) override;

 protected:
  void place() override;
};

// A back button in the top left corner. Escape and the back gesture act as a tap on it
// whenever it could take one.
class MenuBack : public ui::MenuButton {
 public:
  MenuBack();
  void onBack() override;

 protected:
  void place() override;
};

// Draws the widget's sprite at its place, frame and opacity, `scale` times its size.
void drawScaled(engine::Draw& d, const ui::Widget& w, double scale);

// Draws a black caption box and white centred text at the screen centre plus offsets.
void drawCaption(engine::Draw& d, const GameState& s, std::string_view text, double halfWidth,
                 double opacity);

}  // namespace hop::game
