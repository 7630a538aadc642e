#pragma once
// The menu's backdrop, made once per menu scene and kept while screens change: a Spartan on
// his cliff, two cliffs with ropes swinging from their top, drifting clouds, swaying water and
// three rocking boats. Positions are on the virtual screen (w wide, h high).
#include <array>
#include <string_view>

#include "engine/entity.hpp"
#include "engine/world.hpp"
#include "game/core/kind_groups.hpp"
#include "platform/renderer.hpp"

namespace hop::game {

inline constexpr platform::Color kMenuSky{150, 200, 235};

class BackdropPiece : public engine::Entity {
 public:
  static constexpr Groups kGroups{Group::scenery};
  BackdropPiece(std::string_view sprite, double depth);
  void describe(engine::Fields& f) const override;

 protected:
  double hspeed = 0;  // sideways drift per frame
};

class SpartanCliff final : public BackdropPiece {
 public:
  static constexpr std::string_view kKind = "spartanCliff";
  SpartanCliff();
};

class MenuCliff1 final : public BackdropPiece {
 public:
  static constexpr std::string_view kKind = "menuCliff1";
  MenuCliff1();
};

class MenuCliff2 final : public BackdropPiece {
 public:
  static constexpr std::string_view kKind = "menuCliff2";
  MenuCliff2();
};

// Swings about its top: the angle rises by 0.02 a frame to 5, holds 20 frames, falls to 0,
// holds 20 frames, and so on.
class Rope : public BackdropPiece {
 public:
  Rope(double angle, bool rising);
  void update() override;
  void describe(engine::Fields& f) const override;

 private:
  bool rising_;
  int hold_ = 0;
};

class Rope1 final : public Rope {
 public:
  static constexpr std::string_view kKind = "rope1";
  Rope1() : Rope(0, true) {}
};

class Rope2 final : public Rope {
 public:
  static constexpr std::string_view kKind = "rope2";
  Rope2() : Rope(2, false) {}
};

// Plays forward at 0.5 up to frame 42, then back down to frame 2, and so on.
class MenuSpartan final : public BackdropPiece {
 public:
  static constexpr std::string_view kKind = "menuSpartan";
  MenuSpartan();
  void update() override;
};

// Drifts left by 0.25 a frame and comes back in from the right.
class MenuCloud : public BackdropPiece {
 public:
  MenuCloud();
  void update() override;
};

class MenuClouds1 final : public MenuCloud {
 public:
  static constexpr std::string_view kKind = "menuClouds1";
};

class MenuClouds2 final : public MenuCloud {
 public:
  static constexpr std::string_view kKind = "menuClouds2";
};

// Sways sideways: its speed moves by 0.005 a frame between -0.25 and +0.25.
class Water : public BackdropPiece {
 public:
  explicit Water(bool falling);
  void update() override;

 private:
  bool falling_;
};

class Water1 final : public Water {
 public:
  static constexpr std::string_view kKind = "water1";
  Water1() : Water(true) {}
};

class Water2 final : public Water {
 public:
  static constexpr std::string_view kKind = "water2";
  Water2() : Water(false) {}
};

// Rocks at 0.1 frames a frame between frames 1 and 16, drifting forward while the rocking
// runs forward and back while it runs back, by `step` a frame up to `limit`.
class BoatPiece : public BackdropPiece {
 public:
  BoatPiece(double size, double step, double limit);
  void update() override;

 private:
  double step_, limit_;
};

class Boat final : public BoatPiece {
 public:
  static constexpr std::string_view kKind = "boat";
  Boat() : BoatPiece(1, 0.001, 0.06) {}
};

class Boat2 final : public BoatPiece {
 public:
  static constexpr std::string_view kKind = "boat2";
  Boat2() : BoatPiece(0.5, 0.0005, 0.03) {}
};

class Boat3 final : public BoatPiece {
 public:
  static constexpr std::string_view kKind = "boat3";
  Boat3() : BoatPiece(0.4, 0.0005, 0.03) {}
};

// Creates the whole backdrop in its order.
void createBackdrop(engine::World& world);

inline constexpr std::array<std::string_view, 8> kBackdropSprites{
    "spr_spartanCliff", "spr_menuCliff1", "spr_menuCliff2", "spr_rope",
    "spr_menuSpartan",  "spr_menuClouds", "spr_water",      "spr_boat"};

}  // namespace hop::game
