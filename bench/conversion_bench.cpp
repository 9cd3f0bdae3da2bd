// The conversion's kernels on a record of 500 times in ms (three favourite intervals with some
// spread and a few double responses): clustering, binarisation, one score, the whole choice; and
// the choice for a record of three times hundreds of millions apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "convert/bin_width_search.h"
#include "convert/binarisation.h"
#include "convert/conversion_workspace.h"
#include "convert/interval_clusters.h"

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

}  // namespace
