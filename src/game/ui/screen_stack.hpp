#pragma once
// Which screen takes touches. Screens open over each other (the run, the pause menu over it,
// the results over the frozen run); only the widgets of the top screen react, and only one
// widget takes a given press or back, so a button created by a press never also sees it and
// nothing beneath a screen reacts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hop::game::ui {

// The screen of the run itself (the pause icon), under every other.
inline constexpr std::string_view kRunScreen = "";

class ScreenStack {
 public:
  // A new scene starts with only the run's screen.
  void reset() {
    screens_.clear();
    pressTaken_ = backTaken_ = kNever;
  }
  void open(std::string_view screen) { screens_.emplace_back(screen); }
  // Closes the top-most screen of that name and every screen above it.
  void close(std::string_view screen) {
    for (std::size_t i = screens_.size(); i-- > 0;) {
      if (screens_[i] == screen) {
        screens_.resize(i);
        return;
      }
    }
  }
  std::string_view top() const {
    return screens_.empty() ? kRunScreen : std::string_view(screens_.back());
  }
  bool onTop(std::string_view screen) const { return top() == screen; }

  // A widget of `screen` may take this frame's press (or back) only while its screen is on top
  // and no other widget has taken it.
  bool pressFree(std::string_view screen, std::uint64_t frame) const {
    return onTop(screen) && pressTaken_ != frame;
  }
  void takePress(std::uint64_t frame) { pressTaken_ = frame; }
  bool takeBack(std::string_view screen, std::uint64_t frame) {
    if (!onTop(screen) || backTaken_ == frame) return false;
    backTaken_ = frame;
    return true;
  }

 private:
  static constexpr std::uint64_t kNever = ~std::uint64_t{0};
  std::vector<std::string> screens_;
  std::uint64_t pressTaken_ = kNever, backTaken_ = kNever;
};

}  // namespace hop::game::ui
