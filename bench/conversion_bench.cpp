// The conversion's kernels on a record of 500 times in ms (three favourite intervals with some
// spread and a few double responses): clustering, binarisation, one score, the whole choice; and
// the choice for a record of three times hundreds of millions apart, and for a dense record (up to
// 400 times whose steps are 1 to 5 times 1.8 * 10^6, so that some time changes bins every few widths).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "parameters/width_choice/bin_width_search.h"
#include "parameters/binarisation/binarisation.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/binarisation/interval_clusters.h"

namespace {

void fillRecord(ConversionWorkspace& work) {
  std::uint32_t state = 2024;
  std::int32_t time = 300;
  const int favourites[] = {320, 560, 830};
  work.series.count = 500;
  for (int i = 0; i < 500; ++i) {
    work.series.times[i] = time;
    state = state * 1103515245u + 12345u;
    const bool doubled = (state >> 27) == 0;
    time += doubled ? 20 + static_cast<int>((state >> 8) % 70)
                    : favourites[(state >> 28) % 3] + static_cast<int>((state >> 8) % 81) - 40;
  }
}

void clustering(benchmark::State& state) {
  ConversionWorkspace work;
  fillRecord(work);
  estimateBaseInterval(work);
  for (auto _ : state) benchmark::DoNotOptimize(clusterBaseInterval(work.base.data(), work.baseCount, work.clusters));
}
BENCHMARK(clustering)->Unit(benchmark::kMicrosecond);

void binarisation(benchmark::State& state) {
  ConversionWorkspace work;
  fillRecord(work);
  const std::int64_t width = 240;
  const int count = static_cast<int>(binCount(work.series.times.data(), 500, width));
  for (auto _ : state) benchmark::DoNotOptimize(binariseSeries(work.series.times.data(), 500, width, count, work.bins.data()));
}
BENCHMARK(binarisation)->Unit(benchmark::kMicrosecond);

void oneScore(benchmark::State& state) {
  ConversionWorkspace work;
  fillRecord(work);
  chooseBinWidth(work);  // leaves C, SD and the running sums in place
  for (auto _ : state) benchmark::DoNotOptimize(binWidthCriterion(work, 240));
}
BENCHMARK(oneScore)->Unit(benchmark::kMicrosecond);

void wholeChoice(benchmark::State& state) {
  ConversionWorkspace work;
  fillRecord(work);
  for (auto _ : state) benchmark::DoNotOptimize(chooseBinWidth(work));
}
BENCHMARK(wholeChoice)->Unit(benchmark::kMicrosecond);

void choiceAtHugeWidths(benchmark::State& state) {
  ConversionWorkspace work;
  work.series.count = 3;
  work.series.times[0] = 0;
  work.series.times[1] = 9;
  work.series.times[2] = 999999999;
  for (auto _ : state) benchmark::DoNotOptimize(chooseBinWidth(work));
}
BENCHMARK(choiceAtHugeWidths)->Unit(benchmark::kMicrosecond);

void choiceOfDenseRecord(benchmark::State& state) {
  ConversionWorkspace work;
  std::uint32_t seed = 77;
  std::int64_t time = 0;
  int count = 0;
  while (count < 400 && time <= INT32_MAX) {  // as many of the 400 as 32-bit times hold
    work.series.times[count++] = static_cast<std::int32_t>(time);
    seed = seed * 1103515245u + 12345u;
    time += 1800000 * static_cast<std::int64_t>(1 + (seed >> 16) % 5);
  }
  work.series.count = static_cast<std::int16_t>(count);
  state.counters["times"] = count;
  for (auto _ : state) benchmark::DoNotOptimize(chooseBinWidth(work));
}
BENCHMARK(choiceOfDenseRecord)->Unit(benchmark::kMillisecond);

// Records of 500 times whose steps are whole multiples of a scale in the millions, the kinds that
// cost the bin-width choice most: the argument picks the kind.
//   0: 1 to 10 times 780,000 (about 2,700 bins)
//   1: 1 to 19 times 430,000 (4,985 bins, the low widths beyond the bin limit)
//   2: 1 to 3 times 10^6, plus a third of it half of the time
//   3: 1 to 5 times 10^6, and one step in ten a double response below 100
//   4: 1 to 9 times 1,230,000, and one step in ten 0 (a response lost at every width: the
//      search narrows a long way)
//   5: 25 times, steps alternating 85,113,803 and 93,053,205 (stretches whose gaps are all the same)
//   6: from -2^31, 1 to 7 times 1,819,701, and one step in ten a double response below 1000
//   7: 1 to 10 times 660,693 plus up to 25, and a seventh of the scale added half of the time
void choiceOfLargeSteps(benchmark::State& state) {
  ConversionWorkspace work;
  std::uint32_t seed = state.range(0) == 7 ? 8 : 7;  // 8: the slowest of the first forty of kind 7
  auto next = [&](std::uint32_t bound) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::int64_t>((seed >> 16) % bound);
  };
  std::int64_t time = state.range(0) == 6 ? INT32_MIN : 0;
  int count = 0;
  const int times = state.range(0) == 5 ? 25 : 500;
  while (count < times && time <= INT32_MAX) {
    work.series.times[count++] = static_cast<std::int32_t>(time);
    switch (state.range(0)) {
      case 0: time += 780000 * (1 + next(10)); break;
      case 1: time += 430000 * (1 + next(19)); break;
      case 2: time += 1000000 * (1 + next(3)) + next(2) * 333333; break;
      case 3: time += next(10) == 0 ? next(100) : 1000000 * (1 + next(5)); break;
      case 4: time += next(10) == 0 ? 0 : 1230000 * (1 + next(9)); break;
      case 5: time += count % 2 == 1 ? 85113803 : 93053205; break;
      case 6: time += next(10) == 0 ? next(1000) : 1819701 * (1 + next(7)); break;
      default: time += 660693 * (1 + next(10)) + next(26) + (next(2) == 0 ? 660693 / 7 : 0); break;
    }
  }
  work.series.count = static_cast<std::int16_t>(count);
  state.counters["times"] = count;
  for (auto _ : state) benchmark::DoNotOptimize(chooseBinWidth(work));
}
BENCHMARK(choiceOfLargeSteps)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

}  // namespace
