// Cost of parsing a save with N sections (each with a key, half of them repeated later), and
// how it grows: the fitted complexity should read O(N), not O(N^2).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ini_text.hpp"

namespace {

std::string manySections(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "[s" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
  for (int i = 0; i < n; i += 2) text += "[s" + std::to_string(i) + "]\nj=1\n";
  return text;
}

void parseCost(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string text = manySections(n);
  for (auto _ : state) benchmark::DoNotOptimize(hop::engine::parseIni(text));
  state.SetComplexityN(n);
}
BENCHMARK(parseCost)->Arg(625)->Arg(2500)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

}  // namespace
