#pragma once
// The base of every entity type. A type lists its own kind name, timers and fields, and
// overrides the handlers it needs; the world calls them in the frame's phase order.
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "art/sprites.hpp"
#include "engine/fields.hpp"
#include "engine/kinds.hpp"
#include "platform/input.hpp"
#include "platform/renderer.hpp"

namespace hop::engine {

class World;
class Draw;

using EntityId = std::uint32_t;
inline constexpr EntityId kNoEntity = 0;
using platform::Key;

// The primary touch where a press or release happened.
struct Touch {
  double overlayX = 0, overlayY = 0;
  double worldX = 0, worldY = 0;
};

template <class E>
concept TimerEnum = std::is_enum_v<E>;

class Entity {
 public:
  Entity() = default;
  virtual ~Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityId id() const { return id_; }
  KindId kind() const { return kind_; }
  std::string_view kindName() const;
  World& world() const { return *world_; }
  bool active() const { return active_; }
  bool removed() const { return removed_; }
  std::size_t creationIndex() const { return order_; }
  // Takes the entity out of the world at once; no handler of it runs again.
  void remove();

  // Position in world units (y grows downward) and built-in motion.
  double x = 0, y = 0;
  double vspeed = 0;     // positive upward
  double direction = 0;  // degrees, counter-clockwise, 0 is right
  double speed = 0;

  // The picture: one sprite with a fractional frame.
  art::SpriteId sprite = art::kNoSprite;
  double frame = 0;
  double animSpeed = 1;
  bool facingLeft = false;
  double rotation = 0;
  double alpha = 1;
  double xscale = 1, yscale = 1;
  platform::Color blend{};
  bool visible = true;
  double depth = 0;  // larger draws further back

  // Changing the sprite keeps the frame unless one is given.
  void setSprite(art::SpriteId s) { sprite = s; }
  void setSprite(art::SpriteId s, double startFrame) {
    sprite = s;
    frame = startFrame;
  }
  void setSprite(std::string_view name);
  void setSprite(std::string_view name, double startFrame);
  int frameCount() const;
  // The sprite as it stands, ready to draw; effects start from it and change a little.
  platform::SpriteDraw picture() const;

  // Countdown timers, named by an enum of the entity's type in declaration order.
  template <TimerEnum E>
  void arm(E t, int frames) {
    armIndex(static_cast<int>(t), frames);
  }
  template <TimerEnum E>
  void disarm(E t) {
    armIndex(static_cast<int>(t), 0);
  }
  template <TimerEnum E>
  bool armed(E t) const {
    return remainingIndex(static_cast<int>(t)) > 0;
  }
  template <TimerEnum E>
  int remaining(E t) const {
    return remainingIndex(static_cast<int>(t));
  }
  // n >= 1 fires in exactly the n-th later frame in which the entity is active; n <= 0 disarms.
  void armIndex(int timer, int frames);
  int remainingIndex(int timer) const;
  int timerCount() const { return static_cast<int>(timers_.size()); }
  std::string_view timerName(int timer) const;

  // Handlers, in the order the frame runs them.
  virtual void onCreate() {}
  virtual void onTimer(int /*timer*/) {}
  virtual void onKeyHeld(Key) {}
  virtual void onKeyPressed(Key) {}
  virtual void onKeyReleased(Key) {}
  virtual void onTouchPressed(const Touch&) {}
  virtual void onTouchReleased(const Touch&) {}
  // After the touches: the game lost focus (or went to the background), or back was pressed.
  virtual void onFocusLost() {}
  virtual void onBack() {}
  virtual void update() {}
  virtual void onContact(Entity& /*other*/) {}
  virtual void draw(Draw& d);         // world space; by default the entity's sprite
  virtual void drawOverlay(Draw&) {}  // screen space

  // Named fields for the dump, the debug overlay and tests.
  virtual void describe(Fields&) const {}
  // The Spartan names his pose; other kinds say nothing.
  virtual std::string_view pose() const { return {}; }

 protected:
  // Appends timers; a derived type's enum continues where its base's ended.
  void declareTimers(std::span<const std::string_view> names);
  // Draws the entity's own sprite as it stands.
  void drawSelf(Draw& d) const;

 private:
  friend class World;
  friend class XOrder;
  struct TimerSlot {
    int remaining = 0;
    std::uint64_t armedFrame = ~std::uint64_t{0};
  };
  World* world_ = nullptr;
  EntityId id_ = kNoEntity;
  KindId kind_ = -1;
  std::size_t order_ = 0;
  bool active_ = true;
  bool removed_ = false;
  std::size_t xSlot_ = static_cast<std::size_t>(-1);  // its place in its kind's XOrder
  std::vector<TimerSlot> timers_;
  std::vector<std::string_view> timerNames_;
};

}  // namespace hop::engine
