/*
 * Implements the widgets shared by the screens where one item is browsed, unlocked and confirmed.
 * An arrow writes the new index to GameState and to its file, then tells the select button, which
 * works out from the unlock flags whether a press will confirm or buy. The pictures poll the same
 * index. Presses only mark a button through goR, and the select button does its real work on
 * release. A Choice tells the code which setting, flags and files to use.
 */
#include "game/frontend/choice_screen.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/draw.hpp"
#include "engine/ini_store.hpp"
#include "game/game.hpp"
#include "game/ui/label.hpp"

namespace hop::game {

namespace {

constexpr int kRefreshLock = 3;  // after fadeIn, leave and dismiss
constexpr platform::Color kBlack{0, 0, 0}, kWhite{255, 255, 255};
constexpr double kBoxOpacity = 0.7;

// The rectangle {x1, y1, x2, y2} from the screen centre, its heights scaled like the layout.
void centredBox(engine::Draw& d, const GameState& s, const double (&b)[4], double opacity) {
  // Only heights are multiplied by k; widths stay as given on a low screen.
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5, k = verticalScale(s);
  d.rect(cx + b[0], cy + b[1] * k, cx + b[2], cy + b[3] * k, kBlack, kBoxOpacity * opacity);
}

}  // namespace

// Returns a reference into GameState, so an assignment through it changes the selection for each
// widget that reads it.
double& chosen(GameState& s, const Choice& c) {
  return c.which == Choice::Which::spartan ? s.characterSelect : s.mapSelect;
}

double& unlockFlag(GameState& s, const Choice& c, int i) {
  // at() throws for an index outside the list, so the stored choice has to be in range before this
  // is called.
  return c.which == Choice::Which::spartan ? s.spartan.at(static_cast<std::size_t>(i))
                                           : s.map.at(static_cast<std::size_t>(i));
}

double verticalScale(const GameState& s) {
  // Layouts keep full size from a height of 337.5 upward and only ever shrink: 270 gives 0.8.
  return std::min(1.0, s.screen_height / 337.5);
}

void drawCaption(engine::Draw& d, const GameState& s, std::string_view text, double halfWidth,
                 double opacity) {
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5, k = verticalScale(s);
  d.rect(cx - halfWidth, cy - 122 * k, cx + halfWidth, cy - 92 * k, kBlack, kBoxOpacity * opacity);
  ui::drawLabel(d, {art::Font::body, platform::HAlign::center, kWhite}, text, cx, cy - 120 * k,
                opacity);
}

// --- the select button ---

ChoiceSelect::ChoiceSelect(const Choice& c)
    : MenuButton(kMenuScreen, {"spr_select", "spr_selectDark", kChoicePressDistance}), choice_(c) {
  static constexpr std::array<std::string_view, 1> kNames{"refreshLock"};
  declareTimers(kNames);
}

void ChoiceSelect::onCreate() {
  MenuButton::onCreate();
  cost_ = 0;
  locked_ = 0;
  // Comes after the resets, because it sets cost_ only when the item is locked.
  refreshLock();
}

void ChoiceSelect::place() {
  placeFromCentre(0, 135 * verticalScale(state(world())));
}

void ChoiceSelect::refreshLock() {
  GameState& s = state(world());
  const int n = static_cast<int>(chosen(s, choice_));
  if (unlockFlag(s, choice_, n) == 1) {
    // cost_ may keep an old value here; a release on an unlocked item confirms before the cost is
    // looked at.
    locked_ = 0;
    setSprite("spr_select");
  } else {
    locked_ = 1;
    cost_ = kUnlockCost;
    setSprite("spr_unlockBtn");
  }
}

void ChoiceSelect::choiceChanged() {
  // With lockAtPress the lock follows the arrow at once. Otherwise locked_ and the sprite keep
  // their values until the timer armed below calls refreshLock().
  if (choice_.lockAtPress) {
    refreshLock();
  } else if (chosen(state(world()), choice_) != 0) {
    cost_ = kUnlockCost;
  }
  armIndex(kRefreshLock, 1);
}

void ChoiceSelect::onTimer(int timer) {
  if (timer == kRefreshLock) {
    refreshLock();
    return;
  }
  // The other timers belong to the base button and must still reach it.
  MenuButton::onTimer(timer);
}

void ChoiceSelect::onTouchPressed(const engine::Touch& t) {
  // enabled() is tested first, so a disabled button does not take a press meant for something
  // else.
  if (!enabled() || !takePress(within(t, look().pressDistance))) return;
  // A balance equal to the cost is enough: 300 coins against 300 leaves 0 and passes, 299 does
  // not.
  const bool affordable = state(world()).coinBank - cost_ >= 0;
  world().sound().play(!locked() || affordable ? "snd_buttonPressPause" : "snd_cantSelect");
  if (locked() && !affordable) shake();
  buttonFields().goBtn = 0;
  // Marks the press as this button's own; a release without it is ignored.
  buttonFields().goR = 1;
  setSprite(locked() ? "spr_unlockBtnDark" : "spr_selectDark");
}

void ChoiceSelect::onTouchReleased(const engine::Touch&) {
  if (buttonFields().goR != 1) return;
  buttonFields().goR = 0;
  if (!locked()) {
    setSprite("spr_select");
    // goBtn stays at 0 on this path, unlike the unlock path below, which sets it back to 1 so the
    // button can be pressed again.
    confirm();
    return;
  }
  buttonFields().goBtn = 1;
  // Tested again because the press only chose the sound and the shake; the purchase is decided
  // here.
  if (state(world()).coinBank - cost_ >= 0) {
    unlock();
  } else {
    setSprite("spr_unlockBtn");
  }
}

// The flag is stored before the balance is lowered: an unlock that cannot be saved takes no
// coins, and one cut short between the two writes has given the item, not taken the coins.
void ChoiceSelect::unlock() {
  GameState& s = state(world());
  const int n = static_cast<int>(chosen(s, choice_));
  {
    engine::IniAccess lock(world().storage(), choice_.lockFile);
    // The item's number is part of the key: prefix "unlocked" and choice 3 give "unlocked3".
    lock.write(choice_.lockSection, std::string(choice_.lockPrefix) + std::to_string(n), 1);
    // Closed by hand inside the test so that a failure on closing is also caught while the coins
    // are still untouched.
    if (lock.failed() || !lock.close()) {
      refuse();
      return;
    }
  }
  locked_ = 0;
  s.coinBank -= cost_;
  // refreshLock() reads this flag and not the file, so without it the item would show as locked
  // again on the next refresh.
  unlockFlag(s, choice_, n) = 1;
  engine::IniAccess bank(world().storage(), "coinBank.ini");
  bank.write("coin", "bank", s.coinBank);
  setSprite("spr_select");
}

void ChoiceSelect::refuse() {
  world().sound().play("snd_cantSelect");
  shake();
  setSprite("spr_unlockBtn");
}

void ChoiceSelect::drawOverlay(engine::Draw& d) {
  drawSprite(d, alpha);
  // The panel, price and coin belong to a locked item only; the button itself is already drawn.
  if (!locked() || !(alpha > 0)) return;
  const GameState& s = state(world());
  const LockLayout& l = choice_.lock;
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5, k = verticalScale(s);
  centredBox(d, s, l.box1, alpha);
  centredBox(d, s, l.box2, alpha);
  const ui::Label white{art::Font::body, platform::HAlign::center, kWhite};
  ui::drawLabel(d, white, l.text, cx, cy + l.textY * k, alpha);
  // Applied to the price and its coin alone, so a refused purchase shakes those while the caption
  // stays put.
  const double dx = shakeOffset();
  ui::drawLabel(d, white, ui::wholeText(cost_ > 0 ? cost_ : kUnlockCost), cx + l.priceX + dx,
                cy + l.priceY * k, alpha);
  platform::SpriteDraw coin;
  coin.sprite = art::SpriteCatalog::instance().find("spr_coin");
  coin.x = cx + l.coinX + dx;
  coin.y = cy + l.coinY * k;
  coin.xscale = coin.yscale = 0.4;
  coin.alpha = alpha;
  d.sprite(coin);
}

void ChoiceSelect::describe(engine::Fields& f) const {
  MenuButton::describe(f);
  f.add("locked", locked_);
  f.add("cost", cost_);
}

// --- the arrows ---

ChoiceArrow::ChoiceArrow(const Choice& c, int step, double dx)
    : MenuButton(
          kMenuScreen,
          step < 0
              ? ui::MenuButtonLook{"spr_switchLeft", "spr_switchLeftDark", kChoicePressDistance}
              : ui::MenuButtonLook{"spr_switchRight", "spr_switchRightDark", kChoicePressDistance}),
      choice_(c),
      step_(step),
      dx_(dx) {}

void ChoiceArrow::place() {
  placeFromCentre(dx_, 0);
}

// Acts on the press and stays enabled; each press steps once.
void ChoiceArrow::onTouchPressed(const engine::Touch& t) {
  if (!enabled() || !takePress(within(t, look().pressDistance))) return;
  world().sound().play("snd_selectCharacter");
  setSprite(look().darkSprite);
  buttonFields().goR = 1;
  GameState& s = state(world());
  double& c = chosen(s, choice_);
  // The count is added first because % keeps a negative sign in C++: from 0 a step of -1 gives (0
  // - 1 + 8) % 8 = 7, and from 7 a step of 1 gives 16 % 8 = 0.
  c = (static_cast<int>(c) + step_ + choice_.count) % choice_.count;
  {
    engine::IniAccess ini(world().storage(), choice_.selectFile);
    ini.write("select", choice_.selectKey, c);
  }
  // Told last, since choiceChanged() reads the index just written.
  if (ChoiceSelect* sel = select()) sel->choiceChanged();
}

void ChoiceArrow::onTouchReleased(const engine::Touch&) {
  if (buttonFields().goR != 1) return;
  buttonFields().goR = 0;
  setSprite(look().sprite);
}

// --- the picture, the coin counter and the back button ---

ChoicePicture::ChoicePicture(const Choice& c, std::span<const std::string_view> sprites, double dy,
                             double scale)
    : MenuPiece(kMenuScreen, {sprites[0], sprites[0]}),
      choice_(c),
      sprites_(sprites),
      dy_(dy),
      scale_(scale) {}

void ChoicePicture::onCreate() {
  MenuPiece::onCreate();
  show();
  animSpeed = 0.3;
}

void ChoicePicture::place() {
  placeFromCentre(0, dy_ * verticalScale(state(world())));
}

// Follows the arrows in the frame they are pressed.
void ChoicePicture::update() {
  show();
}

void ChoicePicture::show() {
  const int n = static_cast<int>(chosen(state(world()), choice_));
  // An index past the list shows the last picture, for example 9 with eight sprites gives entry 7.
  const auto i = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(sprites_.size()) - 1));
  const art::SpriteId want = art::SpriteCatalog::instance().find(sprites_[i]);
  // Set only on a change; update() calls this each time, and an unconditional set would hold the
  // animation at frame 0.
  if (sprite != want) setSprite(want, 0);
}

