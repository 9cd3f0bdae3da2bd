// Approximate entropy of one series of 999 base intervals in milliseconds (three favourite
// lengths with spread), for the embedding lengths 1 and 2: the match counts from sorted values,
// the whole value, and the direct method that compares every pair.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "approximate_entropy/entropy_value.h"
#include "approximate_entropy/template_matches.h"

namespace {

constexpr int Intervals = 999;

std::vector<std::int64_t> baseIntervals() {
  std::vector<std::int64_t> base(Intervals);
  std::uint32_t state = 99;
  const int favourites[] = {320, 560, 830};
  for (auto& value : base) {
    state = state * 1103515245u + 12345u;
    value = favourites[(state >> 28) % 3] + static_cast<int>((state >> 8) % 121) - 60;
  }
  return base;
}

// The distance of tolerance 0.2 for this series, about 0.2 of its standard deviation.
constexpr double Distance = 40.0;

void matchCounts(benchmark::State& state) {
  const std::vector<std::int64_t> base = baseIntervals();
  const int m = static_cast<int>(state.range(0));
  std::vector<int> onM(Intervals), onNext(Intervals);
  for (auto _ : state) {
    countTemplateMatches(base.data(), Intervals, m, Distance, onM.data(), onNext.data());
    benchmark::DoNotOptimize(onM.data());
  }
}
BENCHMARK(matchCounts)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void lengthsOneAndTwo(benchmark::State& state) {
  const std::vector<std::int64_t> base = baseIntervals();
  for (auto _ : state) {
    double one = 0.0;
    double two = 0.0;
    approximateEntropy(0.2, 1, base.data(), Intervals, one);
    approximateEntropy(0.2, 2, base.data(), Intervals, two);
    benchmark::DoNotOptimize(one + two);
  }
}
BENCHMARK(lengthsOneAndTwo)->Unit(benchmark::kMicrosecond);

void lengthsOneAndTwoDirect(benchmark::State& state) {
  const std::vector<std::int64_t> base = baseIntervals();
  for (auto _ : state) {
    double one = 0.0;
    double two = 0.0;
    approximateEntropyDirect(0.2, 1, base.data(), Intervals, one);
    approximateEntropyDirect(0.2, 2, base.data(), Intervals, two);
    benchmark::DoNotOptimize(one + two);
  }
}
BENCHMARK(lengthsOneAndTwoDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
