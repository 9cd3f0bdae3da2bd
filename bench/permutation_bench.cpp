// The permutation test's kernels on a record of 949 base intervals: the ten lag correlations of
// one copy, lag by lag and in one pass, of eight copies side by side, the sort of one column of
// 1000 rows, and a whole record's test with 1000 replications.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "lag_correlations/lag_correlation.h"
#include "lag_correlations/lag_permutation.h"
#include "lag_correlations/replication_table.h"
#include "random/generator.h"

namespace {

// Length of the series shared by every benchmark here but columnSort, so that their times can be
// set against one another.
constexpr int Intervals = 949;

// The fixed start value gives each benchmark the same series. Shifting by 8 drops the generator's
// low bits, which repeat after short periods; the values run from 150 to 1499.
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

void eightCopiesSideBySide(benchmark::State& state) {
  const std::vector<float> base = baseIntervals();
  std::vector<float> copies(static_cast<std::size_t>(Intervals) * CopyLanes);
  for (int i = 0; i < Intervals; ++i) {
    // The copies are interleaved: value i of copy c sits at i * CopyLanes + c. Copy c walks the
    // base in strides of c + 1, so row 400 of copy 2 takes element 1200 % 949 = 251. As 949 = 13 *
    // 73, a stride from 1 to 12 still visits each element once, which makes the copy a reordering
    // of the base.
    for (int c = 0; c < CopyLanes; ++c) copies[static_cast<std::size_t>(i * CopyLanes + c)] = base[static_cast<std::size_t>((i * (c + 1)) % Intervals)];
  }
  float r[CopyLanes * MaxCorrelationLag];
  for (auto _ : state) {
    lagCorrelationsOfCopies(copies.data(), Intervals, 10, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(eightCopiesSideBySide);

void columnSort(benchmark::State& state) {
  ReplicationTable table;
  if (!obtainReplicationTable(table, MaxReplications)) {
    state.SkipWithError("no table");
    return;
  }
  std::uint32_t seed = 5;
  for (auto _ : state) {
    // The column is refilled off the clock before each sort; otherwise later iterations would be
    // handed values already in order.
    state.PauseTiming();
    for (int q = 0; q < MaxReplications; ++q) {
      seed = seed * 1103515245u + 12345u;
      // seed >> 8 leaves 24 bits, which a float holds exactly; dividing by 2^24 and taking off 0.5
      // gives values from -0.5 to just below 0.5.
      replicationValue(table, q, 3) = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    state.ResumeTiming();
    sortReplicationColumn(table, 3, 0, MaxReplications - 1);
  }
  releaseReplicationTable(table);
}
BENCHMARK(columnSort)->Unit(benchmark::kMicrosecond);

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
