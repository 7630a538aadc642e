/*
 * Runs the slider and the music switch, which each carry one value between "sound.ini", the mixer
 * and the overlay. A slider reads its level when created, then a press, each held frame and the
 * release pass through `follow`, which moves the knob and sets the master gain together; the file
 * is written on release. The switch holds no flag of its own: the sprite it shows is its state, so
 * a press reads the sprite, stores the opposite value and then changes the sprite.
 */
#include "game/ui/sound_options.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ini_store.hpp"
#include "engine/tolerance.hpp"
#include "engine/world.hpp"
#include "game/core/named_fields.hpp"
#include "game/game.hpp"

namespace hop::game::ui {

namespace {

// How far outside the sprite's box, on each side, a press still counts.
constexpr double kGrabDistance = 10;
constexpr double kMusicBelow = 80;

// A saved level outside the track (or not a number) sits at its nearest end, or the default.
double savedLevel(engine::World& world) {
  engine::IniAccess ini(world.storage(), "sound.ini");
  const double level = ini.read("sound", "level", 1);
  // Finiteness is tested first because `std::clamp` hands NaN back unchanged; either infinity also
  // becomes 1.
  return std::isfinite(level) ? std::clamp(level, 0.0, 1.0) : 1.0;
}

}  // namespace

SoundSlider::SoundSlider(std::string_view screen) : Widget(screen) {
  setSprite("spr_pauseSound");
  animSpeed = 0;
}

void SoundSlider::onCreate() {
  v_.soundLevel = savedLevel(world());
  placeFromCentre(0, 0);
  // `screenX()` is still the screen centre here, so this must come between the two placements.
  // With the centre at 400 and a level of 0.25 the knob stands at 400 - 100 + 50 = 350.
  v_.theX = screenX() - kTrack / 2 + v_.soundLevel * kTrack;
  placeOnScreen(v_.theX, screenY());
  world().sound().setMasterGain(v_.soundLevel);
}

void SoundSlider::onTouchPressed(const engine::Touch& t) {
  if (!takePress(within(t, kGrabDistance))) return;
  world().sound().play("snd_buttonPressPause");
  v_.holdingSound = 1;
  // The knob jumps to the touch at once, without waiting for a drag.
  follow(t.overlayX);
}

// The knob follows the touch along the track and stops at its ends.
void SoundSlider::follow(double touchX) {
  const double left = state(world()).screen_width * 0.5 - kTrack / 2;
  // A touch that is not finite leaves the knob where it is. With the track from 300 to 500, a
  // touch at 350 gives level 0.25 and one at 900 stops at 500, level 1.
  const double t = std::isfinite(touchX) ? std::clamp(touchX, left, left + kTrack) : v_.theX;
  v_.theX = t;
  v_.soundLevel = (t - left) / kTrack;
  // Rounding could leave the ends a hair off, so they are snapped to exactly 0 and 1.
  if (engine::near(v_.soundLevel, 0)) v_.soundLevel = 0;
  if (engine::near(v_.soundLevel, 1)) v_.soundLevel = 1;
  placeOnScreen(v_.theX, screenY());
  world().sound().setMasterGain(v_.soundLevel);
}

void SoundSlider::update() {
  // No hit test here: once held, the knob keeps following a touch that strays off it.
  if (v_.holdingSound == 1 && world().primaryDown()) follow(world().input().primaryX());
}

// Wherever the touch is let go, the level is kept.
void SoundSlider::onTouchReleased(const engine::Touch& t) {
  // Only a press this slider took sets the flag, so other releases neither move the knob nor write
  // the file.
  if (v_.holdingSound != 1) return;
  follow(t.overlayX);
  engine::IniAccess ini(world().storage(), "sound.ini");
  ini.write("sound", "level", v_.soundLevel);
  v_.holdingSound = 0;
}

void SoundSlider::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5;
  // Each part is skipped when the knob stands at its end of the track, which avoids a box of no
  // width.
  if (v_.theX > cx - kTrack / 2) {
    d.roundRect(cx - kTrack / 2, cy - 10, v_.theX, cy + 10, 6, {255, 0, 0}, opacity());
  }
  if (v_.theX < cx + kTrack / 2) {
    d.roundRect(v_.theX, cy - 10, cx + kTrack / 2, cy + 10, 6, {128, 0, 0}, opacity());
  }
  drawSprite(d, opacity());
}

void SoundSlider::describe(engine::Fields& f) const {
  listFields(f, v_);
}

MusicSwitch::MusicSwitch(std::string_view screen) : Widget(screen) {
  animSpeed = 0;
}

bool MusicSwitch::on() const {
  return sprite == art::SpriteCatalog::instance().find("spr_pauseMusic");
}

void MusicSwitch::onCreate() {
  engine::IniAccess ini(world().storage(), "sound.ini");
  const double music = ini.read("sound", "music", kOn);
  // Anything stored other than 0 shows as on; the mixer's music gain is not touched here.
  setSprite(music == 0 ? "spr_pauseMusicOff" : "spr_pauseMusic");
  placeFromCentre(0, kMusicBelow);
}

// Only 0 or 0.3 is ever stored, and the music follows at once.
void MusicSwitch::onTouchPressed(const engine::Touch& t) {
  if (!takePress(within(t, kGrabDistance))) return;
  world().sound().play("snd_buttonPressPause");
  // Must be read before `setSprite` below, since `on()` looks at the sprite.
  const double level = on() ? 0 : kOn;
  {
    engine::IniAccess ini(world().storage(), "sound.ini");
    ini.write("sound", "music", level);
  }
  world().sound().setMusicGain(level);
  setSprite(level == 0 ? "spr_pauseMusicOff" : "spr_pauseMusic");
}

void openSoundOptions(engine::World& world, std::string_view screen) {
  // The view's corner is only a starting position; each `onCreate` places its widget from the
  // screen centre.
  world.create<SoundLevel>(world.view().x, world.view().y, screen);
  world.create<MusicLevel>(world.view().x, world.view().y, screen);
}

void closeSoundOptions(engine::World& world) {
  // Goes by kind alone, so the pair is removed whichever screen it was opened for.
  removeAll<SoundLevel>(world);
  removeAll<MusicLevel>(world);
}

}  // namespace hop::game::ui
