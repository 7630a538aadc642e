// The device's own boards: ten best kept best first, ties below the earlier value, dates and
// details kept, a damaged file read as empty, and a failing disk never losing the old board.
#include "engine/device_boards.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/save_folder.hpp"
#include "test_names.hpp"

namespace hop::engine {
namespace {

using test::FailRule;
using test::FileOp;

std::vector<double> values(const std::vector<BoardEntry>& entries) {
  std::vector<double> out;
  for (const BoardEntry& e : entries) out.push_back(e.value);
  return out;
}

std::vector<double> dates(const std::vector<BoardEntry>& entries) {
  std::vector<double> out;
  for (const BoardEntry& e : entries) out.push_back(e.date);
  return out;
}

struct PostCase {
  std::string name;
  std::vector<double> posts;  // posted in order, on days 1, 2, 3, ...
  std::vector<double> best;   // the board afterwards, best first
  std::vector<double> days;   // the day each of those was posted
};

class BoardPosts : public testing::TestWithParam<PostCase> {};

TEST_P(BoardPosts, KeepsTheTenBestBestFirst) {
  const PostCase& c = GetParam();
  test::SaveFolder save;
  double day = 0;
  for (const double v : c.posts) postToBoard(save.storage, "best", {v, ++day, {}});
  const std::vector<BoardEntry> board = readBoard(save.storage, "best");
  EXPECT_EQ(values(board), c.best);
  EXPECT_EQ(dates(board), c.days);
  EXPECT_TRUE(readBoard(save.storage, "rank").empty()) << "a post reached the other board";
}

INSTANTIATE_TEST_SUITE_P(
    DeviceBoards, BoardPosts,
    testing::Values(PostCase{"one", {120}, {120}, {1}},
                    PostCase{"lower_then_higher", {5, 9, 7}, {9, 7, 5}, {2, 3, 1}},
                    PostCase{"tie_goes_below_the_first", {8, 8, 3}, {8, 8, 3}, {1, 2, 3}},
                    PostCase{"zero_is_a_value", {0}, {0}, {1}},
                    PostCase{"negative_and_nan_are_not", {-1, std::nan("")}, {}, {}},
                    PostCase{"eleventh_low_is_dropped",
                             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0.5},
                             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                    PostCase{"eleventh_high_pushes_the_tenth_out",
                             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 20},
                             {20, 10, 9, 8, 7, 6, 5, 4, 3, 2},
                             {11, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                    PostCase{"tie_with_a_full_tenth_is_dropped",
                             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 1},
                             {10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    test::nameFrom(&PostCase::name));

TEST(DeviceBoards, ADetailAndADateSurviveARead) {
  test::SaveFolder save;
  EXPECT_EQ(postToBoard(save.storage, "best", {675, 20261225, {3, 32, 12, 4, 1, 0, 0, 1, 70}}),
            BoardPost::kKept);
  const std::vector<BoardEntry> board = readBoard(save.storage, "best");
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0].date, 20261225);
  EXPECT_EQ(board[0].detail, (std::vector<double>{3, 32, 12, 4, 1, 0, 0, 1, 70}));
}

// One run posted twice (the results' transfer and its leaderboard button) is one row; the
// same value from another run, or on another day, is a row of its own.
TEST(DeviceBoards, TheSamePostTwiceIsOneRow) {
  test::SaveFolder save;
  const BoardEntry run{675, 20261225, {3, 32, 12, 4, 1, 0, 0, 1, 70}};
  EXPECT_EQ(postToBoard(save.storage, "best", run), BoardPost::kKept);
  EXPECT_EQ(postToBoard(save.storage, "best", run), BoardPost::kKept);
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{675});
  BoardEntry otherRun = run;
  otherRun.detail[0] = 4;
  BoardEntry nextDay = run;
  nextDay.date = 20261226;
  postToBoard(save.storage, "best", otherRun);
  postToBoard(save.storage, "best", nextDay);
  EXPECT_EQ(values(readBoard(save.storage, "best")), (std::vector<double>{675, 675, 675}));
}

TEST(DeviceBoards, DetailNumbersAreTheWholeNumbersInOrder) {
  EXPECT_EQ(detailNumbers("time 3:12 kills 1/0/2/0/0 bosses 0 coins 25"),
            (std::vector<double>{3, 12, 1, 0, 2, 0, 0, 0, 25}));
  EXPECT_EQ(detailNumbers("rank 3 exp 7"), (std::vector<double>{3, 7}));
  EXPECT_EQ(detailNumbers(""), std::vector<double>{});
}

TEST(DeviceBoards, TodayIsADate) {
  const double d = todayUtc();
  EXPECT_GE(d, 20240101);
  EXPECT_LE(d, 99991231);
  EXPECT_GE(std::fmod(d, 100), 1);
  EXPECT_LE(std::fmod(d, 100), 31);
}

struct DamageCase {
  std::string name;
  std::string text;  // boards.ini before any post
};

class DamagedBoards : public testing::TestWithParam<DamageCase> {};

// A board the game could not have written reads as empty, and the next post starts it again
// rather than mixing with what is left.
TEST_P(DamagedBoards, ReadAsEmpty) {
  const DamageCase& c = GetParam();
  test::SaveFolder save;
  const std::string name(kBoardsFile);
  save.put(name, c.text);
  EXPECT_TRUE(readBoard(save.storage, "best").empty());
  EXPECT_EQ(save.contents(name), c.text) << "a read rewrote the file";
  EXPECT_EQ(postToBoard(save.storage, "best", {50, 1, {}}), BoardPost::kKept);
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{50});
  // What was there stays beside the new file, as its backup or as the damaged copy.
  EXPECT_TRUE(save.contents(name + ".bak") == c.text || save.contents(name + ".damaged") == c.text);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceBoards, DamagedBoards,
    testing::Values(
        DamageCase{"garbage", std::string("\x01\xff\x00zz", 5)},
        DamageCase{"count_too_large", "[best]\ncount=11\n"},
        DamageCase{"count_not_whole", "[best]\ncount=1.5\nvalue1=4\ndate1=1\ndetails1=0\n"},
        DamageCase{"missing_value", "[best]\ncount=1\ndate1=1\ndetails1=0\n"},
        DamageCase{"out_of_order",
                   "[best]\ncount=2\nvalue1=4\ndate1=1\ndetails1=0\nvalue2=9\ndate2=1\n"
                   "details2=0\n"},
        DamageCase{"bad_number", "[best]\ncount=1\nvalue1=abc\ndate1=1\ndetails1=0\n"},
        DamageCase{"missing_detail", "[best]\ncount=1\nvalue1=4\ndate1=1\ndetails1=2\n"}),
    test::nameFrom(&DamageCase::name));

// A damaged main file gives way to its sound backup, as every save does.
TEST(DeviceBoards, ADamagedMainReadsItsBackup) {
  test::SaveFolder save;
  postToBoard(save.storage, "best", {30, 1, {}});
  postToBoard(save.storage, "best", {40, 2, {}});  // the first version becomes the backup
  save.put(std::string(kBoardsFile), "[best\ncount=zz\n");
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{30});
}

