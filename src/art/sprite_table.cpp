#include "art/sprite_table.hpp"

#include <array>

namespace hop::art {

namespace {

// name, frames, width, height, originX, originY, box {left, top, right, bottom}, paint
constexpr std::array kSprites{
    SpriteDef{"missing", 1, 32, 32, 16, 16, {-16, -16, 16, 16}, nullptr},
    SpriteDef{"spr_wall", 1, 600, 80, 0, 0, {0, 0, 600, 80}, nullptr},
    SpriteDef{"spr_coin", 8, 16, 16, 8, 8, {-8, -8, 8, 8}, nullptr},
    SpriteDef{"spr_heart", 1, 18, 16, 9, 8, {-9, -8, 9, 8}, nullptr},
    SpriteDef{"spr_leftBtn", 1, 60, 60, 30, 30, {-30, -30, 30, 30}, nullptr},
    SpriteDef{"spr_rightBtn", 1, 60, 60, 30, 30, {-30, -30, 30, 30}, nullptr},
    SpriteDef{"spr_jumpBtn", 1, 60, 60, 30, 30, {-30, -30, 30, 30}, nullptr},
    SpriteDef{"spr_attackBtn", 1, 60, 60, 30, 30, {-30, -30, 30, 30}, nullptr},
};

}  // namespace

std::span<const SpriteDef> spriteTable() { return kSprites; }

}  // namespace hop::art
