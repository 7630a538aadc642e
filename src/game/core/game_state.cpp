/*
 * Fills the screen measures of the shared game state and lists that state as named fields. The
 * listing is split into one helper per group of variables, and describe calls them in a fixed
 * order. Numbers are added as they are, while sprites and colours are first turned into text. The
 * listing only reads the state, so what it shows is whatever the last writers left there.
 */
#include "game/core/game_state.hpp"

#include <string>

namespace hop::game {

namespace {

std::string spriteName(art::SpriteId id) {
  // A pose that has not been set holds kNoSprite, so it is answered here and the catalogue is only
  // asked about other ids.
  if (id == art::kNoSprite) return "";
  return art::SpriteCatalog::instance().info(id).name;
}

// Channels come out as decimal numbers, so the default c_health reads 183,0,0.
std::string colorText(platform::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

void describeScreen(const GameState& s, engine::Fields& f) {
  f.add("screenSize", s.screenSize);
  f.add("screenW", s.screenW);
  f.add("screenH", s.screenH);
  f.add("aspectRatio", s.aspectRatio);
  f.add("screen_width", s.screen_width);
  f.add("screen_height", s.screen_height);
}

void describeSelection(const GameState& s, engine::Fields& f) {
  f.add("characterSelect", s.characterSelect);
  f.add("mapSelect", s.mapSelect);
  for (std::size_t i = 0; i < s.spartan.size(); ++i) {
    // The array index becomes part of the field name, so reordering the entries changes which
    // unlock each name reports.
    f.add("spartan" + std::to_string(i), s.spartan[i]);
  }
  for (std::size_t i = 0; i < s.map.size(); ++i) f.add("map" + std::to_string(i), s.map[i]);
}

void describeRun(const GameState& s, engine::Fields& f) {
  f.add("coinBank", s.coinBank);
  f.add("coinHold", s.coinHold);
  // bankCoins adds coinBank minus this mark to the saved balance: with 30 collected and 20 already
  // banked, the next step adds 10.
  f.add("lastAddition", s.lastAddition);
  f.add("minutes", s.minutes);
  f.add("seconds", s.seconds);
  f.add("killCount", s.killCount);
  f.add("swordKills", s.swordKills);
  f.add("arrowKills", s.arrowKills);
  f.add("wizardKills", s.wizardKills);
  f.add("heavyKills", s.heavyKills);
  f.add("flyerKills", s.flyerKills);
  f.add("bossCount", s.bossCount);
  f.add("myScore", s.myScore);
  f.add("shift", s.shift);
  f.add("swordCount", s.swordCount);
  f.add("arrowCount", s.arrowCount);
  f.add("wizardCount", s.wizardCount);
  f.add("heavyCount", s.heavyCount);
  f.add("flyerCount", s.flyerCount);
}

// Poses are listed by sprite name, not by id, so the text stays readable without the catalogue's
// numbering.
void describeSpartan(const GameState& s, engine::Fields& f) {
  f.addText("playerHold", spriteName(s.playerHold));
  f.addText("playerJump", spriteName(s.playerJump));
  f.addText("playerFall", spriteName(s.playerFall));
  f.addText("playerRun", spriteName(s.playerRun));
  f.addText("playerSuperCharge", spriteName(s.playerSuperCharge));
  f.addText("playerSuperSwipe", spriteName(s.playerSuperSwipe));
  f.addText("playerSuperAirHold", spriteName(s.playerSuperAirHold));
  f.addText("playerSuperAir", spriteName(s.playerSuperAir));
  f.addText("playerAttTop", spriteName(s.playerAttTop));
  f.addText("playerAttBottom", spriteName(s.playerAttBottom));
  f.add("attackDamage1", s.attackDamage1);
  f.add("attackDamage2", s.attackDamage2);
  f.add("distanceToAttack", s.distanceToAttack);
  f.add("beamHit", s.beamHit);
  f.add("lockedBlast", s.lockedBlast);
  f.add("touchingHighPlatform", s.touchingHighPlatform);
  f.addText("c_healthBright", colorText(s.c_healthBright));
  f.addText("c_health", colorText(s.c_health));
  f.addText("c_healthDark", colorText(s.c_healthDark));
}

void describeLayout(const GameState& s, engine::Fields& f) {
  f.add("groundY", s.groundY);
  f.add("highGroundY", s.highGroundY);
  f.add("highGround2Y", s.highGround2Y);
  f.add("backHillsY", s.backHillsY);
  f.add("backGroundY", s.backGroundY);
  f.add("cloudY", s.cloudY);
  f.add("caveDoorY", s.caveDoorY);
  f.add("caveTopY", s.caveTopY);
  f.add("caveBottomY", s.caveBottomY);
  f.add("cloudSpeed", s.cloudSpeed);
}

void describeTutorial(const GameState& s, engine::Fields& f) {
  f.add("goNorm", s.goNorm);
  f.add("goSuper", s.goSuper);
  f.add("goAir", s.goAir);
  f.add("pressX", s.pressX);
  f.add("pressJump", s.pressJump);
}

}  // namespace

// Copies the six measures together so they all come from the same VirtualScreen. The map layout
// heights are not recomputed here.
void GameState::setScreen(const engine::VirtualScreen& v) {
  screenSize = v.screenSize;
  screenW = v.screenW;
  screenH = v.screenH;
  aspectRatio = v.aspectRatio;
  screen_width = v.screen_width;
  screen_height = v.screen_height;
}

// A new member shows up only once it is added here or in a helper; screens and effects are not
// listed.
void GameState::describe(engine::Fields& f) const {
  describeScreen(*this, f);
  describeSelection(*this, f);
  describeRun(*this, f);
  describeSpartan(*this, f);
  describeLayout(*this, f);
  f.add("spr", static_cast<double>(spr));
  describeTutorial(*this, f);
}

}  // namespace hop::game
