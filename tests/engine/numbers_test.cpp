// Tolerant comparisons, the seeded random streams and the virtual screen.
#include <gtest/gtest.h>

#include "engine/random.hpp"
#include "engine/screen.hpp"
#include "engine/tolerance.hpp"

namespace hop::engine {
namespace {

TEST(Tolerance, SmallStepsLandExactlyWhereTheRulesExpect) {
  double a = 1;
  // 0.2 has no exact binary form, so five steps leave a tiny remainder instead of 0.
  for (int i = 0; i < 5; ++i) a -= 0.2;
  EXPECT_TRUE(near(a, 0));
  EXPECT_FALSE(a == 0.0);  // the reason the helpers exist
  // A frame advanced by 1.2 meets 12 on exactly one frame.
  double f = 0;
  // The tenth step reaches 12. Its neighbours, 10.8 and 13.2, must not match.
  int meets = 0;
  for (int i = 0; i < 20; ++i) {
    f += 1.2;
    meets += near(f, 12) ? 1 : 0;
  }
  EXPECT_EQ(meets, 1);
  EXPECT_TRUE(atLeast(11.9999999, 12));
  EXPECT_FALSE(below(11.9999999, 12));
  EXPECT_TRUE(below(11.99, 12));
  EXPECT_TRUE(atMost(12.0000001, 12));
  EXPECT_FALSE(above(12.0000001, 12));
  EXPECT_TRUE(above(12.01, 12));
}

TEST(Random, SameSeedSameDrawsAndDrawsStayInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const double x = a.uniform(-3, 5);
    EXPECT_EQ(x, b.uniform(-3, 5));
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 5);
    // Once a difference is found, || skips the draw from c, which no longer matters.
    differs = differs || x != c.uniform(-3, 5);
    const int w = a.whole(1, 6);
    // b draws too, though the result is dropped: a and b must make the same calls to stay in step
    // for the next comparison.
    b.whole(1, 6);
    EXPECT_GE(w, 1);
    EXPECT_LE(w, 6);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.uniform(2, 2), 2);  // an empty range gives its start
  EXPECT_EQ(a.uniform(5, 1), 5);
}

TEST(Random, UniformCoversItsRange) {
  Random r(7);
  int buckets[10] = {};
  // The cast turns a draw into an index from 0 to 9; a draw of exactly 10 would write past the
  // array.
  for (int i = 0; i < 10000; ++i) ++buckets[static_cast<int>(r.uniform(0, 10))];
  for (int n : buckets) EXPECT_NEAR(n, 1000, 150);
}

TEST(VirtualScreen, HeightFollowsTheSmallerOverLargerRatio) {
  struct Case {
    double w, h, height;
  };
  // Height is 600 times smaller over larger: 600 * 1080 / 2400 = 270. Sizes that are not positive
  // fall back to 337.5.
  const Case cases[] = {{1920, 1080, 337.5}, {1080, 1920, 337.5}, {1024, 768, 450},
                        {768, 1024, 450},    {800, 800, 600},     {2400, 1080, 270},
                        {0, 0, 337.5},       {-5, 100, 337.5}};
  for (const Case& c : cases) {
    const VirtualScreen v = computeVirtualScreen(c.w, c.h);
    EXPECT_DOUBLE_EQ(v.screen_width, 600) << c.w << "x" << c.h;
    EXPECT_NEAR(v.screen_height, c.height, 1e-9) << c.w << "x" << c.h;
    EXPECT_LE(v.aspectRatio, 1);
  }
}

}  // namespace
}  // namespace hop::engine
