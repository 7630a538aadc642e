/*
 * Draws the events of a frame one by one, with no memory of earlier ones, so nothing pairs a down
 * with its up. Every choice moves the same random stream on, so the order of the draws decides
 * what a seed gives. liftEverything draws nothing: it covers the keys and fingers that next can
 * press.
 */
#include "app/random_input.hpp"

namespace hop::app {

using platform::InputEvent;
using Type = InputEvent::Type;

namespace {

constexpr int kFingers = 100;

}  // namespace

double RandomInput::coordinate(double size) {
  // Mostly on the screen, where the zones and buttons are; now and then anywhere at all.
  if (random_.whole(0, 9) > 0) return random_.uniform(-10, size + 10);
  return random_.uniform(-1e7, 1e7);
}

std::vector<InputEvent> RandomInput::next() {
  std::vector<InputEvent> out;
  // Seven frames in ten stay empty; the others carry one to four events.
  const int count = random_.whole(0, 9) < 7 ? 0 : random_.whole(1, 4);
  for (int i = 0; i < count; ++i) {
    InputEvent e;
    const int what = random_.whole(0, 99);
    if (what < 40) {
      e.type = random_.whole(0, 1) ? Type::keyDown : Type::keyUp;
      e.key = static_cast<platform::Key>(random_.whole(0, platform::kKeyCount - 1));
    } else if (what < 95) {
      static constexpr Type kTouches[] = {Type::fingerDown, Type::fingerMove, Type::fingerUp};
      e.type = kTouches[random_.whole(0, 2)];
      e.primary = random_.whole(0, 2) == 0;
      // Finger 0 is kept for the primary touch; the others take 1 to 100, and liftEverything must
      // cover the same range.
      e.finger = e.primary ? 0 : random_.whole(1, kFingers);
      e.x = coordinate(600);
      e.y = coordinate(340);
    } else {
      static constexpr Type kOthers[] = {Type::focusOut, Type::focusIn, Type::back,
                                         Type::releaseAll};
      e.type = kOthers[random_.whole(0, 3)];
    }
    out.push_back(e);
  }
  return out;
}

std::vector<InputEvent> RandomInput::liftEverything() {
  std::vector<InputEvent> out;
  for (int k = 0; k < platform::kKeyCount; ++k) {
    InputEvent e;
    e.type = Type::keyUp;
    e.key = static_cast<platform::Key>(k);
    out.push_back(e);
  }
  for (int f = 0; f <= kFingers; ++f) {
    InputEvent e;
    e.type = Type::fingerUp;
    e.primary = f == 0;
    e.finger = f;
    out.push_back(e);
  }
  return out;
}

}  // namespace hop::app
