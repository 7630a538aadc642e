#pragma once
// Pictures of the art for people to look at: every sprite on one sheet, or one animation's
// frames side by side.
#include "art/image.hpp"
#include "art/sprites.hpp"

namespace hop::art {

// Every sprite's frame 0 in a grid, its name under it (names are left out when no font can be
// read). Very large sprites are shown shrunk to fit a cell.
Image contactSheet(double ppu);

// All frames of one animation in rows, each numbered, with its collision box and origin
// marked. An unknown id shows the "missing" sprite.
Image animationStrip(SpriteId id, double ppu);

// Each boss beside a Spartan on one ground line, standing and mid-blow, with their collision
// boxes and origins marked, so their sizes can be compared.
Image bossLineup(double ppu);

}  // namespace hop::art
