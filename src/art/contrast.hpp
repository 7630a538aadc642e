#pragma once
// How well a fighter stands out from what is behind him: relative luminance (sRGB, as screens
// show it) of a sprite's main colour, and the ratio (L1 + 0.05) / (L2 + 0.05) between two.
#include <string_view>

namespace hop::art {

// The median luminance, 0 to 1, of the sprite's opaque pixels in frame 0, leaving out the
// near-black outline ink; only pixels from `fromBottom` world units above its bottom edge
// down are counted when it is above 0 (a backdrop piece where a fighter stands before it).
double mainLuminance(std::string_view sprite, double fromBottom = 0);

// At least 1: how many times brighter the lighter of the two is.
double contrastRatio(double luminanceA, double luminanceB);

}  // namespace hop::art
