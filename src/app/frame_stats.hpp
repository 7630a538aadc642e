#pragma once
// Per-frame costs gathered by a run, summarised at its end.
#include <cstdint>
#include <string>
#include <vector>

namespace hop::app {

class FrameStats {
 public:
  void add(double updateMs, double drawMs);
  // Frames run, wall time, simulated frames per second, median and 99th percentile of the
  // update and of the draw of one frame.
  std::string report(double wallSeconds) const;
  static double percentile(std::vector<double> v, double p);

 private:
  std::vector<double> update_, draw_;
};

}  // namespace hop::app