TEST(DeviceBoards, AFailedReadWritesNothing) {
  test::SaveFolder save;
  postToBoard(save.storage, "best", {30, 1, {}});
  const std::string before = save.contents(std::string(kBoardsFile));
  save.storage.files.fail({FileOp::kRead, "boards.ini", 1, 4});
  EXPECT_EQ(postToBoard(save.storage, "best", {90, 2, {}}), BoardPost::kFailed);
  save.storage.files.heal();
  EXPECT_EQ(save.contents(std::string(kBoardsFile)), before);
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{30});
}

struct DiskCase {
  std::string name;
  FailRule rule;
};

class FailingBoardDisk : public testing::TestWithParam<DiskCase> {};

// Whatever write call fails, the old board stays whole and the next post keeps both values.
TEST_P(FailingBoardDisk, KeepsTheOldBoard) {
  test::SaveFolder save;
  postToBoard(save.storage, "best", {30, 1, {}});
  const std::string before = save.contents(std::string(kBoardsFile));
  save.storage.files.fail(GetParam().rule);
  EXPECT_EQ(postToBoard(save.storage, "best", {90, 2, {}}), BoardPost::kFailed);
  EXPECT_GT(save.storage.files.failures(), 0);
  save.storage.files.heal();
  EXPECT_EQ(save.contents(std::string(kBoardsFile)), before);
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{30});
  EXPECT_EQ(postToBoard(save.storage, "best", {60, 3, {}}), BoardPost::kKept);
  EXPECT_EQ(values(readBoard(save.storage, "best")), (std::vector<double>{60, 30}));
}

INSTANTIATE_TEST_SUITE_P(DeviceBoards, FailingBoardDisk,
                         testing::Values(DiskCase{"write", {FileOp::kWrite, "*", 1, 100}},
                                         DiskCase{"fsync", {FileOp::kFsync, "*", 1, 100}},
                                         DiskCase{"rename", {FileOp::kRename, "*", 1, 100}}),
                         test::nameFrom(&DiskCase::name));

TEST(DeviceBoards, EveryPostIsLoggedAndKept) {
  test::SaveFolder save;
  DeviceBoards boards(save.storage, [] { return 20261225.0; });
  boards.post("rank", 4207, "rank 3 exp 7");
  boards.post("best", 675, "");
  ASSERT_EQ(boards.calls().size(), 2u);
  EXPECT_EQ(boards.calls()[0].detail, "rank 3 exp 7");
  const std::vector<BoardEntry> rank = readBoard(save.storage, "rank");
  ASSERT_EQ(rank.size(), 1u);
  EXPECT_EQ(rank[0].value, 4207);
  EXPECT_EQ(rank[0].date, 20261225);
  EXPECT_EQ(rank[0].detail, (std::vector<double>{3, 7}));
  EXPECT_EQ(values(readBoard(save.storage, "best")), std::vector<double>{675});
}

}  // namespace
}  // namespace hop::engine
