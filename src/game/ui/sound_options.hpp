#pragma once
// The sound options shared by the pause menu and the results screen: the sound-level slider
// `soundLevel` (a 200-wide track centred on the screen with a knob) and the music switch
// `musicLevel` below it. Both act at once on the mixer and store to "sound.ini".
#include <string_view>

#include "game/ui/widget.hpp"

namespace hop::game::ui {

struct SoundLevelFields {
  double soundLevel = 1;
  double theX = 0;  // the knob's x on the virtual screen
  double holdingSound = 0;

  template <class F>
  void visit(F&& f) const {
    f("soundLevel", soundLevel);
    f("theX", theX);
    f("holdingSound", holdingSound);
  }
};

// The slider itself; the in-run one and the menu's options one differ only in their fading.
class SoundSlider : public Widget {
 public:
  static constexpr double kTrack = 200;
  explicit SoundSlider(std::string_view screen);

  const SoundLevelFields& fields() const { return v_; }
  void onCreate() override;
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;
  void update() override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  // How strongly the track and knob are drawn.
  virtual double opacity() const { return 1; }

 private:
  void follow(double touchX);
  SoundLevelFields v_;
};

class SoundLevel final : public SoundSlider {
 public:
  static constexpr std::string_view kKind = "soundLevel";
  static constexpr Groups kGroups{Group::ui};
  using SoundSlider::SoundSlider;
};

class MusicSwitch : public Widget {
 public:
  static constexpr double kOn = 0.3;
  explicit MusicSwitch(std::string_view screen);

  bool on() const;
  void onCreate() override;
  void onTouchPressed(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override { drawSprite(d, opacity()); }

 protected:
  virtual double opacity() const { return 1; }
};

class MusicLevel final : public MusicSwitch {
 public:
  static constexpr std::string_view kKind = "musicLevel";
  static constexpr Groups kGroups{Group::ui};
  using MusicSwitch::MusicSwitch;
};

// Opens the pair at the screen centre and 80 below it.
void openSoundOptions(engine::World& world, std::string_view screen);
void closeSoundOptions(engine::World& world);

}  // namespace hop::game::ui
