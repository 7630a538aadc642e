#pragma once
// The menu's options screen: the sound slider with its caption and the music switch of the
// pause menu, fading in and out with the screen (and usable while they fade), the controls
// button and the back button to the title.
#include <array>
#include <string_view>

#include "game/frontend/choice_screen.hpp"
#include "game/ui/sound_options.hpp"

namespace hop::game {

// The fade both sound options share: theAlpha by 0.1 from frame 15, out on `leave`.
class OptionsFade {
 public:
  enum class Timer { fadeIn, leave };
  double theAlpha = 0;
  // Returns true when the entity should be removed.
  bool step(engine::Entity& e, int timer);
};

class SoundLevelOptions final : public ui::SoundSlider {
 public:
  static constexpr std::string_view kKind = "soundLevelOptions";
  static constexpr Groups kGroups{Group::ui};
  SoundLevelOptions();
  void leave() { armIndex(static_cast<int>(OptionsFade::Timer::leave), 1); }
  void onCreate() override;
  void onTimer(int timer) override;
  void drawOverlay(engine::Draw& d) override;
  void describe(engine::Fields& f) const override;

 protected:
  double opacity() const override { return fade_.theAlpha; }

 private:
  OptionsFade fade_;
};

class MusicLevelOptions final : public ui::MusicSwitch {
 public:
  static constexpr std::string_view kKind = "musicLevelOptions";
  static constexpr Groups kGroups{Group::ui};
  MusicLevelOptions();
  void leave() { armIndex(static_cast<int>(OptionsFade::Timer::leave), 1); }
  void onCreate() override;
  void onTimer(int timer) override;
  void describe(engine::Fields& f) const override;

 protected:
  double opacity() const override { return fade_.theAlpha; }

 private:
  OptionsFade fade_;
};

// Its release shows the controls demonstration over the frozen options.
class Controls final : public ui::MenuButton {
 public:
  static constexpr std::string_view kKind = "controls";
  static constexpr Groups kGroups{Group::ui};
  Controls();

 protected:
  void place() override;
  void act() override;
};

class BackButtonOptions final : public MenuBack {
 public:
  static constexpr std::string_view kKind = "backButtonOptions";
  static constexpr Groups kGroups{Group::ui};

 protected:
  void act() override;
  void followUp() override { openNext(world(), MenuInit::Timer::reopenTitle); }
};

void openOptions(engine::World& world);

inline constexpr std::array<std::string_view, 5> kOptionsSprites{
    "spr_pauseSound", "spr_pauseMusic", "spr_pauseMusicOff", "spr_controlsBtn",
    "spr_controlsBtnDark"};

}  // namespace hop::game
