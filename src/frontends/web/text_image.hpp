#pragma once
// One line of text painted into a picture of its own in one colour, so a canvas can draw a
// whole label with one call and keep it while the label stays the same.
#include <string_view>

#include "art/fonts.hpp"
#include "art/image.hpp"
#include "platform/renderer.hpp"

namespace hop::platform {

struct TextImage {
  art::Image image;    // straight alpha: the colour everywhere, coverage in alpha
  double left = 0;     // atlas pixels from the pen's start to the picture's left edge
  double top = 0;      // and from the top of the line to its top edge
  double advance = 0;  // the line's width in atlas pixels, kerning included
};

// Empty picture for text with nothing visible (spaces only, or no text).
TextImage paintText(const art::FontAtlas& atlas, std::string_view utf8, Color color);

}  // namespace hop::platform
