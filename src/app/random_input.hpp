#pragma once
// Input with no sense in it, for the stress soak: keys, the primary touch and a hundred fingers
// going down, moving and up at random, with sequences no device sends (up without down, down
// twice, coordinates far off the screen), focus changes and back presses. Drawn from a stream
// of its own.
#include <cstdint>
#include <vector>

#include "engine/random.hpp"
#include "platform/input.hpp"

namespace hop::app {

class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : random_(seed) {}
  // The events of one frame.
  std::vector<platform::InputEvent> next();
  // Every key up and every finger lifted: after these nothing may stay held.
  static std::vector<platform::InputEvent> liftEverything();

 private:
  double coordinate(double size);
  engine::Random random_;
};

}  // namespace hop::app
