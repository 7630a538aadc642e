#include "app/frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hop::app {

void FrameStats::add(double updateMs, double drawMs) {
  update_.push_back(updateMs);
  draw_.push_back(drawMs);
}

double FrameStats::percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(rank));
  const auto hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (rank - static_cast<double>(lo));
}

std::string FrameStats::report(double wallSeconds) const {
  char buf[512];
  const double fps = wallSeconds > 0 ? static_cast<double>(update_.size()) / wallSeconds : 0;
  std::snprintf(buf, sizeof buf,
                "frames: %zu\nwall time: %.3f s\nsimulated fps: %.1f\n"
                "update ms: median %.4f, p99 %.4f\ndraw ms: median %.4f, p99 %.4f\n",
                update_.size(), wallSeconds, fps, percentile(update_, 0.5),
                percentile(update_, 0.99), percentile(draw_, 0.5), percentile(draw_, 0.99));
  return buf;
}

}  // namespace hop::app
