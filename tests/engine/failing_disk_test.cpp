// A disk that fails on cue: whatever call fails, the file on disk is the old or the new
// content, never older and never empty, and a read that fails never passes for a missing file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/durable_file.hpp"
#include "support/save_folder.hpp"

namespace hop::engine {
namespace {

namespace fs = std::filesystem;
using test::FailRule;
using test::FileOp;

// Each text holds a different bank value, so one read shows which copy was used: 800 is main, 777
// the backup, 900 the new save.
const std::string kOld = "[coin]\nbank=800\n";
const std::string kBackup = "[coin]\nbank=777\n";
const std::string kNew = "[coin]\nbank=900\n";

// Cases fill this by position and leave out trailing fields, so a field added in the middle shifts
// the later values. With saved and readFails both false, loading worked but the save did not.
struct FailCase {
  const char* what;
  std::vector<FailRule> rules;
  // Anything other than kOld is taken as damaged, and the test then expects the backup's 777.
  std::string main = kOld;  // before the access
  bool saved = false;       // close() says the new value is durable
  bool readFails = false;   // the access could not read and wrote nothing
};

// gtest finds this by argument-dependent lookup, so it has to stay in FailCase's namespace.
// Without it a failing case is printed as raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.what;
}

class FailingDisk : public testing::TestWithParam<FailCase> {};

TEST_P(FailingDisk, FileIsOldOrNewAndTheNextTurnCatchesUp) {
  const FailCase& c = GetParam();
  test::SaveFolder save;
  save.put("coinBank.ini", c.main);
  save.put("coinBank.ini.bak", kBackup);
  // Rules are added once both files are in place, so the failures fall on the access and not on
  // the setup.
  for (const FailRule& rule : c.rules) save.storage.files.fail(rule);
  {
    IniAccess access(save.storage, "coinBank.ini");
    EXPECT_EQ(access.failed(), c.readFails);
    if (!c.readFails) {
      EXPECT_EQ(access.read("coin", "bank", 0), c.main == kOld ? 800 : 777);
    }
    // Written even when loading failed. close() must then refuse, because a save built on an
    // unread file would drop whatever that file holds.
    access.write("coin", "bank", 900);
    EXPECT_EQ(access.close(), c.saved);
  }
  // Guards against a case that passes for nothing: a rule whose pattern matches no call would
  // leave the disk healthy.
  EXPECT_GT(save.storage.files.failures(), 0) << "the case never reached its failing call";
  const std::string main = save.contents("coinBank.ini");
  EXPECT_EQ(main, c.saved ? kNew : c.main);
  const std::string backup = save.contents("coinBank.ini.bak");
  // A save may have replaced the backup before it failed, so the old main is accepted here too,
  // but only if main was good. Damaged text must not reach the backup.
  EXPECT_TRUE(backup == kBackup || (backup == kOld && c.main == kOld)) << backup;
  EXPECT_EQ(save.temps(), std::vector<std::string>{});
  // One problem is counted once: when the read failed, close() returns false as well, yet
  // failedWrites stays 0.
  EXPECT_EQ(save.storage.trouble().failedReads, c.readFails ? 1u : 0u);
  EXPECT_EQ(save.storage.trouble().failedWrites, !c.saved && !c.readFails ? 1u : 0u);
  EXPECT_LE(save.storage.told.size(), 2u);

  // The disk heals: the next access starts from what is on disk and saves.
  save.storage.files.heal();
  // 900 if the save went through, 800 if a good main was left alone, 777 if main is still the
  // damaged text and the backup answers again.
  EXPECT_EQ(save.read("coinBank.ini", "coin", "bank", 0), c.saved          ? 900
                                                          : c.main == kOld ? 800
                                                                           : 777);
  // 901 differs from the three values that can be on disk, so this access has a real change to
  // save.
  ASSERT_TRUE(save.write("coinBank.ini", "coin", "bank", 901));
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=901\n");
}

// The section and key are fine but the value has a letter after the digit. That is enough for the
// file to count as damaged and for the backup to be used.
const std::string kDamaged = "[coin]\nbank=8x\n";

// The patterns separate main's temp (coinBank.ini.tmp*) from the backup's (coinBank.ini.bak.tmp*),
// and the star covers the suffix of the temp name. Trouble with the backup or with syncing the
// folder still counts as saved. A single failed read or open of main is survived, while the cases
// with 1, 2 end as unreadable. An unreadable backup behind a damaged main also stops the write,
// since it is not the same as having no backup. Names must be unique and alphanumeric, because
// gtest uses them as test names.
INSTANTIATE_TEST_SUITE_P(
    Saves, FailingDisk,
    testing::Values(
        FailCase{"creatingTheTempFails", {{FileOp::kOpen, "coinBank.ini.tmp*", 1, 1, ENOSPC}}},
        FailCase{"writingTheTempFails", {{FileOp::kWrite, "coinBank.ini.tmp*", 1, 1, ENOSPC}}},
        FailCase{"syncingTheTempFails", {{FileOp::kFsync, "coinBank.ini.tmp*", 1, 1, EIO}}},
        FailCase{"renamingFails", {{FileOp::kRename, "coinBank.ini.tmp*", 1, 1, EIO}}},
        FailCase{"everyCreationFails",
                 {{FileOp::kOpen, "coinBank.ini.tmp*", 1, 99, EROFS},
                  {FileOp::kOpen, "coinBank.ini.bak.tmp*", 1, 99, EROFS}}},
        FailCase{"onlyTheBackupFails", {{FileOp::kOpen, "coinBank.ini.bak.tmp*"}}, kOld, true},
        FailCase{"syncingTheFolderFails", {{FileOp::kFsync, "save"}}, kOld, true},
        FailCase{"firstReadFailsOnce", {{FileOp::kRead, "coinBank.ini"}}, kOld, true},
        FailCase{"firstOpenFailsOnce", {{FileOp::kOpen, "coinBank.ini", 1, 1, EIO}}, kOld, true},
        FailCase{"mainUnreadable", {{FileOp::kRead, "coinBank.ini", 1, 2}}, kOld, false, true},
        FailCase{"mainLocked", {{FileOp::kOpen, "coinBank.ini", 1, 2, EACCES}}, kOld, false, true},
        FailCase{"damagedMainThenUnreadableBackup",
                 {{FileOp::kRead, "coinBank.ini.bak", 1, 2}},
                 kDamaged,
                 false,
                 true},
        FailCase{"damagedMainAndTheWriteFails",
                 {{FileOp::kRename, "coinBank.ini.tmp*"}},
                 kDamaged,
                 false}),
    [](const auto& named) { return std::string(named.param.what); });

TEST(FailingDiskNotices, EachFileIsToldOnceAndEveryFailureCounted) {
  struct Case {
    const char* what;
    // Has to run on a fresh SaveFolder: both lambdas need the folder's path to be unused, since a
    // directory there can be neither opened as a file nor replaced by a link.
    void (*spoil)(const test::SaveFolder&);
  };
  const Case cases[] = {
      {"folder is a regular file",
       [](const test::SaveFolder& s) { std::ofstream(s.storage.folder()) << "x"; }},
      {"folder is a dangling link",
       [](const test::SaveFolder& s) {
         fs::create_symlink(s.root() / "gone", s.storage.folder());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SaveFolder save;
    c.spoil(save);
    for (int round = 0; round < 3; ++round) {
      EXPECT_FALSE(save.write("coinBank.ini", "coin", "bank", round));
      EXPECT_FALSE(save.write("powerUp.ini", "power", "purchase150", 0));
    }
    // Three rounds with two files make 6 failed writes but only 2 notices, one for each file, in
    // the order the files first failed.
    EXPECT_EQ(save.storage.trouble().failedWrites, 6u);
    ASSERT_EQ(save.storage.told.size(), 2u);
    EXPECT_NE(save.storage.told[0].find("coinBank.ini"), std::string::npos);
    EXPECT_NE(save.storage.told[1].find("powerUp.ini"), std::string::npos);
  }
}

// Refusing to save is not a disk failure: reads still work and write() returns false, but nothing
// is counted and no notice is given.
TEST(FailingDiskNotices, NoSaveWhileAnotherInstanceHoldsTheFolder) {
  test::SaveFolder save;
  save.put("coinBank.ini", kOld);
  save.storage.turnSavingOff();
  EXPECT_EQ(save.read("coinBank.ini", "coin", "bank", 0), 800);
  EXPECT_FALSE(save.write("coinBank.ini", "coin", "bank", 900));
  EXPECT_EQ(save.contents("coinBank.ini"), kOld);
  EXPECT_EQ(save.storage.trouble().failedWrites, 0u);
  EXPECT_TRUE(save.storage.told.empty());
}

TEST(TempNames, ALeftoverOfAnyKindNeverBlocksAWrite) {
  const std::string pid = std::to_string(::getpid());
  for (const std::string& blocker : std::vector<std::string>{
           "powerUp.ini.tmp", "powerUp.ini.tmp-" + pid + "-0", "powerUp.ini.tmp-" + pid + "-1"}) {
    SCOPED_TRACE(blocker);
    test::SaveFolder save;
    // A directory with something in it cannot be opened as a file, unlinked or removed by rmdir,
    // so the write has to get by with another temp name. Two of the blockers carry this process's
    // own pid to force a clash.
    fs::create_directories(save.at(blocker) / "inside");
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(save.write("powerUp.ini", "power", "purchase150", round));
      EXPECT_EQ(save.read("powerUp.ini", "power", "purchase150", -1), round);
    }
    EXPECT_TRUE(fs::is_directory(save.at(blocker) / "inside")) << "not ours to remove";
  }
}

TEST(TempNames, StaleTempsOfOurPatternGoAndNothingElse) {
  test::SaveFolder save;
  const std::vector<std::string> ours = {"coinBank.ini.tmp-123-0", "powerUp.ini.tmp-9-31"};
  // Near misses of name.tmp-number-number: a letter for the first number, no second number, text
  // after it, and no name before .tmp.
  const std::vector<std::string> others = {"coinBank.ini", "notes.tmp-x-1", "a.tmp-1-",
                                           "coinBank.ini.tmp-1-2.txt", ".tmp-1-2"};
  for (const auto& name : ours) save.put(name, "partial");
  for (const auto& name : others) save.put(name, "keep");
  // The name fits the pattern, but it is a directory and so must stay.
  fs::create_directories(save.at("rank.ini.tmp-5-0"));
  removeStaleTemps(save.storage.files, save.storage.folder());
  for (const auto& name : ours) EXPECT_FALSE(fs::exists(save.at(name))) << name;
  for (const auto& name : others) EXPECT_EQ(save.contents(name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(save.at("rank.ini.tmp-5-0")));
}

}  // namespace
}  // namespace hop::engine
