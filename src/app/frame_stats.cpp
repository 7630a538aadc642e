#include "app/frame_stats.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace hop::app {

std::size_t CostHistogram::bucketOf(double ms) {
  if (!(ms > kLowMs)) return 0;  // NaN too
  if (ms >= kHighMs) return kBuckets - 1;
  const double at = std::log(ms / kLowMs) / std::log(kStep);
  return std::min(static_cast<std::size_t>(at), kBuckets - 1);
}

double CostHistogram::middleOf(std::size_t bucket) {
  return kLowMs * std::pow(kStep, static_cast<double>(bucket) + 0.5);
}

void CostHistogram::add(double ms) {
  ++buckets_[bucketOf(ms)];
  min_ = count_ == 0 ? ms : std::min(min_, ms);
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++count_;
}

double CostHistogram::percentile(double p) const {
  if (count_ == 0) return 0;
  // The cost of rank p * (count - 1) in sorted order, as with the whole list kept.
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1);
  const auto wanted = static_cast<std::uint64_t>(std::floor(rank));
  if (wanted == 0) return min_;  // the ends are kept exactly
  if (wanted + 1 >= count_) return max_;
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    seen += buckets_[b];
    if (seen > wanted) return std::clamp(middleOf(b), min_, max_);
  }
  return max_;
}

void FrameStats::add(double updateMs, double drawMs) {
  update_.add(updateMs);
  draw_.add(drawMs);
}

std::string FrameStats::report(double wallSeconds, std::uint64_t failedSaves) const {
  char buf[512];
  const std::uint64_t frames = update_.count();
  const double fps = wallSeconds > 0 ? static_cast<double>(frames) / wallSeconds : 0;
  std::snprintf(buf, sizeof buf,
                "frames: %" PRIu64
                "\nwall time: %.3f s\nsimulated fps: %.1f\n"
                "update ms: median %.4f, p99 %.4f\ndraw ms: median %.4f, p99 %.4f\n"
                "failed saves: %" PRIu64 "\n",
                frames, wallSeconds, fps, update_.percentile(0.5), update_.percentile(0.99),
                draw_.percentile(0.5), draw_.percentile(0.99), failedSaves);
  return buf;
}

}  // namespace hop::app
