#include "game/core/coin_banking.hpp"

#include "engine/ini_store.hpp"
#include "game/game.hpp"

namespace hop::game {

bool bankCoins(engine::World& world) {
  GameState& s = state(world);
  engine::IniAccess ini(world.storage(), "coinBank.ini");
  s.coinHold = ini.read("coin", "bank", 0);
  // Only what came in since the last step, so a coin is never counted twice.
  s.coinHold += s.coinBank - s.lastAddition;
  ini.write("coin", "bank", s.coinHold);
  const bool saved = ini.close();
  s.lastAddition = s.coinBank;
  return saved;
}

}  // namespace hop::game
