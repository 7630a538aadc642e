// The map's name card: one frame per map, spelling that map's name.
#include "game/core/title_card.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "art/sprites.hpp"
#include "art/title_card_art.hpp"
#include "game/core/map_table.hpp"

namespace hop::test {
namespace {

TEST(TitleCard, EachMapsFrameSpellsThatMapsName) {
  const auto& catalog = art::SpriteCatalog::instance();
  const art::SpriteId card = catalog.find(game::kTitleCardSprite);
  ASSERT_NE(card, art::kNoSprite);
  // The sprite's frames and the art's own map count must both match the map table, so a map added
  // to the table alone fails here.
  EXPECT_EQ(catalog.info(card).frames, game::kMapCount);
  EXPECT_EQ(art::kTitleCardMaps, game::kMapCount);
  for (int m = 0; m < game::kMapCount; ++m) {
    std::string upper(game::mapInfo(m).title);
    // The lettering is in capitals. std::toupper is undefined for negative values other than EOF,
    // hence the unsigned char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(art::titleCardLettering(m), upper) << m;
  }
}

}  // namespace
}  // namespace hop::test
