#pragma once
// The pause menu's pages: resume, options and quit; the quit confirmation (Yes, No); and the
// sound options with their back button. Each button acts in the frame a press begins inside
// its sprite, and Escape or back acts as Resume on the first page and as back or No on the
// others.
#include <string_view>

#include "game/ui/buttons.hpp"

namespace hop::game::ui {

class PauseResume final : public PressButton {
 public:
  static constexpr std::string_view kKind = "pauseResume";
  static constexpr Groups kGroups{Group::ui};
  PauseResume() : PressButton("pause", "spr_pauseResume") {}
  void onCreate() override { placeFromCentre(0, 50); }
  void onBack() override;

 private:
  void act() override;
};

class PauseOptions final : public PressButton {
 public:
  static constexpr std::string_view kKind = "pauseOptions";
  static constexpr Groups kGroups{Group::ui};
  PauseOptions() : PressButton("pause", "spr_pauseOptions") {}
  void onCreate() override { placeFromCentre(0, 0); }

 private:
  void act() override;
};

class PauseQuit final : public PressButton {
 public:
  static constexpr std::string_view kKind = "pauseQuit";
  static constexpr Groups kGroups{Group::ui};
  PauseQuit() : PressButton("pause", "spr_pauseQuit") {}
  void onCreate() override { placeFromCentre(0, -50); }

 private:
  void act() override;
};

class YesBtn final : public PressButton {
 public:
  static constexpr std::string_view kKind = "yesBtn";
  static constexpr Groups kGroups{Group::ui};
  enum class Timer { confirmQuit };
  YesBtn();
  void onCreate() override { placeFromCentre(-70, 50); }
  void onTimer(int timer) override;
  void drawOverlay(engine::Draw& d) override;

 private:
  void act() override;
};

class NoBtn final : public PressButton {
 public:
  static constexpr std::string_view kKind = "noBtn";
  static constexpr Groups kGroups{Group::ui};
  NoBtn() : PressButton("pause", "spr_pauseNo") {}
  void onCreate() override { placeFromCentre(70, 50); }
  void onBack() override;

 private:
  void act() override;
};

class OptionsBack final : public PressButton {
 public:
  static constexpr std::string_view kKind = "optionsBack";
  static constexpr Groups kGroups{Group::ui};
  OptionsBack() : PressButton("pause", "spr_backBtn") {}
  void onCreate() override { placeOnScreen(70, 120); }
  void onBack() override;

 private:
  void act() override;
};

// The first page: resume, options, quit.
void openPauseMenu(engine::World& world);

}  // namespace hop::game::ui
