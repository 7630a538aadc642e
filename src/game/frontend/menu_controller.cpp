/*
 * Runs the menu scene from one long-lived entity. buildMenuScene creates MenuInit, whose onCreate
 * fills the GameState from the saved files and then arms the opener of the first screen. After
 * that each screen is built by a timer of this entity: a button that leads on calls openNext,
 * which arms the matching opener. The white veil runs on its own timer beside them.
 */
#include "game/frontend/menu_controller.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/draw.hpp"
#include "engine/ini_store.hpp"
#include "game/core/depths.hpp"
#include "game/core/map_table.hpp"
#include "game/core/named_fields.hpp"
#include "game/frontend/backdrop.hpp"
#include "game/frontend/character_select.hpp"
#include "game/frontend/map_select.hpp"
#include "game/frontend/options_screen.hpp"
#include "game/frontend/power_shop.hpp"
#include "game/frontend/rank_screen.hpp"
#include "game/frontend/saved_values.hpp"
#include "game/frontend/title_screen.hpp"
#include "game/game.hpp"
#include "game/ui/widget.hpp"

namespace hop::game {

namespace {

// The veil waits 30, then falls from 2 by 0.1 a step. Opacity is capped at 1, so the first ten
// steps still show solid white and the next ten fade it out.
constexpr int kVeilHold = 30;
constexpr double kVeilStep = 0.1;

void openTitleScreen(engine::World& w) {
  w.create<StartBtn>(0, 0);
  w.create<LeaderboardBtn>(0, 0);
  w.create<OptionsBtn>(0, 0);
  w.create<Title>(0, 0);
}

// The shop can be reached from the title, where the backdrop already stands, or straight after a
// restart, where it does not. The check keeps a second one from being made.
void openBackdropOnce(engine::World& w) {
  if (ui::findAny<SpartanCliff>(w) == nullptr) createBackdrop(w);
}

}  // namespace

MenuInit::MenuInit() {
  // In the order of the Timer enum, because onTimer casts the timer's index back to that enum.
  static constexpr std::array<std::string_view, 8> kNames{
      "liftVeil",      "openTitle",       "reopenTitle",    "openCharacterSelect",
      "openMapSelect", "openPowerUpShop", "openRankScreen", "openOptions"};
  declareTimers(kNames);
  depth = depth::kScreenTop;
}

void MenuInit::onCreate() {
  loadSaved();
  GameState& s = state(world());
  v_.whiteAlpha = 2;
  // Both choices start at 0 and readRestart, called later, may replace them, so these lines must
  // stay ahead of it.
  s.characterSelect = 0;
  s.mapSelect = 0;
  {
    engine::IniAccess ini(world().storage(), "characterLock.ini");
    // The first Spartan is open whatever the file says. For the others only a stored 1 unlocks; a
    // missing key reads as 0 and stays locked.
    s.spartan[0] = 1;
    for (int i = 1; i < kSpartanCount; ++i) {
      s.spartan[i] = ini.read("character", "unlocked" + std::to_string(i), 0) == 1 ? 1 : 0;
    }
  }
  {
    engine::IniAccess ini(world().storage(), "mapLock.ini");
    s.map[0] = 1;
    for (int i = 1; i < kMapCount; ++i) {
      s.map[i] = ini.read("map", "map" + std::to_string(i), 0) == 1 ? 1 : 0;
    }
  }
  computeScreen(world());
  readRestart();
  arm(Timer::liftVeil, kVeilHold);
}

// Steps 1 and 2: the sound levels, the music and the coin balance.
void MenuInit::loadSaved() {
  {
    engine::IniAccess ini(world().storage(), "sound.ini");
    v_.musicLevel = savedMusicLevel(ini.read("sound", "music", kMusicOn));
    v_.soundLevel = savedSoundLevel(ini.read("sound", "level", 1));
  }
  // The gain is set before the music starts, so the first notes already play at the saved level.
  world().sound().setMasterGain(v_.soundLevel);
  world().sound().startMusic("menuMusic", v_.musicLevel);
  engine::IniAccess bank(world().storage(), "coinBank.ini");
  const double coins = bank.read("coin", "bank", 0);
  // A damaged balance becomes 0: this covers NaN, infinity and negative numbers. Fractions are
  // dropped, so 12.7 loads as 12.
  state(world()).coinBank = std::isfinite(coins) && coins > 0 ? std::floor(coins) : 0;
}

// Step 6: a restart goes back to the shop with the last run's choice; anything else starts
// from the title with the first Spartan and map.
void MenuInit::readRestart() {
  GameState& s = state(world());
  engine::IniAccess ini(world().storage(), "restart.ini");
  v_.fromRestart = ini.read("restart", "goRestart", 0) == 1 ? 1 : 0;
  if (v_.fromRestart == 1) {
    s.characterSelect = savedIndex(ini.read("restart", "character", 0), kSpartanCount);
    s.mapSelect = savedIndex(ini.read("restart", "map", 0), kMapCount);
    // The flag is used up here, so the next start of the menu opens the title unless something
    // sets it again.
    ini.write("restart", "goRestart", 0);
    arm(Timer::openPowerUpShop, 1);
    return;
  }
  // Ends the access to restart.ini before the two choice files are opened.
  ini.close();
  {
    engine::IniAccess character(world().storage(), "selectCharacter.ini");
    // Stores the same 0 that onCreate put in the GameState, so file and memory agree on the first
    // Spartan; the map below is treated alike.
    character.write("select", "character", 0);
  }
  engine::IniAccess map(world().storage(), "selectMap.ini");
  map.write("select", "map", 0);
  arm(Timer::openTitle, 2);
}

void MenuInit::onTimer(int timer) {
  engine::World& w = world();
  switch (static_cast<Timer>(timer)) {
    case Timer::liftVeil:
      if (v_.whiteAlpha > 0) {
        v_.whiteAlpha = std::max(0.0, v_.whiteAlpha - kVeilStep);
        // Repeated subtraction of 0.1 is not exact and can leave a tiny remainder, which would
        // keep the veil alive for one more step.
        if (v_.whiteAlpha < 1e-6) v_.whiteAlpha = 0;
        arm(Timer::liftVeil, 1);
      }
      break;
    case Timer::openTitle:
      openTitleScreen(w);
      openBackdropOnce(w);
      break;
    case Timer::openPowerUpShop:
      openPowerUpShop(w);
      openBackdropOnce(w);
      break;
    case Timer::openCharacterSelect:
      openCharacterSelect(w);
      break;
    case Timer::openMapSelect:
      openMapSelect(w);
      break;
    case Timer::openOptions:
      openOptions(w);
      break;
    // Coming back to the title leaves the backdrop alone, unlike openTitle.
    case Timer::reopenTitle:
      openTitleScreen(w);
      break;
    case Timer::openRankScreen:
      openRankScreen(w);
      break;
  }
}

void MenuInit::drawOverlay(engine::Draw& d) {
  if (!(v_.whiteAlpha > 0)) return;
  const GameState& s = state(world());
  d.rect(0, 0, s.screen_width, s.screen_height, {255, 255, 255}, std::min(1.0, v_.whiteAlpha));
}

void MenuInit::describe(engine::Fields& f) const {
  listFields(f, v_);
}

// The next screen is built from the controller's timer, not inside the calling button. Without a
// controller in the scene the call does nothing.
void openNext(engine::World& world, MenuInit::Timer opener) {
  if (MenuInit* m = ui::findAny<MenuInit>(world)) m->arm(opener, 1);
}

void buildMenuScene(engine::World& world) {
  GameState& s = state(world);
  s.screens.reset();
  // The screen is opened before MenuInit exists, since the widgets it creates later belong to it.
  s.screens.open(kMenuScreen);
  world.setBackground(kMenuSky);
  world.create<MenuInit>(0, 0);
}

// Collects the sprites of every menu screen, as all of them open within this one scene. Names
// found in two lists are not merged.
std::vector<art::SpriteId> menuSceneSprites(const engine::World&) {
  std::vector<art::SpriteId> out;
  const art::SpriteCatalog& c = art::SpriteCatalog::instance();
  for (std::string_view name : kTitleSprites) out.push_back(c.find(name));
  for (std::string_view name : kBackdropSprites) out.push_back(c.find(name));
  for (std::string_view name : kChoiceSprites) out.push_back(c.find(name));
  for (std::string_view name : kShopSprites) out.push_back(c.find(name));
  for (std::string_view name : kOptionsSprites) out.push_back(c.find(name));
  for (std::string_view name : kRankScreenSprites) out.push_back(c.find(name));
  return out;
}

}  // namespace hop::game
