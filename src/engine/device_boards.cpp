/*
 * Keeps ranked score lists in one INI file, each board under its own section. A post reads the
 * section into entries, finds the new entry's place and writes the list back through the same
 * IniAccess. Reading is all or nothing: one bad line empties the list.
 */
#include "engine/device_boards.hpp"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/ini_store.hpp"

namespace hop::engine {
namespace {

// More numbers than any detail carries means the lines are not ours.
constexpr std::size_t kMostDetail = 16;

// Callers cast the number to size_t after this check, so NaN, infinities and fractions must fail
// here.
bool wholeIn(double v, double low, double high) {
  return std::isfinite(v) && v == std::floor(v) && v >= low && v <= high;
}

std::string key(std::string_view name, std::size_t place) {
  return std::string(name) + std::to_string(place);
}

// The underscore keeps place and index apart: place 1, index 11 gives detail1_11 and place 11,
// index 1 gives detail11_1.
std::string detailKey(std::size_t place, std::size_t i) {
  return "detail" + std::to_string(place) + "_" + std::to_string(i);
}

// Missing keys read as -1, which no entry holds, so a gap breaks the board.
std::vector<BoardEntry> readFrom(const IniAccess& ini, std::string_view board) {
  const double count = ini.read(board, "count", -1);
  if (!wholeIn(count, 0, kBoardPlaces)) return {};
  std::vector<BoardEntry> entries;
  for (std::size_t place = 1; place <= static_cast<std::size_t>(count); ++place) {
    BoardEntry e;
    e.value = ini.read(board, key("value", place), -1);
    e.date = ini.read(board, key("date", place), -1);
    const double details = ini.read(board, key("details", place), -1);
    if (e.value < 0 || !wholeIn(e.date, 0, 99991231) || !wholeIn(details, 0, kMostDetail)) {
      return {};
    }
    // Equal neighbours pass, a rise does not: 50, 40, 40 is kept, while 40, 50 empties the board.
    if (!entries.empty() && e.value > entries.back().value) return {};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(details); ++i) {
      const double n = ini.read(board, detailKey(place, i), -1);
      if (n < 0) return {};
      e.detail.push_back(n);
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

// Keys left from a longer detail are not cleared here; the stored counts stop readFrom before it
// reaches them.
void writeTo(IniAccess& ini, std::string_view board, const std::vector<BoardEntry>& entries) {
  ini.write(board, "count", static_cast<double>(entries.size()));
  for (std::size_t place = 1; place <= entries.size(); ++place) {
    const BoardEntry& e = entries[place - 1];
    ini.write(board, key("value", place), e.value);
    ini.write(board, key("date", place), e.date);
    ini.write(board, key("details", place), static_cast<double>(e.detail.size()));
    for (std::size_t i = 1; i <= e.detail.size(); ++i) {
      ini.write(board, detailKey(place, i), e.detail[i - 1]);
    }
  }
}

}  // namespace

std::vector<BoardEntry> readBoard(platform::Storage& storage, std::string_view board) {
  const IniAccess ini(storage, kBoardsFile);
  return readFrom(ini, board);
}

BoardPost postToBoard(platform::Storage& storage, std::string_view board, BoardEntry entry) {
  // A negative value on disk would read as a missing key and empty the whole board.
  if (!std::isfinite(entry.value) || entry.value < 0) return BoardPost::kTooLow;
  // Cut before the comparison below, so a long post made twice still matches its shortened row.
  if (entry.detail.size() > kMostDetail) entry.detail.resize(kMostDetail);
  IniAccess ini(storage, kBoardsFile);
  // Stops before an unread file could pass for an empty board and be written over.
  if (ini.failed()) return BoardPost::kFailed;
  std::vector<BoardEntry> entries = readFrom(ini, board);
  // The same value from the same day and run posted again (the results screen's transfer and
  // its leaderboard button both post) is one achievement, not a second row.
  for (const BoardEntry& e : entries) {
    if (e.value == entry.value && e.date == entry.date && e.detail == entry.detail) {
      return BoardPost::kKept;
    }
  }
  // Ties are stepped over: with 50, 40, 40 a new 40 lands at index 3. On a full board a tie with
  // the tenth reaches index 10 and is refused.
  auto at = entries.begin();
  while (at != entries.end() && at->value >= entry.value) ++at;
  if (at - entries.begin() >= static_cast<std::ptrdiff_t>(kBoardPlaces)) return BoardPost::kTooLow;
  entries.insert(at, std::move(entry));
  if (entries.size() > kBoardPlaces) entries.resize(kBoardPlaces);
  writeTo(ini, board, entries);
  return ini.close() ? BoardPost::kKept : BoardPost::kFailed;
}

std::vector<double> detailNumbers(std::string_view detail) {
  std::vector<double> numbers;
  double n = 0;
  bool inNumber = false;
  for (const char c : detail) {
    if (c >= '0' && c <= '9') {
      n = n * 10 + (c - '0');
      inNumber = true;
    } else if (inNumber) {
      numbers.push_back(n);
      n = 0;
      inNumber = false;
    }
  }
  // A number that ends the text has no later character to push it.
  if (inNumber) numbers.push_back(n);
  return numbers;
}

double todayUtc() {
  using namespace std::chrono;
  const year_month_day d{floor<days>(system_clock::now())};
  // 7 March 2024 becomes 20240000 + 300 + 7 = 20240307.
  return static_cast<int>(d.year()) * 10000.0 + static_cast<unsigned>(d.month()) * 100.0 +
         static_cast<unsigned>(d.day());
}

void DeviceBoards::post(std::string_view board, double value, std::string_view detail) {
  DeviceLeaderboard::post(board, value, detail);
  postToBoard(storage_, board, {value, today_(), detailNumbers(detail)});
}

}  // namespace hop::engine
