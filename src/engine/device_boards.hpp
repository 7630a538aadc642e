#pragma once
// The device's own leaderboards: each board's ten best values, best first, with the date each
// was reached and the numbers of what stood behind it (the rank and EXP, or the run), so a
// best score keeps its run for an online board to check later. They live in one INI file in
// the save folder, written durably with its backup like every save. A board whose lines do
// not make a sound list reads as empty.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/leaderboard.hpp"
#include "platform/storage.hpp"

namespace hop::engine {

inline constexpr std::size_t kBoardPlaces = 10;
inline constexpr std::string_view kBoardsFile = "boards.ini";

struct BoardEntry {
  double value = 0;
  double date = 0;  // the day it was reached, as yyyymmdd
  std::vector<double> detail;
};

enum class BoardPost {
  kKept,    // on the board and saved (or handed to the save writer)
  kTooLow,  // below a full board's tenth, or not a value a board holds: nothing written
  kFailed,  // the file could not be read or written: the board on disk is unchanged
};

// The board's entries, best first; empty when missing, unreadable or damaged.
std::vector<BoardEntry> readBoard(platform::Storage& storage, std::string_view board);
// Adds `entry` to `board`. A tie goes below the values already there (they were first).
BoardPost postToBoard(platform::Storage& storage, std::string_view board, BoardEntry entry);

// The whole numbers in a post's detail, in order ("time 3:12 kills 1/0" gives 3 12 1 0).
std::vector<double> detailNumbers(std::string_view detail);
// Today's date in UTC as yyyymmdd.
double todayUtc();

// The leaderboard every front end uses: it keeps each call as the device's board did, and
// puts every post on the device's own board.
class DeviceBoards : public platform::DeviceLeaderboard {
 public:
  explicit DeviceBoards(platform::Storage& storage, std::function<double()> today = todayUtc)
      : storage_(storage), today_(std::move(today)) {}
  void post(std::string_view board, double value, std::string_view detail) override;

 private:
  platform::Storage& storage_;
  std::function<double()> today_;
};

}  // namespace hop::engine
