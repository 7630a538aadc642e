// The contrast measure, and the backdrops it was used to tune: the Spartan's bronze and red
// against the Shoreline's sandstone cliffs and the City's blocks read at 3 : 1 or better.
#include "art/contrast.hpp"

#include <gtest/gtest.h>

namespace hop::art {
namespace {

TEST(Contrast, RatiosRunFromOneToTwentyOne) {
  EXPECT_DOUBLE_EQ(contrastRatio(1.0, 0.0), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(0.0, 1.0), 21.0);
  EXPECT_DOUBLE_EQ(contrastRatio(0.3, 0.3), 1.0);
}

TEST(Contrast, MainColourLeavesOutTheOutlineAndReadsTheBandAskedFor) {
  // The coin is gold inside a near-black rim: its main colour is the gold, well above ink.
  EXPECT_GT(mainLuminance("spr_coin"), 0.3);
  EXPECT_EQ(mainLuminance("spr_noSuchSprite"), mainLuminance("missing"));
  // A cliff's foot (where fighters stand) against its whole face: both are the pale stone.
  EXPECT_NEAR(mainLuminance("spr_cliff1", 90), mainLuminance("spr_cliff1"), 0.1);
}

TEST(Contrast, TheSpartanStandsOutFromTheShorelineCliffsAndCityBlocks) {
  const double spartan = mainLuminance("spr_normHold");
  for (const char* piece : {"spr_cliff1", "spr_cliff2", "spr_cliff3", "spr_cliff4", "spr_city1",
                            "spr_city3", "spr_city5"}) {
    EXPECT_GE(contrastRatio(spartan, mainLuminance(piece, 90)), 3.0) << piece;
  }
}

}  // namespace
}  // namespace hop::art
