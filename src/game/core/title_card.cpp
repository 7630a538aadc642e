/*
 * Draws a map's name card as one sprite, the validated map number choosing its frame, or nothing
 * when the catalog lacks the sprite.
 */
#include "game/core/title_card.hpp"

#include "game/core/map_table.hpp"

namespace hop::game {

void drawTitleCard(engine::Draw& d, int map, double x, double y, double xscale, double yscale,
                   double alpha) {
  platform::SpriteDraw s;
  s.sprite = art::SpriteCatalog::instance().find(kTitleCardSprite);
  if (s.sprite == art::kNoSprite) return;
  s.frame = validMap(map);
  s.x = x;
  s.y = y + kTitleCardDrop;
  s.xscale = xscale;
  s.yscale = yscale;
  s.alpha = alpha;
  d.sprite(s);
}

}  // namespace hop::game
