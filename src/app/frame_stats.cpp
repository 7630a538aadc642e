/*
 * Gathers the update and draw cost of a run's frames in two fixed-size histograms and writes a
 * text summary from them. FrameStats::add counts a frame, copies its costs if it is watched, then
 * passes them to the histograms or, for a scene start, to a short list. The report only reads that
 * state, so the watched frames and the first frame to count must be set before those frames are
 * added.
 */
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

// The half step gives the middle on the log scale: bucket 1388 reads back as about 1.0005 ms.
double CostHistogram::middleOf(std::size_t bucket) {
  return kLowMs * std::pow(kStep, static_cast<double>(bucket) + 0.5);
}

void CostHistogram::add(double ms) {
  ++buckets_[bucketOf(ms)];
  // The first cost replaces the initial 0, which would otherwise stay the minimum; count_
  // therefore goes up last.
  min_ = count_ == 0 ? ms : std::min(min_, ms);
  max_ = count_ == 0 ? ms : std::max(max_, ms);
  ++count_;
}

double CostHistogram::percentile(double p) const {
  if (count_ == 0) return 0;
  // The cost of rank p * (count - 1) in sorted order, as with the whole list kept.
  const double rank = std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1);
  // With 100 costs and p = 0.99 the rank is 98.01, so the cost wanted is number 98 counting from
  // 0.
  const auto wanted = static_cast<std::uint64_t>(std::floor(rank));
  if (wanted == 0) return min_;  // the ends are kept exactly
  if (wanted + 1 >= count_) return max_;
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    seen += buckets_[b];
    // The clamp keeps a bucket's middle from lying outside the real costs: if all are 1 ms, the
    // answer is 1, not 1.0005.
    if (seen > wanted) return std::clamp(middleOf(b), min_, max_);
  }
  return max_;
}

void FrameStats::Part::add(double ms, std::uint64_t frame) {
  // Must run before the cost is added, or max() would already include it. A tie keeps the earlier
  // frame.
  if (costs.count() == 0 || ms > costs.max()) maxFrame = frame;
  costs.add(ms);
}

void FrameStats::add(double updateMs, double drawMs, std::uint64_t frame, bool sceneStart,
                     const std::string& scene) {
  ++frames_;
  if (std::find(watched_.begin(), watched_.end(), frame) != watched_.end() &&
      seen_.size() < watched_.size()) {
    seen_.push_back({frame, updateMs, drawMs});
  }
  // Frames before from_ still count towards the simulated fps and can still be watched.
  if (frame < from_) return;
  if (!sceneStart) {
    update_.add(updateMs, frame);
    draw_.add(drawMs, frame);
    return;
  }
  if (startCount_ < kMaxSceneStarts) starts_[startCount_] = {scene, frame, updateMs, drawMs};
  // Counts on past the array's end, so 20 starts report 16 lines and "not listed: 4".
  ++startCount_;
}

std::string FrameStats::costLine(const std::string& name, bool update) const {
  const Part& p = update ? update_ : draw_;
  const CostHistogram& h = p.costs;
  char buf[256];
  std::snprintf(buf, sizeof buf, "%.64s ms: median %.4f, p99 %.4f, max %.4f (frame %" PRIu64 ")\n",
                name.c_str(), h.percentile(0.5), h.percentile(0.99), h.count() ? h.max() : 0.0,
                p.maxFrame);
  return buf;
}

std::string FrameStats::report(double wallSeconds, std::uint64_t failedSaves) const {
  const double fps = wallSeconds > 0 ? static_cast<double>(frames_) / wallSeconds : 0;
  char buf[256];
  std::string out;
  std::snprintf(buf, sizeof buf, "frames: %" PRIu64 "\nwall time: %.3f s\nsimulated fps: %.1f\n",
                frames_, wallSeconds, fps);
  out += buf;
  if (from_ > 0) {
    std::snprintf(buf, sizeof buf, "figures from frame %" PRIu64 "\n", from_);
    out += buf;
  }
  out += costLine("update", true) + costLine("draw", false);
  for (std::size_t i = 0; i < std::min(startCount_, kMaxSceneStarts); ++i) {
    const SceneStart& s = starts_[i];
    std::snprintf(buf, sizeof buf,
                  "scene start: %.64s at frame %" PRIu64 ": update %.4f ms, draw %.4f ms\n",
                  s.scene.c_str(), s.frame, s.updateMs, s.drawMs);
    out += buf;
  }
  if (startCount_ > kMaxSceneStarts) {
    std::snprintf(buf, sizeof buf, "scene starts not listed: %zu\n", startCount_ - kMaxSceneStarts);
    out += buf;
  }
  for (const Watched& w : seen_) {
    std::snprintf(buf, sizeof buf, "frame %" PRIu64 ": update %.4f ms, draw %.4f ms\n", w.frame,
                  w.updateMs, w.drawMs);
    out += buf;
  }
  std::snprintf(buf, sizeof buf, "failed saves: %" PRIu64 "\n", failedSaves);
  out += buf;
  return out;
}

}  // namespace hop::app
