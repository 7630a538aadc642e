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
  // and never dropped by a write that failed. With a save writer, "saved" means handed to it:
  // the balance every later read sees is then the new one, and the writer keeps trying until
  // the disk has it, so the mark follows the game's copy.
  const double balance = ini.read("coin", "bank", 0) + s.coinBank - s.lastAddition;
  ini.write("coin", "bank", balance);
  s.coinHold = balance;
  if (!ini.close()) return false;
  s.lastAddition = s.coinBank;
  return true;
}

}  // namespace hop::game
