/*
 * Supplies the map data for the shared choice screen and decides how that screen closes.
 * openMapSelect creates the widgets, and the arrows reach the select button through select(). The
 * map being shown is mapSelect in the GameState, which the name plate reads at each draw.
 * confirm() and the back button's act() send the other widgets away, and the followUp() of the
 * button that was used asks the menu controller for the next screen.
 */
#include "game/frontend/map_select.hpp"

#include <array>

#include "engine/draw.hpp"
#include "game/core/map_table.hpp"
#include "game/frontend/screen_moves.hpp"
#include "game/game.hpp"
#include "game/ui/label.hpp"

namespace hop::game {

namespace {

// Listed by map number, in the same order as kNames, with as many entries as the count in
// kMapChoice.
constexpr std::array<std::string_view, 5> kPreviews{
    "spr_mapShoreline", "spr_mapForest", "spr_mapCountryside", "spr_mapCity", "spr_mapVolcanoe"};
constexpr std::array<std::string_view, 5> kNames{"Shoreline", "Forest", "Countryside", "City",
                                                 "Volcano"};

}  // namespace

// The names must match those MenuInit uses: it reads map 1's flag as key "map1" in section "map"
// of mapLock.ini, and resets key "map" in selectMap.ini.
const Choice kMapChoice{Choice::Which::map,
                        5,
                        "selectMap.ini",
                        "map",
                        "mapLock.ini",
                        "map",
                        "map",
                        true,
                        {{-45, 40, 45, 60}, {-37, 78, 37, 101}, "locked", 40, -15, 80, 20, 90}};

SelectTheMap::SelectTheMap() : ChoicePicture(kMapChoice, kPreviews, 0, 1) {}

// The caption and the name plate over the preview. The preview shrinks with the offsets on a
// low screen, so the lock display below it stays clear of it.
void SelectTheMap::drawOverlay(engine::Draw& d) {
  const GameState& s = state(world());
  drawScaled(d, *this, verticalScale(s));
  if (!(alpha > 0)) return;
  drawCaption(d, s, "Select Map", 90, alpha);
  const double cx = s.screen_width * 0.5, cy = s.screen_height * 0.5;
  // At scale 1 the plate is 228 wide, at scale 0.8 it is 182.4; its height stays 30 so the text
  // still fits.
  const double half = 114 * verticalScale(s);  // inside the preview at any scale
  d.rect(cx - half, cy - 15, cx + half, cy + 15, {0, 0, 0}, 0.7 * alpha);
  const int n = validMap(s.mapSelect);
  ui::drawLabel(d, {art::Font::body, platform::HAlign::center, {255, 255, 255}},
                kNames[static_cast<std::size_t>(n)], cx, cy - 12, alpha);
}

void SelectMap::confirm() {
  engine::World& w = world();
  leave();
  // The arrows and the back button are also disabled, so the choice cannot change while the screen
  // is closing.
  leaveEach<LeftButtonMap, RightButtonMap, MenuCoinCount, SelectTheMap>(w);
  dismissEach<BackButtonMap>(w);
  disableEach<LeftButtonMap, RightButtonMap, BackButtonMap>(w);
}

ChoiceSelect* LeftButtonMap::select() {
  return ui::findAny<SelectMap>(world());
}

ChoiceSelect* RightButtonMap::select() {
  return ui::findAny<SelectMap>(world());
}

void BackButtonMap::act() {
  engine::World& w = world();
  leave();
  leaveEach<LeftButtonMap, RightButtonMap, MenuCoinCount, SelectTheMap>(w);
  // Mirrors confirm(): here the select button is the one dismissed and disabled.
  dismissEach<SelectMap>(w);
  disableEach<LeftButtonMap, RightButtonMap, SelectMap>(w);
}

void openMapSelect(engine::World& w) {
  w.create<SelectTheMap>(0, 0);
  w.create<LeftButtonMap>(0, 0);
  w.create<RightButtonMap>(0, 0);
  w.create<BackButtonMap>(0, 0);
  w.create<MenuCoinCount>(0, 0);
  w.create<SelectMap>(0, 0);
}

}  // namespace hop::game
