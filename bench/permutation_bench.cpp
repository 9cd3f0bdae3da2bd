// The permutation test's kernels on a record of 949 base intervals: the ten lag correlations of
// one copy, lag by lag and in one pass, and a whole record's test with 1000 replications.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "permutation/lag_correlation.h"
#include "permutation/lag_permutation.h"
#include "permutation/replication_table.h"
#include "random/generator.h"

namespace {

constexpr int Intervals = 949;

std::vector<float> baseIntervals() {
  std::vector<float> base(Intervals);
  std::uint32_t state = 99;
  for (float& value : base) {
    state = state * 1103515245u + 12345u;
    value = static_cast<float>(150 + (state >> 8) % 1350);
  }
  return base;
}

void tenLagsOneByOne(benchmark::State& state) {
  const std::vector<float> base = baseIntervals();
  for (auto _ : state) {
    for (std::int16_t lag = 1; lag <= 10; ++lag) benchmark::DoNotOptimize(correlationAtLag(base.data(), Intervals, lag));
  }
}
BENCHMARK(tenLagsOneByOne);

void tenLagsInOnePass(benchmark::State& state) {
  const std::vector<float> base = baseIntervals();
  float r[10];
  for (auto _ : state) {
    lagCorrelations(base.data(), Intervals, 10, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(tenLagsInOnePass);

void recordWith1000Replications(benchmark::State& state) {
  const std::vector<float> base = baseIntervals();
  std::vector<float> shuffled(Intervals);
  ReplicationTable table;
  if (!obtainReplicationTable(table, MaxReplications)) {
    state.SkipWithError("no table");
    return;
  }
  GeneratorState generator;
  seedGenerator(generator, 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(testLagCorrelations(base.data(), Intervals, 10, generator, table, shuffled.data()));
  }
  releaseReplicationTable(table);
}
BENCHMARK(recordWith1000Replications)->Unit(benchmark::kMillisecond);

}  // namespace
