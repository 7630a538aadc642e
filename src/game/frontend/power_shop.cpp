/*
 * Runs the shop shown before a run starts. Each PowerButton loads its own bought flag and pays
 * from coinBank in the GameState, which all the buttons share. Begin saves the choice, raises a
 * white veil over the screen and then launches the map, or the tutorial on a first play. The back
 * button sends everything away instead.
 */
#include "game/frontend/power_shop.hpp"

#include <algorithm>
#include <string>

#include "engine/draw.hpp"
#include "engine/ini_store.hpp"
#include "engine/tolerance.hpp"
#include "game/core/depths.hpp"
#include "game/core/map_table.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/screen_moves.hpp"
#include "game/game.hpp"
#include "game/tutorial/tutorial.hpp"

namespace hop::game {

namespace {

// The veil climbs to 2 by 0.1 a step and is solid white from 1 on. The launch then waits another
// 30, so the scene changes behind full white.
constexpr int kLaunchHold = 30;
constexpr double kVeilStep = 0.1, kVeilTop = 2;

}  // namespace

// --- power-up buttons ---

PowerButton::PowerButton(const ui::MenuButtonLook& look, double price, std::string_view key,
                         double dy)
    : MenuButton(kMenuScreen, look), key_(key), dy_(dy) {
  p_.price = price;
}

void PowerButton::onCreate() {
  MenuButton::onCreate();
  engine::IniAccess ini(world().storage(), "powerUp.ini");
  // Read again each time the shop opens; only a stored 1 counts as bought, and a missing key reads
  // as 0.
  p_.bought = ini.read("power", key_, 0) == 1 ? 1 : 0;
  if (p_.bought == 1) setSprite("spr_equiped");
}

void PowerButton::place() {
  placeFromCentre(35, dy_ * verticalScale(state(world())));
}

// Once bought it ignores every touch.
void PowerButton::onTouchPressed(const engine::Touch& t) {
  // takePress is tested last, so a bought or disabled button does not claim the touch.
  if (p_.bought == 1 || !enabled() || !takePress(within(t, look().pressDistance))) return;
  // A balance equal to the price is enough: 200 coins buy at a price of 200.
  const bool affordable = state(world()).coinBank - p_.price >= 0;
  world().sound().play(affordable ? "snd_buttonPressPause" : "snd_cantSelect");
  if (!affordable) shake();
  // goR marks the press as waiting for its release, and goBtn at 0 blocks another until then. This
  // happens even when the coins are short, so the dark sprite shows either way.
  buttonFields().goBtn = 0;
  buttonFields().goR = 1;
  setSprite(look().darkSprite);
}

void PowerButton::onTouchReleased(const engine::Touch&) {
  if (buttonFields().goR != 1) return;
  buttonFields().goR = 0;
  buttonFields().goBtn = 1;
  // The balance is read again rather than kept from the press, so coins spent in between count.
  // Where the finger lifts does not matter.
  if (state(world()).coinBank - p_.price >= 0) {
    buy();
  } else {
    setSprite(look().sprite);
  }
}

// The power-up is stored before the balance is lowered, so a purchase that cannot be saved (or
// is cut short) never takes coins for nothing.
void PowerButton::buy() {
  {
    engine::IniAccess ini(world().storage(), "powerUp.ini");
    ini.write("power", key_, 1);
    // Both the write and the closing of the file must succeed; otherwise the purchase stops here
    // with the balance and the bought flag untouched.
    if (ini.failed() || !ini.close()) {
      refuse();
      return;
    }
  }
  GameState& s = state(world());
  s.coinBank -= p_.price;
  p_.bought = 1;
  setSprite("spr_equiped");
  engine::IniAccess bank(world().storage(), "coinBank.ini");
  bank.write("coin", "bank", s.coinBank);
}

// The release has already set goBtn back to 1, so the player can try again.
void PowerButton::refuse() {
  world().sound().play("snd_cantSelect");
  shake();
  setSprite(look().sprite);
}

// The price is painted on the button, so the whole button shakes.
void PowerButton::drawOverlay(engine::Draw& d) {
  drawSprite(d, alpha, shakeOffset());
}

void PowerButton::describe(engine::Fields& f) const {
  MenuButton::describe(f);
  listFields(f, p_);
}

// --- the panel ---

PowerUpPanel::PowerUpPanel() : MenuPiece(kMenuScreen, {"spr_powerUps", "spr_powerUps"}) {
  animSpeed = 0.3;
  // Behind the buttons it holds, though it is made after them.
  depth = depth::kScreen + 1;
}

void PowerUpPanel::drawOverlay(engine::Draw& d) {
  // Shrinks with the buttons' offsets on a low screen, so its rows stay behind them.
  drawScaled(d, *this, 1.2 * verticalScale(state(world())));
}

// --- begin ---

Begin::Begin() : MenuButton(kMenuScreen, {"spr_begin", "spr_beginDark", kChoicePressDistance}) {
  static constexpr std::array<std::string_view, 4> kNames{"launchVeil", "launchMap", "tutorialVeil",
                                                          "startTutorial"};
  declareTimers(kNames);
  // Its veil covers every other element of the screen.
  depth = depth::kScreenTop;
}

void Begin::onCreate() {
  MenuButton::onCreate();
  engine::IniAccess ini(world().storage(), "firstPlay.ini");
  // Anything but a stored 0 counts as a first play, including a file that does not exist yet.
  b_.firstPlay = ini.read("first", "play", 1) == 0 ? 0 : 1;
}

void Begin::place() {
  placeFromCentre(0, 135 * verticalScale(state(world())));
}

void Begin::act() {
  engine::World& w = world();
  if (b_.firstPlay == 0) {
    armIndex(static_cast<int>(LaunchTimer::launchVeil), 1);
  } else {
    armIndex(static_cast<int>(LaunchTimer::tutorialVeil), 1);
    engine::IniAccess first(w.storage(), "firstPlay.ini");
    // Written when the tutorial is chosen, not when it ends, so leaving it early does not bring it
    // up again at the next begin.
    first.write("first", "play", 0);
  }
  saveRestartChoice(w);
  // From here on no purchase or step back can happen under the rising veil.
  disableEach<BuyPower250, BuyPower200, BuyPower150, BackButtonPower>(w);
  disable();
}

// Arms its own timer again until the veil is at its top, then arms the launch. From 0 that takes
// twenty steps, and the twenty-first call starts the hold.
void Begin::raiseVeil(int timer, LaunchTimer then) {
  if (engine::below(b_.whiteAlpha, kVeilTop)) {
    b_.whiteAlpha = std::min(kVeilTop, b_.whiteAlpha + kVeilStep);
    // Sums of 0.1 are not exact, so a value within tolerance of the top is set to it.
    if (engine::near(b_.whiteAlpha, kVeilTop)) b_.whiteAlpha = kVeilTop;
    armIndex(timer, 1);
    return;
  }
  armIndex(static_cast<int>(then), kLaunchHold);
}

void Begin::onTimer(int timer) {
  switch (timer) {
    case static_cast<int>(LaunchTimer::launchVeil):
      raiseVeil(timer, LaunchTimer::launchMap);
      return;
    case static_cast<int>(LaunchTimer::tutorialVeil):
      raiseVeil(timer, LaunchTimer::startTutorial);
      return;
    case static_cast<int>(LaunchTimer::launchMap):
      launchMap(world());
      return;
    case static_cast<int>(LaunchTimer::startTutorial):
      openTutorial(world());
      return;
    default:
      // Timers outside the launch belong to the button itself and must still reach the base class.
      MenuButton::onTimer(timer);
  }
}

void Begin::drawOverlay(engine::Draw& d) {
  drawSprite(d, alpha);
  if (!(b_.whiteAlpha > 0)) return;
  const GameState& s = state(world());
  d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, std::min(1.0, b_.whiteAlpha));
}

