/*
 * Lets a test drive a real engine::Runtime without a window and look at the order of what
 * happened. Harness registers the test's build function as scene "t" and starts it; each step()
 * then passes one frame of input and a recording renderer to the runtime. The key and finger
 * helpers make the events for step(). Recorder entities append a line for each callback to a log
 * owned by the test, so entities that share a log show their order relative to each other. That
 * log must outlive the Harness.
 */
#pragma once
// A runtime with one scene built by the test, stepped frame by frame with scripted input.
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "platform/headless/recording_renderer.hpp"

namespace hop::test {

class Harness {
 public:
  explicit Harness(std::function<void(engine::World&)> build, double displayW = 1920,
                   double displayH = 1080)
      : runtime(engine::Services{nullptr, nullptr, nullptr, displayW, displayH}, 7) {
    runtime.addScene("t", std::move(build));
    runtime.start("t");
  }
  // Runs one frame with these events.
  void step(std::vector<platform::InputEvent> events = {}) {
    // Built anew for each frame, so events are not repeated. A key sent as down still counts as
    // held in later frames until its keyUp.
    platform::InputFrame in;
    in.events = std::move(events);
    runtime.step(in, renderer);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  engine::World& world() { return runtime.world(); }

  engine::Runtime runtime;
  platform::RecordingRenderer renderer;
};

inline platform::InputEvent keyDown(platform::Key k) {
  return {platform::InputEvent::Type::keyDown, k, 0, false, 0, 0};
}
inline platform::InputEvent keyUp(platform::Key k) {
  return {platform::InputEvent::Type::keyUp, k, 0, false, 0, 0};
}
inline platform::InputEvent finger(platform::InputEvent::Type t, int id, double x, double y,
                                   bool primary = false) {
  // Key::left only fills the slot; a finger event has no key.
  return {t, platform::Key::left, id, primary, x, y};
}

// An entity that writes what happens to it into a shared log, for order tests.
class Recorder : public engine::Entity {
 public:
  static constexpr std::string_view kKind = "recorder";
  // The order has to match names below and the index onTimer() gets: a is 0, b is 1.
  enum class Timer { a, b };
  Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {
    static constexpr std::string_view names[] = {"a", "b"};
    declareTimers(names);
  }
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&, int)> onFire;

  void onCreate() override { note("create"); }
  void onTimer(int t) override {
    // Logged before the callback runs, so anything the callback logs comes after it.
    note(t == 0 ? "timer a" : "timer b");
    if (onFire) onFire(*this, t);
  }
  void onKeyHeld(engine::Key k) override { note("held " + keyName(k)); }
  void onKeyPressed(engine::Key k) override { note("pressed " + keyName(k)); }
  void onKeyReleased(engine::Key k) override { note("released " + keyName(k)); }
  void onTouchPressed(const engine::Touch&) override { note("touch pressed"); }
  void onTouchReleased(const engine::Touch&) override { note("touch released"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void onContact(engine::Entity& other) override {
    note("contact " + std::string(other.kindName()));
  }
  void draw(engine::Draw&) override { note("draw"); }
  void drawOverlay(engine::Draw&) override { note("overlay"); }

  void note(const std::string& what) {
    // A null log is allowed and records nothing, for tests that only look at the entity's state.
    if (log_) log_->push_back(name_ + " " + what);
  }
  static std::string keyName(engine::Key k) {
    static const char* names[] = {"left", "right", "up", "space"};
    // Indexed by the key's number, so the table must keep the order of the Key enumerators, and a
    // new key needs an entry.
    return names[static_cast<int>(k)];
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

}  // namespace hop::test
