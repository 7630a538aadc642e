#pragma once
// Runs the game at a fixed 60 logic steps a second for a front end that is called once per
// display frame (the desktop's loop, the browser's requestAnimationFrame), whatever the
// display's refresh rate. A long stall is dropped, not caught up: at most
// StepClock::kMaxCatchUp steps run per call. Of the steps run in one call only the last draws;
// the others draw nothing, but a snapshot taken in one still gets the picture on show, and a
// scene started in one still hands its sprite list to the renderer.
#include <functional>

#include "engine/runtime.hpp"
#include "platform/null_renderer.hpp"
#include "platform/step_clock.hpp"

namespace hop::app {

class FrameDriver {
 public:
  // What one step cost, for a front end's own measurements.
  struct StepCost {
    double logicMs = 0, drawMs = 0;
    bool drew = false;
  };
  using InputTaker = std::function<platform::InputFrame()>;
  using CostHook = std::function<void(const StepCost&)>;
  // The input a step's frame received, told after its logic ran (a recorder's hook).
  using InputHook = std::function<void(std::uint64_t frame, const platform::InputFrame&)>;

  // Draws through `picture`, which must outlive the driver.
  FrameDriver(engine::Runtime& runtime, platform::Renderer& picture);
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // Adds `seconds` of wall time and runs the steps now due; returns how many ran. What
  // `takeInput` gives (called once, only when a step runs) arrives in the first step.
  int advance(double seconds, const InputTaker& takeInput);
  // Forgets any time owed (after a pause, so the game does not rush).
  void reset() { clock_.reset(); }
  // Called after every step with its costs; without a hook nothing is timed.
  void onStepCost(CostHook hook) { costHook_ = std::move(hook); }
  void onStepInput(InputHook hook) { inputHook_ = std::move(hook); }

 private:
  class SkipRenderer : public platform::NullRenderer {
   public:
    explicit SkipRenderer(platform::Renderer& real) : real_(real) {}
    platform::SnapshotId snapshot() override { return real_.snapshot(); }
    void freeSnapshot(platform::SnapshotId id) override { real_.freeSnapshot(id); }
    // A scene that starts in a step that draws nothing still lists its sprites.
    void prepareSprites(std::span<const art::SpriteId> sprites) override {
      real_.prepareSprites(sprites);
    }

   private:
    platform::Renderer& real_;
  };

  void step(const platform::InputFrame& input, bool draws);

  engine::Runtime& runtime_;
  platform::Renderer& picture_;
  SkipRenderer skip_;
  platform::StepClock clock_;
  CostHook costHook_;
  InputHook inputHook_;
};

}  // namespace hop::app
