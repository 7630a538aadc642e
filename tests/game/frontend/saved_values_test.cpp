// Saved numbers the menu reads back: anything outside what the game writes reads as the
// default, so a broken file never names a missing map or sets a strange gain.
#include "game/frontend/saved_values.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace hop::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SavedValues, AnIndexOutsideItsRangeOrNotWholeReadsAsZero) {
  struct Case {
    double saved;
    int count, expected;
  };
  for (const Case& c :
       {Case{0, 5, 0}, Case{4, 5, 4}, Case{5, 5, 0}, Case{-1, 5, 0}, Case{2.5, 5, 0}, Case{7, 8, 7},
        Case{8, 8, 0}, Case{kNaN, 8, 0}, Case{kInf, 8, 0}}) {
    EXPECT_EQ(game::savedIndex(c.saved, c.count), c.expected) << c.saved << " of " << c.count;
  }
}

TEST(SavedValues, ASoundLevelOutsideZeroToOneReadsAsOne) {
  for (const auto& [saved, expected] :
       {std::pair{0.0, 0.0}, {0.4, 0.4}, {1.0, 1.0}, {1.5, 1.0}, {-0.1, 1.0}, {kNaN, 1.0}}) {
    EXPECT_EQ(game::savedSoundLevel(saved), expected) << saved;
  }
}

TEST(SavedValues, MusicIsOffOnlyAtZeroAndOnOtherwise) {
  for (const auto& [saved, expected] :
       {std::pair{0.0, 0.0}, {0.3, 0.3}, {0.5, 0.3}, {1.0, 0.3}, {-0.3, 0.3}, {kNaN, 0.3}}) {
    EXPECT_EQ(game::savedMusicLevel(saved), expected) << saved;
  }
}

}  // namespace
}  // namespace hop::test
