#pragma once
// Collects the time per frame of every benchmark run by family and argument, so main() can
// print how each family grows next to linear.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace hop::bench {

class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  // family -> argument -> time per iteration
  std::map<std::string, std::map<long, double>> perFrame;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.run_name.args.empty()) continue;
      const std::string args = r.run_name.args;
      perFrame[r.run_name.function_name][std::stol(args.substr(0, args.find('/')))] =
          r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Each family: its largest argument against its smallest, and what linear would be.
  void printGrowth() const {
    for (const auto& [family, times] : perFrame) {
      if (times.size() < 2) continue;
      const auto& [lo, tlo] = *times.begin();
      const auto& [hi, thi] = *times.rbegin();
      std::printf("growth %s %ld/%ld: %.1f (linear %.1f)\n", family.c_str(), hi, lo, thi / tlo,
                  static_cast<double>(hi) / static_cast<double>(lo));
    }
  }
  // One family against another at each argument both ran.
  void printRatio(const std::string& a, const std::string& b) const {
    const auto ia = perFrame.find(a), ib = perFrame.find(b);
    if (ia == perFrame.end() || ib == perFrame.end()) return;
    for (const auto& [arg, t] : ia->second) {
      const auto it = ib->second.find(arg);
      if (it != ib->second.end()) {
        std::printf("%s / %s at %ld: %.2f\n", a.c_str(), b.c_str(), arg, t / it->second);
      }
    }
  }
};

}  // namespace hop::bench
