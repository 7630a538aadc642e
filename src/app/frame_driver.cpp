/*
 * Turns elapsed time into whole logic steps and runs each through the runtime. In a batch of
 * three, the first step gets the input and the last draws to the real picture; the others draw to
 * the skipping renderer.
 */
#include "app/frame_driver.hpp"

#include <chrono>

namespace hop::app {

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

FrameDriver::FrameDriver(engine::Runtime& runtime, platform::Renderer& picture)
    : runtime_(runtime), picture_(picture), skip_(picture) {}

int FrameDriver::advance(double seconds, const InputTaker& takeInput) {
  // When no step is due, takeInput is not called, so the input stays with its owner until a later
  // call.
  const int steps = clock_.advance(seconds);
  for (int i = 0; i < steps; ++i) {
    // Everything seen since the last step arrives in the first step of the batch.
    step(i == 0 && takeInput ? takeInput() : platform::InputFrame{}, i == steps - 1);
  }
  return steps;
}

void FrameDriver::step(const platform::InputFrame& input, bool draws) {
  platform::Renderer& renderer = draws ? picture_ : skip_;
  if (!costHook_) {
    runtime_.stepLogic(input);
    // The hook runs after the logic, so it sees the frame number as stepLogic left it.
    if (inputHook_) inputHook_(runtime_.frame(), input);
    runtime_.stepDraw(renderer);
    runtime_.stepEnd();
    return;
  }
  // The clock is read just when a cost hook is set; the input hook's time counts towards drawing,
  // and stepEnd is not measured.
  const auto t0 = Clock::now();
  runtime_.stepLogic(input);
  const auto t1 = Clock::now();
  if (inputHook_) inputHook_(runtime_.frame(), input);
  runtime_.stepDraw(renderer);
  const auto t2 = Clock::now();
  runtime_.stepEnd();
  costHook_({msBetween(t0, t1), msBetween(t1, t2), draws});
}

}  // namespace hop::app
