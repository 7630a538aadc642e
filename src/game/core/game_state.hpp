#pragma once
// The game-wide variables: one record for the whole process, shared by every entity. Every
// number is a double (flags are 0 or 1); a value no writer has set yet is 0.
#include <array>

#include "art/sprites.hpp"
#include "engine/fields.hpp"
#include "engine/screen.hpp"
#include "game/effects/effects.hpp"
#include "game/ui/screen_stack.hpp"
#include "platform/renderer.hpp"

namespace hop::game {

struct GameState {
  // --- the virtual screen: computed at start-up, at every menu entry and at run start ---
  double screenSize = 600;
  double screenW = 0, screenH = 0;
  double aspectRatio = 0;
  double screen_width = 600;
  double screen_height = 337.5;

  // --- selection and unlocks (front end) ---
  double characterSelect = 0;
  double mapSelect = 0;
  std::array<double, 8> spartan{1, 0, 0, 0, 0, 0, 0, 0};  // spartan0 ... spartan7
  std::array<double, 5> map{1, 0, 0, 0, 0};               // map0 ... map4

  // --- coins: in the menu the whole balance, in a run this run's pick-ups ---
  double coinBank = 0;
  double coinHold = 0;
  double lastAddition = 0;  // how much of this run's coinBank is already in the saved bank

  // --- run clock, tallies and score ---
  double minutes = 0, seconds = 0;
  double killCount = 0;
  double swordKills = 0, arrowKills = 0, wizardKills = 0, heavyKills = 0, flyerKills = 0;
  double bossCount = 0;
  double myScore = 0;
  double shift = 35;  // vertical offset of the results screen's layout

  // --- live enemies, which cap the spawn director ---
  double swordCount = 0, arrowCount = 0, wizardCount = 0, heavyCount = 0, flyerCount = 0;

  // --- what the Spartan publishes for everyone else ---
  // The current Spartan's animation for each pose; his pose is whichever of these he shows.
  art::SpriteId playerHold = art::kNoSprite;
  art::SpriteId playerJump = art::kNoSprite;
  art::SpriteId playerFall = art::kNoSprite;
  art::SpriteId playerRun = art::kNoSprite;
  art::SpriteId playerSuperCharge = art::kNoSprite;
  art::SpriteId playerSuperSwipe = art::kNoSprite;
  art::SpriteId playerSuperAirHold = art::kNoSprite;
  art::SpriteId playerSuperAir = art::kNoSprite;
  art::SpriteId playerAttTop = art::kNoSprite;
  art::SpriteId playerAttBottom = art::kNoSprite;
  double attackDamage1 = 0, attackDamage2 = 0;
  double distanceToAttack = 100;
  double beamHit = 0;
  double lockedBlast = 0;
  double touchingHighPlatform = 0;
  platform::Color c_healthBright{255, 152, 152};
  platform::Color c_health{183, 0, 0};
  platform::Color c_healthDark{100, 0, 0};

  // --- map layout: heights above the bottom of the virtual screen, set at run start ---
  double groundY = 0, highGroundY = 0, highGround2Y = 0;
  double backHillsY = 0, backGroundY = 0, cloudY = 0;
  double caveDoorY = 0, caveTopY = 0, caveBottomY = 0;
  double cloudSpeed = 0;  // the clouds' own leftward drift per frame

  // --- audio and screens ---
  // The music emitter `s_emit` is the world's SoundBoard music (sound().startMusic/freeMusic).
  platform::SnapshotId spr = 0;  // the picture behind the pause menu; 0 while none is taken
  ui::ScreenStack screens;       // which screen takes touches; reset by every scene
  Effects effects;               // drawing-only feedback; reset by every map scene, not dumped

  // --- tutorial flags ---
  double goNorm = 0, goSuper = 0, goAir = 0, pressX = 0, pressJump = 0;

  void setScreen(const engine::VirtualScreen& v);
  void describe(engine::Fields& f) const;
};

}  // namespace hop::game
