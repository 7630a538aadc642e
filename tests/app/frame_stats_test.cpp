// The runner's --stats figures: percentiles kept in constant memory must read as those of
// the whole list of frame costs.
#include "app/frame_stats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hop::app {
namespace {

// The cost at rank p * (n - 1) of the sorted list.
double exact(std::vector<double> costs, double p) {
  std::sort(costs.begin(), costs.end());
  return costs[static_cast<std::size_t>(std::floor(p * static_cast<double>(costs.size() - 1)))];
}

std::vector<double> spread() {
  std::vector<double> v;  // 0.0002 ms to 20 ms, evenly on a log scale
  for (int i = 0; i < 10000; ++i) v.push_back(0.0002 * std::pow(1e5, i / 9999.0));
  return v;
}

std::vector<double> slowTail() {
  std::vector<double> v(9850, 0.3);  // 1.5% of the frames slow: the p99 is one of them
  v.insert(v.end(), 150, 8.0);
  return v;
}

TEST(FrameStats, PercentilesReadAsThoseOfTheWholeListWithinHalfAPercent) {
  struct Case {
    const char* name;
    std::vector<double> costs;
  };
  const Case cases[] = {{"spread", spread()},
                        {"slowTail", slowTail()},
                        {"one", {0.25}},
                        {"twoFarApart", {0.001, 1000}},
                        {"allEqual", std::vector<double>(500, 0.0042)}};
  for (const Case& c : cases) {
    CostHistogram h;
    for (double ms : c.costs) h.add(ms);
    EXPECT_EQ(h.count(), c.costs.size()) << c.name;
    for (double p : {0.0, 0.5, 0.9, 0.99, 1.0}) {
      const double want = exact(c.costs, p);
      EXPECT_NEAR(h.percentile(p), want, 0.005 * want) << c.name << " p" << p;
    }
  }
}

TEST(FrameStats, CostsOutsideTheRangeCountAtItsEnds) {
  CostHistogram h;
  EXPECT_EQ(h.percentile(0.5), 0);  // nothing yet
  for (double ms : {0.0, 1e-9, 5.0, 1e7}) h.add(ms);
  EXPECT_EQ(h.count(), 4u);
  EXPECT_EQ(h.percentile(0), 0);
  EXPECT_NEAR(h.percentile(2.0 / 3), 5.0, 0.025);
  EXPECT_EQ(h.percentile(1), 1e7);
}

TEST(FrameStats, ReportGivesFramesRateCostsAndFailedSaves) {
  FrameStats s;
  for (int i = 0; i < 3; ++i) s.add(0.5, 0.25, static_cast<std::uint64_t>(i) + 1);
  EXPECT_EQ(s.report(2, 4),
            "frames: 3\nwall time: 2.000 s\nsimulated fps: 1.5\n"
            "update ms: median 0.5000, p99 0.5000, max 0.5000 (frame 1)\n"
            "draw ms: median 0.2500, p99 0.2500, max 0.2500 (frame 1)\n"
            "failed saves: 4\n");
}

// A part of a run: the figures count from one frame on, and chosen frames stand on lines of
// their own whether or not the figures count them.
TEST(FrameStats, ChosenFramesAreListedAndTheFiguresCanStartLater) {
  FrameStats s;
  s.watch({1, 4});
  s.countFrom(3);
  s.add(9, 9, 1);  // before the part: listed, not counted
  s.add(8, 8, 2);
  s.add(0.5, 0.25, 3);
  s.add(1, 2, 4);
  EXPECT_EQ(s.report(1, 0),
            "frames: 4\nwall time: 1.000 s\nsimulated fps: 4.0\nfigures from frame 3\n"
            "update ms: median 0.5000, p99 0.5000, max 1.0000 (frame 4)\n"
            "draw ms: median 0.2500, p99 0.2500, max 2.0000 (frame 4)\n"
            "frame 1: update 9.0000 ms, draw 9.0000 ms\n"
            "frame 4: update 1.0000 ms, draw 2.0000 ms\n"
            "failed saves: 0\n");
}

// A scene's frame 0 builds it and makes its art: it stands on a line of its own and never
// hides the slowest frame of play, which is named by its frame number.
TEST(FrameStats, SceneStartsStandApartAndTheSlowestFrameIsNamed) {
  FrameStats s;
  s.add(40, 90, 0, true, "map:0");
  s.add(0.5, 1, 1);
  s.add(0.75, 3, 2);
  s.add(2, 1.5, 3);
  s.add(30, 70, 4, true, "map:1");
  s.add(0.5, 1, 5);
  const std::string r = s.report(1, 0);
  for (const char* line :
       {"frames: 6\n", ", max 2.0000 (frame 3)\ndraw ms: ", ", max 3.0000 (frame 2)\nscene start",
        "\nscene start: map:0 at frame 0: update 40.0000 ms, draw 90.0000 ms\n"
        "scene start: map:1 at frame 4: update 30.0000 ms, draw 70.0000 ms\nfailed saves: 0\n"}) {
    EXPECT_NE(r.find(line), std::string::npos) << line << " not in\n" << r;
  }
  // However many scenes a run goes through, the figures take the same memory.
  FrameStats many;
  for (std::uint64_t f = 0; f < 100; ++f) many.add(1, 1, f, true, "map:2");
  const std::string report = many.report(1, 0);
  EXPECT_NE(report.find("scene starts not listed: 84\n"), std::string::npos) << report;
}

}  // namespace
}  // namespace hop::app
