#pragma once
// What the coin and the heart share: a pickup bursts out in an arc that bends down and speeds
// up, lies where it lands (the high platform does not hold it), is held inside the map ends,
// may be picked up by the Spartan once it is 30 frames old, and blinks out 1200 frames after
// it was made. The kinds differ in their scatter, their flight direction and their reward.
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"

namespace hop::game {

class Spartan;

struct PickupLook {
  std::string_view sprite;       // the spinning pickup
  std::string_view burstSprite;  // shown once picked up
  std::string_view sound;        // played when picked up
  double scatterDown;            // y scatter at creation: -20 to this
  double burstEndFrame;          // the burst frame at which it is gone
  platform::Color sparkle;       // the glint it gives when it lands (drawing only)
};

class Pickup : public engine::Entity {
 public:
  enum class Timer {
    collectDelay,
    arcStep,
    landSpin,
    expiryStart,
    blinkOut,
    blinkIn,
    expire,
    burstEnd
  };

  bool canCollect() const { return v_.canCollect == 1; }

  void onCreate() override;
  void onTimer(int timer) override;
  void update() override;
  void onContact(engine::Entity& other) override;
  void describe(engine::Fields& f) const override;

 protected:
  explicit Pickup(const PickupLook& look);
  // Whether it flies off to the left (up and left) rather than to the right.
  virtual bool fliesLeft(const Spartan* p) const = 0;
  // What picking it up gives, and what else changes about it.
  virtual void reward(Spartan& p) = 0;

 private:
  void stepArc();
  void stepLandSpin();
  void stepBlinkOut();
  void stepBlinkIn();
  void stepBurstEnd();
  void holdInsideMapEnds();
  void dropAt(double atX);
  void pickUp(Spartan& p);

  const PickupLook& look_;
  // Its named fields, in the dump's order (its direction and speed follow them there).
  struct PickupFields {
    double canCollect = 0;
    template <class F>
    void visit(F&& f) const {
      f("canCollect", canCollect);
    }
  };
  PickupFields v_;
};

}  // namespace hop::game
