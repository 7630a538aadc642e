// The phases of one frame, in the order the runtime calls them.
#include <algorithm>
#include <cmath>

#include "engine/draw.hpp"
#include "engine/exact_math.hpp"
#include "engine/tolerance.hpp"
#include "engine/world.hpp"

namespace hop::engine {

template <class Fn>
void World::forEachLive(Fn&& fn) {
  // By index: entities created during the phase join it; removed ones are skipped.
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    // Read afresh at each step, since a handler that creates an entity can make entities_
    // reallocate. Removal only sets a mark, so indexes do not shift.
    Entity* e = entities_[i].get();
    if (live(e)) fn(*e);
  }
}

void World::beginFrame(std::uint64_t frame, bool sceneStart) {
  frame_ = frame;
  sceneFrame_ = sceneStart ? 0 : sceneFrame_ + 1;
  sound_.setFrame(frame);
}

void World::runTimers() {
  forEachLive([&](Entity& e) {
    for (std::size_t t = 0; t < e.timers_.size(); ++t) {
      // A handler may remove or freeze its own entity; the later timers then keep their counts.
      if (!live(&e)) break;
      Entity::TimerSlot& slot = e.timers_[t];
      // A timer never fires in the frame that armed it.
      if (slot.remaining <= 0 || slot.armedFrame == frame_) continue;
      // The count reaches 0, the idle value, before the handler runs, so the handler can arm the
      // same slot again. A slot armed with 3 in frame 10 fires in frame 13.
      if (--slot.remaining == 0) e.onTimer(static_cast<int>(t));
    }
  });
}

void World::runInput() {
  constexpr Key keys[] = {Key::left, Key::right, Key::up, Key::space};
  for (Key k : keys) {
    if (input_.key(k).held) forEachLive([&](Entity& e) { e.onKeyHeld(k); });
  }
  for (Key k : keys) {
    if (input_.key(k).pressed) forEachLive([&](Entity& e) { e.onKeyPressed(k); });
  }
  for (Key k : keys) {
    if (input_.key(k).released) forEachLive([&](Entity& e) { e.onKeyReleased(k); });
  }
  for (const PrimaryEvent& p : input_.primaryEvents()) {
    const Touch t{p.x, p.y, p.x + view_.x, p.y + view_.y};
    forEachLive([&](Entity& e) { p.press ? e.onTouchPressed(t) : e.onTouchReleased(t); });
  }
  if (input_.focusLost()) forEachLive([](Entity& e) { e.onFocusLost(); });
  if (input_.backPressed()) forEachLive([](Entity& e) { e.onBack(); });
}

void World::runUpdates() {
  forEachLive([](Entity& e) { e.update(); });
}

void World::runMotion() {
  forEachLive([](Entity& e) {
    // y grows downward, so subtracting makes a positive vspeed rise. With vspeed 3 and speed 4
    // straight up, y drops by 7.
    e.y -= e.vspeed;
    if (e.speed != 0) {
      const exact::Turn t = exact::turnOf(e.direction);
      e.x += e.speed * t.cos;
      e.y -= e.speed * t.sin;
    }
  });
}

void World::runDraw(platform::Renderer& r) {
  lastRenderer_ = r.handle();
  std::vector<Entity*> order;
  order.reserve(entities_.size());
  for (auto& e : entities_) {
    if (live(e.get()) && e->visible) order.push_back(e.get());
  }
  // Greater depth is drawn first and so lies underneath; equal depths keep creation order, the
  // later one on top. Depths 10, 0, 10 draw first, third, second.
  std::stable_sort(order.begin(), order.end(),
                   [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
  r.begin(view_.w, view_.h, background_);
  const Shift shift = pictureShift_ ? pictureShift_() : Shift{};
  Draw world(r, view_.x - shift.x, view_.y - shift.y, false);
  for (Entity* e : order) {
    if (live(e)) e->draw(world);
  }
  Draw overlay(r, view_.x, view_.y, true);
  for (Entity* e : order) {
    if (live(e)) e->drawOverlay(overlay);
  }
  r.end();
}

void World::runAnimation() {
  const auto& catalog = art::SpriteCatalog::instance();
  forEachLive([&](Entity& e) {
    if (e.sprite == art::kNoSprite) return;
    const double n = catalog.info(e.sprite).frames;
    e.frame += e.animSpeed;
    // Wraps both ways: with 4 frames, 0 stepped by -0.25 gives 3.75.
    if (atLeast(e.frame, n) || below(e.frame, 0)) {
      e.frame = std::fmod(e.frame, n);
      if (e.frame < 0) e.frame += n;
    }
    // A sum just short of the end, such as 3.9999999 of 4, passes the test above but fmod leaves
    // it as it is; this makes it 0.
    if (near(e.frame, n) || near(e.frame, 0)) e.frame = 0;
  });
}

void World::endFrame() {
  if (!anyRemoved_) return;
  anyRemoved_ = false;
  // The x orders and kind lists read the mark through plain pointers, so they must let go before
  // entities_ destroys the objects.
  for (XOrder& xo : xOrders_) xo.dropRemoved();
  for (auto& list : byKind_) std::erase_if(list, [](Entity* e) { return e->removed_; });
  std::erase_if(entities_, [](const auto& e) { return e->removed_; });
}

}  // namespace hop::engine
