/*
 * Turns the state of the world into input events, one batch per call of decide. With a hero in
 * play, fight steers by the nearest shot, enemy or pickup; otherwise the keys are released and
 * useMenus taps the button that leads on. hold remembers which keys are down and emits changes
 * alone, so the callers can state the wanted key state on every frame. A tap spans two calls: tap
 * sends the finger down, and the next decide sends nothing but the finger up. The countdowns and
 * tap spacing are counted in calls, so decide should run once per frame.
 */
#include "app/bot.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include "game/core/kind_registry.hpp"

namespace hop::app {

using platform::InputEvent;
using platform::Key;

namespace {

constexpr double kReach = 80;       // it swings once an enemy is this close
constexpr double kShotWatch = 110;  // a shot this close is jumped over
constexpr double kPickupWatch = 400;
constexpr int kSwingEvery = 6, kTapEvery = 20, kScreenIn = 40, kMaps = 5;

game::Groups groupsOf(const engine::Entity& e) {
  // An entity whose kind is not registered belongs to no group, so the searches pass over it.
  const game::KindEntry* entry = game::gameKinds().entryOf(e);
  return entry ? entry->groups : game::Groups{};
}

// The active entity of `group` nearest to `x` along the ground; null when none.
const engine::Entity* nearest(const engine::World& world, game::Group group, double x,
                              double within = std::numeric_limits<double>::infinity()) {
  const engine::Entity* best = nullptr;
  for (const auto& e : world.entities()) {
    if (e->removed() || !e->active() || !groupsOf(*e).has(group)) continue;
    // The strict comparison keeps the earlier entity when two are equally far away.
    if (std::abs(e->x - x) <= within && (!best || std::abs(e->x - x) < std::abs(best->x - x))) {
      best = e.get();
    }
  }
  return best;
}

// Reads a number from what the entity describes about itself. A missing field, or one that does
// not hold a double, gives `otherwise`.
double field(const engine::Entity& e, std::string_view name, double otherwise) {
  engine::Fields f;
  e.describe(f);
  for (const engine::Field& item : f.items()) {
    if (item.name != name) continue;
    if (const double* d = std::get_if<double>(&item.value)) return *d;
  }
  return otherwise;
}

// An active button of `kind` that takes a press now.
const engine::Entity* button(const engine::World& world, std::string_view kind) {
  for (const auto& e : world.entities()) {
    if (e->removed() || !e->active() || e->kindName() != kind) continue;
    // A button that lacks either field counts as ready, since both default to 1; one still fading
    // in, with alpha below 1, does not.
    if (field(*e, "goTouch", 1) >= 1 && field(*e, "alpha", 1) >= 1) return e.get();
  }
  return nullptr;
}

}  // namespace

std::vector<InputEvent> Bot::decide(const engine::World& world) {
  ++tick_;
  Out out;
  if (touchDown_) {  // a tap lasts one frame
    InputEvent up;
    up.type = InputEvent::Type::fingerUp;
    up.primary = true;
    up.x = touchX_;
    up.y = touchY_;
    out.push_back(up);
    touchDown_ = false;
    return out;
  }
  const engine::Entity* hero = nearest(world, game::Group::hero, 0);
  const bool givingUp = giveUpAfter_ > 0 && runFrames_ > giveUpAfter_;
  // A restart button that takes presses means the results screen is up, even if the hero is still
  // in the world.
  if (hero && !givingUp && !button(world, "restartButton")) {
    ended_ = false;
    ++runFrames_;
    fight(world, *hero, out);
  } else {
    // The count is kept while a hero exists, so a run being given up stays given up while the
    // pause menu is worked through.
    if (!hero) runFrames_ = 0;
    releaseKeys(out);
    useMenus(world, out);
  }
  return out;
}

void Bot::fight(const engine::World& world, const engine::Entity& hero, Out& out) {
  // Counted down before the super attack's early return, so the jump key is let go in time during
  // a super attack as well. Set to 2 on frame N, it releases the key on frame N + 2.
  if (jumpLeft_ > 0 && --jumpLeft_ == 0) hold(Key::up, false, out);
  if (superLeft_ > 0) {
    if (--superLeft_ == 0) hold(Key::space, false, out);
    return;
  }
  if (jumpLeft_ == 0 && nearest(world, game::Group::hostileShot, hero.x, kShotWatch)) {
    hold(Key::up, true, out);
    jumpLeft_ = 2;
  }
  const engine::Entity* enemy = nearest(world, game::Group::enemy, hero.x);
  const engine::Entity* pickup = nearest(world, game::Group::pickup, hero.x, kPickupWatch);
  const engine::Entity* target = enemy ? enemy : pickup;
  if (!target) {
    releaseKeys(out);
    return;
  }
  const double dx = target->x - hero.x;
  const bool left = dx < 0;
  // An enemy is approached to within reach, but a pickup is walked right into, as it has no
  // stopping distance. The opposite key is released first so that both are never held together.
  if (std::abs(dx) > kReach || !enemy) {
    hold(left ? Key::right : Key::left, false, out);
    hold(left ? Key::left : Key::right, true, out);
    return;
  }
  hold(Key::left, false, out);
  hold(Key::right, false, out);
  if (hero.facingLeft != left) {  // one step to turn round
    hold(left ? Key::left : Key::right, true, out);
    return;
  }
  // A normal swing is a press released on the next frame that gets here; the key has to come up
  // before it can be pressed again.
  if (held_[static_cast<int>(Key::space)]) {
    hold(Key::space, false, out);
  } else if (whims_.whole(0, 299) == 0) {
    hold(Key::space, true, out);  // held on, the swing turns into a super attack
    superLeft_ = 45;
  } else if (tick_ % kSwingEvery == 0) {
    hold(Key::space, true, out);
  }
}

void Bot::useMenus(const engine::World& world, Out& out) {
  // The arrows take presses once their screen has come in: it waits for that.
  // The map select opens on the first map; each visit goes one map further than the last.
  const bool onMaps = button(world, "rightButtonMap") != nullptr;
  // The arrow has gone after being seen, so the visit is over. On the third visit mapVisits_ is 2
  // and the arrow is tapped twice; after five visits the remainder is 0 and the first map is taken
  // again.
  if (!onMaps && arrowSeen_ > 0) {
    ++mapVisits_;
    arrowTaps_ = 0;
  }
  arrowSeen_ = onMaps ? arrowSeen_ + 1 : 0;
  if (tick_ - lastTap_ < kTapEvery) return;
  const bool quit = runsEnded_ % 2 == 1;
  const engine::Entity* b = nullptr;
  if (const engine::Entity* end = button(world, quit ? "quitButton" : "restartButton")) {
    b = end;
    // ended_ keeps further taps on the same results screen from being counted as more runs, until
    // decide sees a run in play again.
    if (!ended_) ++runsEnded_;
    ended_ = true;
    runFrames_ = 0;
  } else if (onMaps && arrowTaps_ < mapVisits_ % kMaps) {
    if (arrowSeen_ < kScreenIn) return;
    b = button(world, "rightButtonMap");
    ++arrowTaps_;
  } else {
    for (std::string_view kind :
         {"startBtn", "select", "selectMap", "begin", "startButtonTut", "pauseQuit", "yesBtn"}) {
      // The order is a priority: the first kind with a ready button wins.
      if ((b = button(world, kind))) break;
    }
  }
  if (b) {
    // Touches are relative to the view: a button at x 500 with the view at 300 is tapped at 200.
    tap(b->x - world.view().x, b->y - world.view().y, out);
  } else if (giveUpAfter_ > 0 && runFrames_ > giveUpAfter_) {
    InputEvent back;  // the back key pauses a run; its menu's quit then ends it
    back.type = InputEvent::Type::back;
    out.push_back(back);
    lastTap_ = tick_;
  }
}

void Bot::hold(Key key, bool down, Out& out) {
  bool& held = held_[static_cast<int>(key)];
  // Without this check a held key would send a new keyDown on every frame.
  if (held == down) return;
  held = down;
  InputEvent e;
  e.type = down ? InputEvent::Type::keyDown : InputEvent::Type::keyUp;
  e.key = key;
  out.push_back(e);
}

void Bot::releaseKeys(Out& out) {
  for (Key k : {Key::left, Key::right, Key::up, Key::space}) hold(k, false, out);
  // The countdowns go with the keys; a leftover super count would make fight return early with
  // nothing held.
  superLeft_ = jumpLeft_ = 0;
}

void Bot::tap(double x, double y, Out& out) {
  InputEvent down;
  down.type = InputEvent::Type::fingerDown;
  down.primary = true;
  down.x = touchX_ = x;
  down.y = touchY_ = y;
  out.push_back(down);
  touchDown_ = true;
  lastTap_ = tick_;
}

}  // namespace hop::app
