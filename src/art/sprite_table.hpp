#pragma once
// The table behind the sprite catalog: one row per sprite name, with the geometry the rules
// rely on (frames, size, origin, collision box) and the function that paints it.
#include <span>
#include <string_view>

#include "art/image.hpp"
#include "art/sprites.hpp"

namespace hop::art {

struct SpriteDef;

// Paints one frame of a sprite into `out`, which is already sized to the sprite at `ppu`
// pixels per world unit and cleared to transparent.
using PaintFn = void (*)(const SpriteDef& def, int frame, double ppu, Image& out);

struct SpriteDef {
  std::string_view name;
  int frames;
  double width, height;
  double originX, originY;
  Box box;
  PaintFn paint;  // nullptr: drawn as a plain stand-in until its art exists
};

// Every sprite of the game, in catalog order. The first row is the "missing" sprite that an
// unknown name falls back to.
std::span<const SpriteDef> spriteTable();

// The plain stand-in: a tinted box with an outline and a mark at the origin.
void paintStandIn(const SpriteDef& def, int frame, double ppu, Image& out);

}  // namespace hop::art
