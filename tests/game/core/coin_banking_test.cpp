#include "game/core/coin_banking.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/save_writer.hpp"
#include "game/core/map_run.hpp"
#include "test_names.hpp"

namespace hop::test {
namespace {

// At a frame, after it has run: coins picked up, a request of the death sequence, a banking
// step of the pause menu's Quit, and the saved balance expected then.
struct Event {
  int frame;
  double coins = 0;
  bool death = false;
  bool quitBank = false;
  double savedAfter = -1;  // -1: not checked
};

struct BankCase {
  const char* name;
  bool hasFile;
  double startBalance;
  std::vector<Event> events;
};

void PrintTo(const BankCase& c, std::ostream* os) {
  *os << c.name;
}

class Banking : public testing::TestWithParam<BankCase> {};

TEST_P(Banking, EveryCoinIsSavedExactlyOnce) {
  const BankCase& c = GetParam();
  MapRun run(0);
  if (c.hasFile) run.save("coinBank.ini", "coin", "bank", c.startBalance);
  for (const Event& e : c.events) {
    run.runThrough(e.frame);
    SCOPED_TRACE("after frame " + std::to_string(e.frame));
    if (e.savedAfter >= 0) {
      EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", 0), e.savedAfter);
    }
    run.gs().coinBank += e.coins;
    if (e.quitBank) game::bankCoins(run.world());
    if (e.death) run.controller().requestDeath();
  }
}

INSTANTIATE_TEST_SUITE_P(
    RunController, Banking,
    testing::Values(
        BankCase{"noCoinsKeepsTheBalanceThroughTheRun",
                 true,
                 250,
                 {{599, 0, false, false, 250},
                  {600, 0, false, false, 250},
                  {3000, 0, true, false, 250},
                  {3001, 0, false, false, 250}}},
        BankCase{"everySixHundredFramesOnlyTheNewCoins",
                 true,
                 100,
                 {{100, 5},
                  {599, 0, false, false, 100},
                  {600, 0, false, false, 105},
                  {1200, 2, false, false, 105},
                  {1799, 1},
                  {1800, 0, false, false, 108}}},
        BankCase{"aCoinOneFrameBeforeTheDeathSequence",
                 true,
                 10,
                 {{700, 3},
                  {1000, 1, true, false, 10},
                  {1001, 0, false, false, 14},
                  {1700, 0, false, false, 14}}},
        BankCase{"deathOnTheBankingFrameAddsNothingTwice",
                 true,
                 0,
                 {{598, 4}, {599, 0, true}, {600, 0, false, false, 4}, {1300, 0, false, false, 4}}},
        BankCase{"quitBanksThenTheDeathSequenceAddsOnlyLaterCoins",
                 true,
                 50,
                 {{300, 7, false, true, 50},
                  {301, 0, false, false, 57},
                  {400, 2, true},
                  {401, 0, false, false, 59}}},
        BankCase{"aMissingFileStartsFromZero", false, 0, {{10, 3}, {600, 0, false, false, 3}}}),
    nameFrom(&BankCase::name));

TEST(Banking, RunningTheStepAgainWithoutCoinsAddsNothing) {
  MapRun run(3);
  run.save("coinBank.ini", "coin", "bank", 90);
  run.runThrough(5);
  run.gs().coinBank = 4;
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game::bankCoins(run.world()));
  EXPECT_EQ(run.saved("coinBank.ini", "coin", "bank", 0), 94);
  EXPECT_EQ(run.gs().lastAddition, 4);
  EXPECT_EQ(run.gs().coinHold, 94);
}

// Picks up a coin every `every` frames for `frames` frames.
void runPickingCoins(MapRun& run, int frames, int every) {
  for (int f = run.lastFrame() + 1; f <= frames; ++f) {
    run.runThrough(f);
    if (f % every == 0) run.gs().coinBank += 1;
  }
}

// What the disk holds once it works again and every save handed to a writer is through.
double bankedOnDisk(MapRun& run) {
  run.storage.files.heal();
  run.storage.flush();
  platform::FolderStorage disk(run.folder);
  engine::IniAccess ini(disk, "coinBank.ini");
  return ini.read("coin", "bank", -1);
}

TEST(Banking, CoinsPickedUpWhileWritesFailAreBankedOnceTheDiskFreesUp) {
  struct Case {
    const char* what;
    test::FailRule rule;
  };
  const Case cases[] = {
      {"first six creations of the temp file",
       {test::FileOp::kOpen, "coinBank.ini.tmp*", 1, 6, ENOSPC}},
      {"renames four to nine", {test::FileOp::kRename, "coinBank.ini.tmp*", 4, 6, EIO}},
      {"first ten reads", {test::FileOp::kRead, "coinBank.ini", 1, 10, EIO}},
      {"first three syncs", {test::FileOp::kFsync, "coinBank.ini.tmp*", 1, 3, EIO}},
  };
  // Saving as each access closes, and through a writer that retries off the game thread.
  for (const bool deferred : {false, true}) {
    SCOPED_TRACE(deferred ? "through a save writer" : "as each access closes");
    // No enemies, so the Spartan lives and banking runs every 600 frames to the end.
    MapRun clean(1);
    std::optional<engine::SaveWriter> cleanWriter;
    if (deferred) cleanWriter.emplace(clean.storage, std::chrono::milliseconds(0));
    clean.withoutEnemies();
    runPickingCoins(clean, 30000, 97);
    const double cleanBank = bankedOnDisk(clean);
    EXPECT_EQ(cleanBank, 30000 / 97) << "every coin, the last banking step being frame 30000";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      MapRun failing(1);
      std::optional<engine::SaveWriter> writer;
      if (deferred) writer.emplace(failing.storage, std::chrono::milliseconds(0));
      failing.storage.files.fail(c.rule);
      failing.withoutEnemies();
      runPickingCoins(failing, 30000, 97);
      failing.storage.flush();
      // Through a writer the balance is read from the game's copy once it has been saved, so
      // the disk is not read again (here the file is first made by a save).
      const bool readsDisk = !deferred || c.rule.op != test::FileOp::kRead;
      EXPECT_EQ(failing.storage.files.failures(), readsDisk ? c.rule.times : 0);
      EXPECT_EQ(bankedOnDisk(failing), cleanBank);
    }
  }
}

TEST(Banking, AFailedReadKeepsTheBalanceAndTheCoinsForTheNextStep) {
  for (bool withBackup : {false, true}) {
    SCOPED_TRACE(withBackup ? "main 800, backup 777" : "main 800 alone");
    MapRun run(0);
    std::ofstream(run.folder / "coinBank.ini") << "[coin]\nbank=800\n";
    if (withBackup) std::ofstream(run.folder / "coinBank.ini.bak") << "[coin]\nbank=777\n";
    run.runThrough(5);
    game::GameState& s = run.gs();
    s.coinBank = 6;
    s.coinHold = 800;
    run.storage.files.fail({test::FileOp::kRead, "coinBank.ini", 1, 2, EIO});
    EXPECT_FALSE(game::bankCoins(run.world()));
    EXPECT_EQ(s.coinHold, 800);
    EXPECT_EQ(s.lastAddition, 0);
    EXPECT_EQ(bankedOnDisk(run), 800);
    EXPECT_TRUE(game::bankCoins(run.world()));
    EXPECT_EQ(bankedOnDisk(run), 806);
    EXPECT_EQ(s.coinHold, 806);
  }
}

}  // namespace
}  // namespace hop::test
