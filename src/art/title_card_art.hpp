#pragma once
// The map's name card shown as a run starts: one frame per map, its name in the game's own
// stroke lettering with an outline, in the map's colours.
#include <string_view>

namespace hop::art {

inline constexpr int kTitleCardMaps = 5;

// The name the card of `map` spells (0 for a map out of range).
std::string_view titleCardLettering(int map);

}  // namespace hop::art