void drawScaled(engine::Draw& d, const ui::Widget& w, double scale) {
  if (w.sprite == art::kNoSprite || !(w.alpha > 0)) return;
  platform::SpriteDraw p;
  p.sprite = w.sprite;
  p.frame = static_cast<int>(w.frame);
  p.x = w.screenX();
  p.y = w.screenY();
  p.xscale = p.yscale = scale;
  p.alpha = w.alpha;
  d.sprite(p);
}

void ChoicePicture::drawPicture(engine::Draw& d) const {
  drawScaled(d, *this, scale_);
}

void ChoicePicture::drawOverlay(engine::Draw& d) {
  drawPicture(d);
}

MenuCoinCount::MenuCoinCount() : MenuPiece(kMenuScreen, {"spr_coin", "spr_coin"}) {}

void MenuCoinCount::place() {
  // Measured from the right and top edges, so it is not affected by verticalScale().
  placeOnScreen(state(world()).screen_width - 80, 30);
}

// The count stands left of the coin so the icon is never under its digits.
void MenuCoinCount::drawOverlay(engine::Draw& d) {
  drawSprite(d, alpha);
  if (!(alpha > 0)) return;
  ui::drawLabel(d, {art::Font::counter, platform::HAlign::right, kBlack},
                ui::wholeText(state(world()).coinBank), screenX() - 15, screenY() - 16, alpha);
}

MenuBack::MenuBack() : MenuButton(kMenuScreen, {"spr_backBtn", "spr_backBtnDark", 5}) {}

void MenuBack::onBack() {
  if (!enabled() || !takeBack()) return;
  world().sound().play("snd_buttonPressPause");
  // Done before act(), so a second back press fails the enabled() test above and cannot start the
  // exit twice.
  disable();
  act();
}

void MenuBack::place() {
  placeOnScreen(70, 25);
}

}  // namespace hop::game
