// The generator's draws for one permutation-test record (1000 copies of 949 draws below 949):
// one randomBelow at a time, in bulk with their values, and the skip that forms no value.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "random/bounded_draws.h"
#include "random/generator.h"

namespace {

constexpr int Bound = 949;
constexpr int Copies = 1000;

void recordDrawsOneByOne(benchmark::State& state) {
  GeneratorState generator;
  seedGenerator(generator, 1);
  for (auto _ : state) {
    int sum = 0;
    for (int i = 0; i < Copies * Bound; ++i) sum += randomBelow(generator, Bound);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(recordDrawsOneByOne)->Unit(benchmark::kMicrosecond);

void recordDrawsInBulk(benchmark::State& state) {
  GeneratorState generator;
  seedGenerator(generator, 1);
  std::vector<std::int16_t> draws(Bound);
  for (auto _ : state) {
    for (int copy = 0; copy < Copies; ++copy) {
      drawManyBelow(generator, Bound, Bound, draws.data());
      benchmark::DoNotOptimize(draws.data());
    }
  }
}
BENCHMARK(recordDrawsInBulk)->Unit(benchmark::kMicrosecond);

void recordSkipped(benchmark::State& state) {
  GeneratorState generator;
  seedGenerator(generator, 1);
  for (auto _ : state) {
    skipDrawsBelow(generator, Bound, std::int64_t{Copies} * Bound);
    benchmark::DoNotOptimize(generator.words);
  }
}
BENCHMARK(recordSkipped)->Unit(benchmark::kMicrosecond);

}  // namespace
