#pragma once
// The words of a --spawn request, FRAME:KIND:DX, read without the game: whether the kind is
// one the game has is options' check (checkSpawnKind).
#include <string>

#include "app/options.hpp"

namespace hop::app {

// An empty message when `s` reads as a request into `r`.
std::string parseSpawnWords(const std::string& s, SpawnRequest& r);

}  // namespace hop::app
