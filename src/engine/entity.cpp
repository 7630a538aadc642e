/*
 * Holds the parts of an entity that work the same for each kind: sprite choice by name, countdown
 * slots and the default drawing. Timers are stored here by index, and drawing goes from draw
 * through drawSelf and picture to Draw, which applies the view.
 */
#include "engine/entity.hpp"

#include <cmath>
#include <cstdio>

#include "engine/draw.hpp"
#include "engine/world.hpp"

namespace hop::engine {

std::string_view Entity::kindName() const {
  return engine::kindName(kind_);
}

void Entity::remove() {
  // Does nothing while the entity belongs to no world.
  if (world_) world_->remove(*this);
}

namespace {

art::SpriteId lookUp(std::string_view name) {
  const art::SpriteId id = art::SpriteCatalog::instance().find(name);
  if (id == art::kNoSprite) {
    // Draw the "missing" stand-in rather than nothing, and say so once per call site's name.
    std::fprintf(stderr, "hoplite: no sprite named '%.*s'\n", static_cast<int>(name.size()),
                 name.data());
    return 0;
  }
  return id;
}

}  // namespace

void Entity::setSprite(std::string_view name) {
  sprite = lookUp(name);
}

void Entity::setSprite(std::string_view name, double startFrame) {
  sprite = lookUp(name);
  frame = startFrame;
}

int Entity::frameCount() const {
  if (sprite == art::kNoSprite) return 0;
  return art::SpriteCatalog::instance().info(sprite).frames;
}

// Both lists grow together, so one index serves slot and name. Only views are stored, so the
// names' text must outlive the entity.
void Entity::declareTimers(std::span<const std::string_view> names) {
  for (std::string_view n : names) {
    timers_.push_back({});
    timerNames_.push_back(n);
  }
}

void Entity::armIndex(int timer, int frames) {
  if (timer < 0 || timer >= timerCount()) return;
  TimerSlot& slot = timers_[static_cast<std::size_t>(timer)];
  // Arming again replaces the old count; a negative count is stored as 0, which reads as disarmed.
  slot.remaining = frames > 0 ? frames : 0;
  slot.armedFrame = world_ ? world_->frame() : 0;
}

int Entity::remainingIndex(int timer) const {
  if (timer < 0 || timer >= timerCount()) return 0;
  return timers_[static_cast<std::size_t>(timer)].remaining;
}

std::string_view Entity::timerName(int timer) const {
  if (timer < 0 || timer >= timerCount()) return {};
  return timerNames_[static_cast<std::size_t>(timer)];
}

void Entity::draw(Draw& d) {
  drawSelf(d);
}

platform::SpriteDraw Entity::picture() const {
  platform::SpriteDraw s;
  s.sprite = sprite;
  // Rounds as Draw::sprite does, so a frame of 2.9999999 shows picture 3.
  s.frame = static_cast<int>(std::floor(frame + 1e-6));
  s.x = x;
  s.y = y;
  s.xscale = xscale;
  s.yscale = yscale;
  s.flip = facingLeft;
  s.rotation = rotation;
  s.blend = blend;
  s.alpha = alpha;
  return s;
}

void Entity::drawSelf(Draw& d) const {
  if (sprite == art::kNoSprite) return;
  d.sprite(picture());
}

}  // namespace hop::engine
