#include "game/core/title_card.hpp"

#include "game/core/map_table.hpp"

namespace hop::game {

void drawTitleCard(engine::Draw& d, int map, double x, double y, double xscale, double yscale,
                   double alpha) {
  platform::TextDraw t;
  t.font = art::Font::title;
  t.text = mapInfo(map).title;
  t.x = x;
  t.y = y;
  t.align = platform::HAlign::center;
  t.color = {0, 0, 0};
  t.xscale = xscale;
  t.yscale = yscale;
  t.alpha = alpha;
  d.text(t);
}

}  // namespace hop::game
