#pragma once
// The picture a phone shows for the installed page: a Spartan's helmet over a sunset, square
// and opaque to its edges so a launcher may cut it to any shape ("maskable"). Everything that
// matters lies inside the middle circle of 80% of the width, which every such cut keeps.
#include "art/image.hpp"

namespace hop::art {

inline constexpr double kIconSafeRadius = 0.4;  // of the width, from the centre

// The icon at `size` x `size` pixels (at least 1). The same size always gives the same pixels.
Image appIcon(int size);

// The icon's sunset alone, which fills the corners a cut may take away.
Image appIconBackdrop(int size);

}  // namespace hop::art
