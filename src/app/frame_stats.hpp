#pragma once
// Per-frame costs gathered by a run, summarised at its end in constant memory, however long
// the run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace hop::app {

// Costs in milliseconds counted in buckets 1% wide on a log scale from 1 ns to 100 s, so a
// percentile is read to within half a percent of a real cost. Costs outside the range count
// in the end buckets; the smallest and largest seen are kept exactly.
class CostHistogram {
 public:
  void add(double ms);
  std::uint64_t count() const { return count_; }
  // The p-quantile (0 to 1) of the costs added; 0 when there are none.
  double percentile(double p) const;

 private:
  static constexpr double kLowMs = 1e-6, kHighMs = 1e5, kStep = 1.01;
  static constexpr std::size_t kBuckets = 2546;  // log(kHighMs / kLowMs) / log(kStep), rounded up
  static std::size_t bucketOf(double ms);
  static double middleOf(std::size_t bucket);

  std::array<std::uint64_t, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
  double min_ = 0, max_ = 0;
};

class FrameStats {
 public:
  void add(double updateMs, double drawMs);
  // Frames run, wall time, simulated frames per second, median and 99th percentile of the
  // update and of the draw of one frame, and the saves that could not be written.
  std::string report(double wallSeconds, std::uint64_t failedSaves) const;

 private:
  CostHistogram update_, draw_;
};

}  // namespace hop::app
