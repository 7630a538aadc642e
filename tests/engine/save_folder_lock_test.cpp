// One instance at a time per save folder: a second one plays with saving off, so two games
// on one folder never overwrite each other's coins.
#include "engine/save_folder_lock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/save_folder.hpp"

namespace hop::engine {
namespace {

namespace fs = std::filesystem;

TEST(SaveFolderLock, SecondHolderSavesNothingUntilTheFirstLetsGo) {
  test::SaveFolder first;
  test::FailingStorage second(first.storage.folder());
  // The lock sits in a pointer so that the test can let go of it midway while its storage lives
  // on.
  auto lock = std::make_unique<SaveFolderLock>(first.storage);
  ASSERT_TRUE(lock->held());
  {
    const SaveFolderLock busy(second);
    // Finding the folder busy turns saving off in the storage that came second and tells the
    // player once. The first storage must notice nothing.
    EXPECT_FALSE(busy.held());
    EXPECT_FALSE(second.savingOn());
    ASSERT_EQ(second.told.size(), 1u);
    EXPECT_NE(second.told[0].find("another hoplite"), std::string::npos);
  }
  EXPECT_TRUE(first.storage.savingOn());
  EXPECT_TRUE(first.storage.told.empty());
  lock.reset();
  test::FailingStorage third(first.storage.folder());
  const SaveFolderLock free(third);
  EXPECT_TRUE(free.held());
  EXPECT_TRUE(third.savingOn());
}

TEST(SaveFolderLock, StaleTempsGoOnlyWhenTheLockIsHeld) {
  test::SaveFolder save;
  save.put("rank.ini.tmp-4242-0", "left by a crash");
  {
    test::FailingStorage holder(save.storage.folder());
    // Taking the lock removes leftover temps, since no other holder can be writing them.
    const SaveFolderLock held(holder);
    EXPECT_FALSE(fs::exists(save.at("rank.ini.tmp-4242-0")));
    // The holder is writing this one now; an instance that finds the folder busy leaves it.
    save.put("coinBank.ini.tmp-4242-0", "being written");
    const SaveFolderLock busy(save.storage);
    EXPECT_TRUE(fs::exists(save.at("coinBank.ini.tmp-4242-0")));
  }
  // The holder went with the block above, so the same file is now a leftover and is removed.
  const SaveFolderLock held(save.storage);
  EXPECT_FALSE(fs::exists(save.at("coinBank.ini.tmp-4242-0")));
}

TEST(SaveFolderLock, AFolderThatCannotBeMadeLeavesSavingOnToReportEachFailure) {
  test::SaveFolder save;
  // A regular file sits on the folder's path, so the folder cannot be made. This differs from a
  // busy folder: saving stays on and the failed write below is counted.
  std::ofstream(save.storage.folder()) << "a file where the folder goes";
  const SaveFolderLock lock(save.storage);
  EXPECT_FALSE(lock.held());
  EXPECT_TRUE(save.storage.savingOn());
  EXPECT_FALSE(save.write("coinBank.ini", "coin", "bank", 1));
  EXPECT_EQ(save.storage.trouble().failedWrites, 1u);
}

TEST(SaveFolderLock, ASecondRunnerOnTheFolderSavesNothing) {
  test::SaveFolder save;
  save.put("coinBank.ini", "[coin]\nbank=5\n");
  const fs::path err = save.root() / "err.txt";
  // The runner's error output goes to err.txt beside the save folder, hence the "../err.txt" read
  // below.
  const std::string command = std::string(HOPLITE_BINARY) + " --headless --save-dir " +
                              save.storage.folder().string() + " --scene map:0 --frames 700 2>" +
                              err.string();
  {
    const SaveFolderLock held(save.storage);
    ASSERT_TRUE(held.held());
    // The call returns when the runner has ended, so its files can be checked at once. Being
    // locked out is no error: the exit code is still 0.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(save.contents("../err.txt").find("another hoplite is using the save folder"),
              std::string::npos)
        << save.contents("../err.txt");
    EXPECT_EQ(save.contents("powerUp.ini"), "<none>");
  }
  // The same command without the lock does write powerUp.ini, which shows that the lock was what
  // kept it away before.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(save.contents("powerUp.ini"), "<none>") << "with the folder free, the run saves";
}

}  // namespace
}  // namespace hop::engine
