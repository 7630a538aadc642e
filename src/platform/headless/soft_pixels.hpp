#pragma once
// Packed RGBA pixel arithmetic for the software renderer. A pixel is read as one 32-bit word
// (red in the low byte on the little-endian machines we build for) and two channels at a time
// are worked in the halves of a word: red with blue, green with alpha.
#include <cstdint>
#include <cstring>

namespace hop::platform::raster::pixels {

inline constexpr std::uint32_t kPairMask = 0x00FF00FF;

inline std::uint32_t load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline void store(std::uint8_t* p, std::uint32_t v) {
  std::memcpy(p, &v, 4);
}

inline std::uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

inline unsigned alphaOf(std::uint32_t p) {
  return p >> 24;
}

// Both channels of a pair times k/255, rounded.
inline std::uint32_t pairTimes255(std::uint32_t pair, unsigned k) {
  const std::uint32_t t = pair * k + 0x00800080;
  return ((t + ((t >> 8) & kPairMask)) >> 8) & kPairMask;
}

// Every channel times f/256 (f at most 256).
inline std::uint32_t scale(std::uint32_t p, unsigned f) {
  const std::uint32_t rb = ((p & kPairMask) * f >> 8) & kPairMask;
  const std::uint32_t ga = (((p >> 8) & kPairMask) * f >> 8) & kPairMask;
  return rb | (ga << 8);
}

// Premultiplied `src` over `dst`. Each channel of a premultiplied pixel is at most its alpha,
// so the sums cannot carry into the next channel.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
  const unsigned k = 255 - alphaOf(src);
  return src + (pairTimes255(dst & kPairMask, k) | (pairTimes255((dst >> 8) & kPairMask, k) << 8));
}

// The bilinear blend of four texels, fractions fx and fy in 256ths of a
// texel (0..255). The weights sum to exactly 256, so each channel stays within 0..255.
inline std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                              std::uint32_t p11, unsigned fx, unsigned fy) {
  const unsigned w11 = (fx * fy) >> 8, w10 = fx - w11, w01 = fy - w11;
  const unsigned w00 = 256 - fx - fy + w11;
  const std::uint32_t rb = ((p00 & kPairMask) * w00 + (p10 & kPairMask) * w10 +
                            (p01 & kPairMask) * w01 + (p11 & kPairMask) * w11) >>
                           8;
  const std::uint32_t ga = (((p00 >> 8) & kPairMask) * w00 + ((p10 >> 8) & kPairMask) * w10 +
                            ((p01 >> 8) & kPairMask) * w01 + ((p11 >> 8) & kPairMask) * w11) >>
                           8;
  return (rb & kPairMask) | ((ga & kPairMask) << 8);
}

}  // namespace hop::platform::raster::pixels
