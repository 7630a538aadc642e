#include "art/title_card_art.hpp"

#include <algorithm>
#include <array>

#include "art/glyphs.hpp"
#include "art/paint.hpp"

namespace hop::art {

namespace {

struct CardLook {
  std::string_view name;
  Rgba fill, edge;
};

// Sand and deep sea; leaf and shade; wheat and earth; brick and soot; lava and ash.
constexpr std::array<CardLook, kTitleCardMaps> kCards{{
    {"SHORELINE", {240, 200, 110, 255}, {26, 58, 104, 255}},
    {"FOREST", {126, 196, 74, 255}, {28, 56, 30, 255}},
    {"COUNTRYSIDE", {248, 210, 92, 255}, {92, 58, 26, 255}},
    {"CITY", {228, 124, 76, 255}, {70, 34, 24, 255}},
    {"VOLCANO", {255, 138, 40, 255}, {50, 22, 20, 255}},
}};

constexpr double kHeight = 28;

}  // namespace

std::string_view titleCardLettering(int map) {
  return kCards[static_cast<std::size_t>(map >= 0 && map < kTitleCardMaps ? map : 0)].name;
}

void paintTitleCard(const SpriteDef& def, int frame, double ppu, Image& out) {
  Canvas c(out, ppu, def.originX, def.originY);
  const CardLook& look = kCards[static_cast<std::size_t>(std::clamp(frame, 0, kTitleCardMaps - 1))];
  TextStyle t;
  t.height = kHeight;
  t.weight = 0.2;
  t.edgeWidth = 1.8;
  // A soft drop shadow in the outline's colour, then the outlined letters.
  t.fill = t.edge = Rgba{look.edge.r, look.edge.g, look.edge.b, 80};
  drawText(c, look.name, {1.5, 4}, t);
  t.fill = look.fill;
  t.edge = look.edge;
  drawText(c, look.name, {0, 0}, t);
}

}  // namespace hop::art
