// The soak in its short form: the bot through the menu and every map, and senseless input,
// each checked by the soak itself after every run (entities back to each scene's baseline, no
// torn saved file, memory flat after the warm-up; nothing held once everything is lifted).
// The long forms are documented commands (README): 2.16 million frames, a million of noise.
#include <gtest/gtest.h>

#include "support/runner.hpp"

namespace hop::app {
namespace {

using Soak = test::RunnerTest;

// Under AddressSanitizer freed memory waits in a quarantine that grows the process by up to
// 256 MB over a long run; a small one keeps the memory check about the game's own memory.
const std::string kSmallQuarantine = "ASAN_OPTIONS=quarantine_size_mb=8 ";

TEST_F(Soak, TheBotPlaysEveryMapWithEveryCheckHolding) {
  EXPECT_EQ(run(kSmallQuarantine, "--soak --frames 150000 --seed 4"), 0) << out() << err();
  EXPECT_NE(out().find(" on 5 maps"), std::string::npos) << out();
  EXPECT_EQ(out().find("FAULT"), std::string::npos) << out();
}

TEST_F(Soak, RandomTouchesFingersAndKeysBreakNothing) {
  EXPECT_EQ(run(kSmallQuarantine, "--soak --random-input --frames 100000 --seed 9"), 0)
      << out() << err();
  EXPECT_EQ(out().find("FAULT"), std::string::npos) << out();
}

}  // namespace
}  // namespace hop::app