void Begin::describe(engine::Fields& f) const {
  MenuButton::describe(f);
  listFields(f, b_);
}

void BackButtonPower::act() {
  engine::World& w = world();
  leave();
  dismissEach<Begin>(w);
  leaveEach<PowerUpPanel, MenuCoinCount, BuyPower250, BuyPower200, BuyPower150>(w);
  // The buy buttons and Begin are disabled too, so neither a purchase nor a launch can start while
  // the shop closes.
  disableEach<BuyPower250, BuyPower200, BuyPower150, Begin>(w);
}

// Leaves goRestart as it is: readRestart uses these two values only when that flag is 1.
void saveRestartChoice(engine::World& world) {
  const GameState& s = state(world);
  engine::IniAccess restart(world.storage(), "restart.ini");
  restart.write("restart", "character", s.characterSelect);
  restart.write("restart", "map", s.mapSelect);
}

void launchMap(engine::World& w) {
  const GameState& s = state(w);
  w.sound().freeMusic();
  {
    engine::IniAccess ini(w.storage(), "selectCharacter.ini");
    ini.write("select", "character", s.characterSelect);
  }
  // The map number travels in the scene name, so map 2 gives "map:2", while the character goes
  // through the file written above.
  w.changeScene("map:" + std::to_string(validMap(s.mapSelect)));
}

void openPowerUpShop(engine::World& w) {
  w.create<BuyPower250>(0, 0);
  w.create<BuyPower200>(0, 0);
  w.create<BuyPower150>(0, 0);
  w.create<PowerUpPanel>(0, 0);
  w.create<Begin>(0, 0);
  w.create<BackButtonPower>(0, 0);
  w.create<MenuCoinCount>(0, 0);
}

}  // namespace hop::game
