// The installed page's icon: opaque to every edge, and what the backdrop does not show lies
// inside the middle circle every launcher's cut keeps, at both sizes the page offers.
#include "art/app_icon.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace hop::art {
namespace {

struct Drawn {
  int opaque = 0, outside = 0, inside = 0, insideMark = 0, outsideMark = 0;
};

Drawn survey(const Image& icon, const Image& backdrop) {
  Drawn d;
  const double c = icon.width / 2.0, r = kIconSafeRadius * icon.width;
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      const std::uint8_t* p = icon.at(x, y);
      const std::uint8_t* b = backdrop.at(x, y);
      if (p[3] == 255) ++d.opaque;
      bool mark = false;
      for (int k = 0; k < 3; ++k) mark = mark || std::abs(p[k] - b[k]) > 2;
      const bool in = std::hypot(x + 0.5 - c, y + 0.5 - c) <= r;
      (in ? d.inside : d.outside)++;
      if (mark) (in ? d.insideMark : d.outsideMark)++;
    }
  }
  return d;
}

TEST(AppIcon, FillsItsSquareAndKeepsTheHelmetInsideTheSafeCircle) {
  for (int size : {192, 512}) {
    SCOPED_TRACE(size);
    const Image icon = appIcon(size);
    const Image backdrop = appIconBackdrop(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(backdrop.width, size);
    const Drawn d = survey(icon, backdrop);
    EXPECT_EQ(d.opaque, size * size) << "a cut shape would show holes";
    EXPECT_EQ(d.outsideMark, 0) << "the helmet reaches past the safe circle";
    // The helmet is the icon, not a speck: a good share of the circle.
    EXPECT_GT(d.insideMark, d.inside / 3);
  }
}

TEST(AppIcon, TheSameSizeGivesTheSamePixelsAndOddSizesStillGiveAPicture) {
  EXPECT_EQ(appIcon(192).rgba, appIcon(192).rgba);
  for (int size : {0, -5, 1}) {
    const Image icon = appIcon(size);
    EXPECT_EQ(icon.width, 1);
    EXPECT_EQ(icon.height, 1);
  }
}

}  // namespace
}  // namespace hop::art
