// The online board's outbox: what it keeps, and that a crash between writing its new copy and
// renaming it over the old one leaves the old outbox whole.
#include "engine/board_outbox.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/durable_file.hpp"
#include "support/save_folder.hpp"

namespace hop::engine {
namespace {

TEST(BoardOutbox, KeepsOnlyTheBestPendingValuePerBoard) {
  test::SaveFolder folder;
  platform::FolderStorage storage(folder.storage.folder());
  BoardOutbox outbox(storage);
  EXPECT_TRUE(outbox.put("rank", 100, {3, 7}));
  const std::string firstId = outbox.pending("rank")->postId;
  EXPECT_FALSE(outbox.put("rank", 100, {3, 7}));  // the same value again: one post
  EXPECT_FALSE(outbox.put("rank", 90, {3, 0}));
  EXPECT_TRUE(outbox.put("rank", 120, {3, 9}));
  EXPECT_NE(outbox.pending("rank")->postId, firstId);
  EXPECT_TRUE(outbox.put("best", 60, {1, 0, 1, 0, 0, 0, 0, 0, 3}));

  const BoardOutbox reread(storage);
  ASSERT_NE(reread.pending("rank"), nullptr);
  EXPECT_EQ(reread.pending("rank")->value, 120);
  EXPECT_EQ(reread.pending("rank")->postId, outbox.pending("rank")->postId);
  EXPECT_EQ(reread.pending("rank")->detail, (std::vector<double>{3, 9}));
  EXPECT_EQ(reread.pending("best")->detail.size(), 9u);

  // Accepted: it goes, and nothing below what the service holds comes back.
  outbox.settle("rank", outbox.pending("rank")->postId, 120);
  EXPECT_EQ(outbox.pending("rank"), nullptr);
  EXPECT_FALSE(outbox.put("rank", 110, {3, 8}));
  EXPECT_EQ(BoardOutbox(storage).pending("rank"), nullptr);
}

// Each rename of the outbox ends the process, as a crash at that moment would.
class CrashOnRename final : public platform::FileCalls {
 public:
  int open(const char* p, int f, mode_t m) override { return real().open(p, f, m); }
  ssize_t read(int fd, void* b, std::size_t n) override { return real().read(fd, b, n); }
  ssize_t write(int fd, const void* b, std::size_t n) override { return real().write(fd, b, n); }
  int fsync(int fd) override { return real().fsync(fd); }
  int fstat(int fd, struct stat* s) override { return real().fstat(fd, s); }
  int close(int fd) override { return real().close(fd); }
  int rename(const char* from, const char* to) override {
    if (std::string_view(to).ends_with("/outbox.ini")) ::_exit(0);
    return real().rename(from, to);
  }
  int unlink(const char* p) override { return real().unlink(p); }

 private:
  static platform::FileCalls& real() { return platform::systemFileCalls(); }
};

TEST(BoardOutbox, ACrashBeforeTheRenameLeavesTheOldOutbox) {
  test::SaveFolder folder;
  platform::FolderStorage storage(folder.storage.folder());
  std::string keptId;
  {
    BoardOutbox outbox(storage);
    ASSERT_TRUE(outbox.put("rank", 100, {3, 7}));
    keptId = outbox.pending("rank")->postId;
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CrashOnRename crashing;
    platform::FolderStorage dying(folder.storage.folder(), crashing);
    BoardOutbox outbox(dying);
    outbox.put("rank", 500, {4, 1});  // written to its temporary file, then the crash
    ::_exit(3);                       // not reached when the crash came
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the write never reached its rename";
  EXPECT_EQ(folder.temps().size(), 1u);  // the new copy, never put in place

  // The next launch finds the old post, with its id, and clears the leftover.
  removeStaleTemps(storage.files(), storage.folder());
  EXPECT_TRUE(folder.temps().empty());
  const BoardOutbox reread(storage);
  ASSERT_NE(reread.pending("rank"), nullptr);
  EXPECT_EQ(reread.pending("rank")->value, 100);
  EXPECT_EQ(reread.pending("rank")->postId, keptId);
}

}  // namespace
}  // namespace hop::engine
