// Saves off the game thread: the game reads every save at once, the disk gets them in the
// order they were made (the newest of a run of one file's versions), and a disk that fails
// loses nothing the game saved: the writer retries, reports what still fails and catches up
// once the disk heals.
#include "engine/save_writer.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime.hpp"
#include "platform/null_renderer.hpp"
#include "support/save_folder.hpp"
#include "test_names.hpp"

namespace hop::engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using test::FailRule;
using test::FileOp;

// The disk of a save folder, which can hold the writer at its next file creation (so saves
// pile up behind it) and logs the files each rename put in place.
class HeldFiles : public test::FailingFiles {
 public:
  void hold() {
    const std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      const std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Waits until the writer is stopped at the hold.
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_; });
  }
  std::vector<std::string> renamed() const {
    const std::lock_guard lock(mutex_);
    return renamed_;
  }

  int open(const char* path, int flags, mode_t mode) override {
    if (flags & O_CREAT) {
      std::unique_lock lock(mutex_);
      waiting_ = held_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return !held_; });
      waiting_ = false;
    }
    return FailingFiles::open(path, flags, mode);
  }
  int rename(const char* from, const char* to) override {
    const int result = FailingFiles::rename(from, to);
    const std::lock_guard lock(mutex_);
    if (result == 0) renamed_.push_back(fs::path(to).filename().string());
    return result;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, waiting_ = false;
  std::vector<std::string> renamed_;
};

class HeldStorage : public platform::FolderStorage {
 public:
  explicit HeldStorage(fs::path folder) : FolderStorage(std::move(folder), files) {}
  HeldFiles files;
};

class SaveWriterTest : public testing::Test {
 protected:
  double read(platform::Storage& storage, const char* file, const char* key = "bank") {
    IniAccess access(storage, file);
    return access.read("coin", key, -1);
  }
  bool write(platform::Storage& storage, const char* file, double value) {
    IniAccess access(storage, file);
    access.write("coin", "bank", value);
    return access.close();
  }
  test::SaveFolder save;
};

TEST_F(SaveWriterTest, TheGameSeesEachSaveAtOnceAndTheDiskGetsThemInOrder) {
  HeldStorage storage(save.storage.folder());
  save.put("coinBank.ini", "[coin]\nbank=0\n");
  SaveWriter writer(storage);
  storage.files.hold();
  ASSERT_TRUE(write(storage, "coinBank.ini", 1));
  storage.files.waitUntilHeld();  // the first save is on its way, the rest wait behind it
  const struct {
    const char* file;
    double value;
  } saves[] = {{"powerUp.ini", 1}, {"coinBank.ini", 2}, {"coinBank.ini", 3}, {"coinBank.ini", 4}};
  for (const auto& s : saves) {
    ASSERT_TRUE(write(storage, s.file, s.value));
    EXPECT_EQ(read(storage, s.file), s.value) << "the game reads what it saved at once";
  }
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=0\n") << "the disk has none yet";
  storage.files.release();
  writer.flush();
  // Versions 2 to 4 waited in a row: one write of the newest. The backup is the version the
  // game had before it.
  const std::vector<std::string> expected = {"coinBank.ini.bak", "coinBank.ini", "powerUp.ini",
                                             "coinBank.ini.bak", "coinBank.ini"};
  EXPECT_EQ(storage.files.renamed(), expected);
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=4\n");
  EXPECT_EQ(save.contents("coinBank.ini.bak"), "[coin]\nbank=1\n");
  EXPECT_EQ(save.contents("powerUp.ini"), "[coin]\nbank=1\n");
  EXPECT_EQ(storage.trouble().failedWrites, 0u);
}

struct FailingCase {
  const char* what;
  FailRule rule;
  bool stillFails;  // after the retries
};

class SaveWriterFailing : public SaveWriterTest, public testing::WithParamInterface<FailingCase> {};

