#pragma once
// A button of the menu's screens. It is created invisible and disabled; `fadeIn` (15) fades
// it in and one frame after it is fully shown it is enabled. A press of the primary touch that
// begins within its press distance of its box plays the press sound, disables it and shows its
// dark sprite; the release of the primary touch, wherever it is, performs its action. `leave`
// fades it out and then runs its follow-up (a button that leads on arms the next screen's
// opener there); `dismiss` fades it out without one. Either removes it once it is gone.
#include <cstdint>
#include <string_view>

#include "game/ui/widget.hpp"

namespace hop::game::ui {

struct MenuButtonFields {
  double goBtn = 0;  // enabled
  double goR = 0;    // pressed

  template <class F>
  void visit(F&& f) const {
    f("goBtn", goBtn);
    f("goR", goR);
  }
};

struct MenuButtonLook {
  std::string_view sprite, darkSprite;
  double pressDistance = 0;
  double fadeStep = 0.2;
};

class MenuButton : public Widget {
 public:
  enum class Timer { fadeIn, leave, dismiss };
  MenuButton(std::string_view screen, const MenuButtonLook& look);

  void leave() { armIndex(static_cast<int>(Timer::leave), 1); }
  void dismiss() { armIndex(static_cast<int>(Timer::dismiss), 1); }
  // Also drops a press it holds, so a screen left by the back key never acts on a release.
  void disable() { v_.goBtn = v_.goR = 0; }
  bool enabled() const { return v_.goBtn == 1; }
  const MenuButtonFields& fields() const { return v_; }
  const MenuButtonLook& look() const { return look_; }
  // Whether a touch can press it (the title and the pictures only fade with their screen).
  virtual bool pressable() const { return true; }

  void onCreate() override;
  void onTimer(int timer) override;
  void onTouchPressed(const engine::Touch& t) override;
  void onTouchReleased(const engine::Touch& t) override;
  void drawOverlay(engine::Draw& d) override { drawSprite(d, alpha); }
  void describe(engine::Fields& f) const override;

  // A refused purchase shakes its price for a moment; drawing only, the button stays put.
  void shake();
  // How far the price stands off its place sideways in this frame's drawing.
  double shakeOffset() const;

 protected:
  // For elements that change the protocol (arrows act on the press, select buttons unlock).
  MenuButtonFields& buttonFields() { return v_; }
  // Where it stands, from the screen centre; taken at creation.
  virtual void place() = 0;
  virtual void act() = 0;
  virtual void followUp() {}

 private:
  void fadeOut(Timer t);
  MenuButtonLook look_;
  MenuButtonFields v_;
  std::uint64_t shakeFrom_ = 0;
  bool shaking_ = false;
};

}  // namespace hop::game::ui
