#pragma once
// Per-frame costs gathered by a run, summarised at its end in constant memory, however long
// the run.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  double max() const { return max_; }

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
  // One frame's costs; a scene's frame 0 (which builds it) is kept on a line of its own,
  // out of the figures of the frames that play.
  void add(double updateMs, double drawMs, std::uint64_t frame = 0, bool sceneStart = false,
           const std::string& scene = {});
  // Frames run, wall time, simulated frames per second; median, 99th percentile and
  // maximum (with its frame) of the update and of the draw of one frame; each scene's
  // frame 0; and the saves that could not be written.
  std::string report(double wallSeconds, std::uint64_t failedSaves) const;
  // Frames whose own costs the report lists, each on a line of its own.
  void watch(std::vector<std::uint64_t> frames) { watched_ = std::move(frames); }
  // The median, p99 and maximum count only frames from this one on (a part of a run).
  void countFrom(std::uint64_t frame) { from_ = frame; }
  std::uint64_t frames() const { return frames_; }
  // "NAME ms: median M, p99 P, max X (frame F)" of the update (or of the draw).
  std::string costLine(const std::string& name, bool update) const;

 private:
  struct Part {
    CostHistogram costs;
    std::uint64_t maxFrame = 0;
    void add(double ms, std::uint64_t frame);
  };
  struct SceneStart {
    std::string scene;
    std::uint64_t frame = 0;
    double updateMs = 0, drawMs = 0;
  };
  // A run that changes scene without end keeps the first ones and counts the rest.
  static constexpr std::size_t kMaxSceneStarts = 16;

  std::uint64_t frames_ = 0;
  Part update_, draw_;
  std::array<SceneStart, kMaxSceneStarts> starts_{};
  std::size_t startCount_ = 0;
  struct Watched {
    std::uint64_t frame;
    double updateMs, drawMs;
  };
  std::vector<std::uint64_t> watched_;
  std::vector<Watched> seen_;
  std::uint64_t from_ = 0;
};

}  // namespace hop::app