TEST_P(SaveWriterFailing, NothingSavedIsLostAndEachFileIsToldOnce) {
  const FailingCase& c = GetParam();
  save.put("coinBank.ini", "[coin]\nbank=800\n");
  SaveWriter writer(save.storage, milliseconds(1));
  save.storage.files.fail(c.rule);
  ASSERT_TRUE(write(save.storage, "coinBank.ini", 900)) << "handed over, whatever the disk";
  EXPECT_EQ(read(save.storage, "coinBank.ini"), 900);
  writer.flush();
  EXPECT_GT(save.storage.files.failures(), 0) << "the case never reached its failing call";
  // A save that still fails counts once per round of tries (a flush may start another).
  const unsigned failed = save.storage.trouble().failedWrites;
  EXPECT_TRUE(c.stillFails ? failed >= 1 : failed == 0) << failed;
  EXPECT_EQ(save.contents("coinBank.ini"),
            c.stillFails ? "[coin]\nbank=800\n" : "[coin]\nbank=900\n");
  // More saves while it still fails: each try that fails counts, the player hears it once.
  ASSERT_TRUE(write(save.storage, "coinBank.ini", 901));
  writer.flush();
  EXPECT_EQ(save.storage.told.size(), c.stillFails ? 1u : 0u);
  if (c.stillFails) {
    EXPECT_GT(save.storage.trouble().failedWrites, failed);
  }
  EXPECT_EQ(read(save.storage, "coinBank.ini"), 901);

  save.storage.files.heal();
  writer.flush();
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=901\n");
  // The backup is a sound version the disk held, never a damaged or a missing one.
  const std::string backup = save.contents("coinBank.ini.bak");
  EXPECT_TRUE(backup == "[coin]\nbank=800\n" || backup == "[coin]\nbank=900\n") << backup;
  EXPECT_EQ(save.temps(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveWriterFailing,
    testing::Values(
        FailingCase{
            "oneFailedCreationIsRetried", {FileOp::kOpen, "coinBank.ini.tmp*", 1, 1}, false},
        FailingCase{"twoFailedSyncsAreRetried", {FileOp::kFsync, "coinBank.ini.tmp*", 1, 2}, false},
        FailingCase{
            "aFullDiskFailsEveryTry", {FileOp::kOpen, "coinBank.ini.tmp*", 1, 99, ENOSPC}, true},
        FailingCase{"everyRenameFails", {FileOp::kRename, "coinBank.ini.tmp*", 1, 99}, true}),
    test::nameFrom(&FailingCase::what));

TEST_F(SaveWriterTest, AFailedReadIsNoCopyAndWritesNothing) {
  save.put("coinBank.ini", "[coin]\nbank=800\n");
  save.put("coinBank.ini.bak", "[coin]\nbank=777\n");
  SaveWriter writer(save.storage);
  save.storage.files.fail({FileOp::kRead, "coinBank.ini", 1, 2});
  {
    IniAccess access(save.storage, "coinBank.ini");
    EXPECT_TRUE(access.failed());
    access.write("coin", "bank", 5);
    EXPECT_FALSE(access.close());
  }
  writer.flush();
  EXPECT_EQ(read(save.storage, "coinBank.ini"), 800) << "read again from the disk";
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=800\n");
  EXPECT_EQ(save.storage.trouble().failedReads, 1u);
}

TEST_F(SaveWriterTest, ADamagedMainIsKeptOnceAndNeverReplacesTheBackup) {
  save.put("coinBank.ini", "[coin]\nbank=77a7\n");
  save.put("coinBank.ini.bak", "[coin]\nbank=777\n");
  SaveWriter writer(save.storage);
  {
    IniAccess access(save.storage, "coinBank.ini");
    EXPECT_EQ(access.read("coin", "bank", 0), 777);
    access.write("coin", "bank", 782);
    ASSERT_TRUE(access.close());
  }
  ASSERT_TRUE(write(save.storage, "coinBank.ini", 790));
  writer.flush();
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=790\n");
  EXPECT_EQ(save.contents("coinBank.ini.damaged"), "[coin]\nbank=77a7\n");
  const std::string backup = save.contents("coinBank.ini.bak");
  EXPECT_TRUE(backup == "[coin]\nbank=777\n" || backup == "[coin]\nbank=782\n") << backup;
  EXPECT_EQ(save.storage.told.size(), 1u);
}

TEST_F(SaveWriterTest, WhenItGoesTheDiskHasEverySaveAndTheStoreWritesAtOnceAgain) {
  {
    SaveWriter writer(save.storage);
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(write(save.storage, "coinBank.ini", i));
  }
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=20\n");
  EXPECT_EQ(save.storage.queue(), nullptr);
  ASSERT_TRUE(write(save.storage, "coinBank.ini", 21));
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=21\n");
}

TEST_F(SaveWriterTest, AtASceneChangeTheRuntimeWaitsForTheSaves) {
  HeldStorage storage(save.storage.folder());
  SaveWriter writer(storage);
  Runtime runtime(Services{nullptr, &storage, nullptr, 1920, 1080});
  runtime.addScene("a", [](World&) {});
  runtime.addScene("b", [](World&) {});
  runtime.start("a");
  platform::NullRenderer renderer;
  runtime.step({}, renderer);
  storage.files.hold();
  ASSERT_TRUE(write(storage, "coinBank.ini", 7));
  storage.files.waitUntilHeld();
  std::thread later([&] {
    std::this_thread::sleep_for(milliseconds(30));
    storage.files.release();
  });
  runtime.start("b");
  runtime.step({}, renderer);  // frame 0 of "b"
  EXPECT_EQ(save.contents("coinBank.ini"), "[coin]\nbank=7\n");
  later.join();
}

}  // namespace
}  // namespace hop::engine
