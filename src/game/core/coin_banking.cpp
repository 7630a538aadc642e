#include "game/core/coin_banking.hpp"

#include "engine/ini_store.hpp"
#include "game/game.hpp"

namespace hop::game {

bool bankCoins(engine::World& world) {
  GameState& s = state(world);
  engine::IniAccess ini(world.storage(), "coinBank.ini");
  // An unreadable balance is left alone; the coins wait for the next step.
  if (ini.failed()) return false;
  // Only what came in since the last step that was saved, so a coin is never counted twice
  // and never dropped by a write that failed.
  const double balance = ini.read("coin", "bank", 0) + s.coinBank - s.lastAddition;
  ini.write("coin", "bank", balance);
  s.coinHold = balance;
  if (!ini.close()) return false;
  s.lastAddition = s.coinBank;
  return true;
}

}  // namespace hop::game
