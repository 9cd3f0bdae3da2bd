// Approximate entropy against shuffled copies, on simulated series whose truth is known:
// independent gaps land inside their band about as often as the band promises, alternating and
// autoregressive gaps below it; and a series whose copies are all the series itself.
#include "approximate_entropy/entropy_surrogates.h"

#include <gtest/gtest.h>

#include <vector>

#include "io/base_intervals.h"
#include "support/simulated_series.h"
#include "surrogates/surrogate_stream.h"

namespace {

constexpr int Copies = 99;

struct Bands {
  EntropyLine line;
  SurrogateSummary band[MaxEmbeddingLength];
};

Bands bandsOf(const std::vector<std::int32_t>& times, long long ordinal) {
  std::vector<std::int64_t> base(times.size());
  const int n = makeBaseIntervals<std::int64_t>(times.data(), static_cast<int>(times.size()), base.data());
  const EntropyArguments arguments;  // lengths 1 and 2, tolerance 0.2
  Bands bands;
  computeEntropyLine(arguments, 1, 1, 1, base.data(), n, bands.line);
  EntropySurrogateScratch scratch = entropySurrogateScratch(n, Copies);
  GeneratorState stream = surrogateGenerator(5, ordinal);
  summariseEntropySurrogates(arguments, bands.line, base.data(), n, Copies, stream, scratch, bands.band);
  return bands;
}

TEST(EntropySurrogates, SimulatedSeriesLandWhereTheirTruthSays) {
  struct Case {
    const char* name;
    SimulatedOrder order;
    double lowest, mean;
    double insideAtLeast;                // share of series inside the band, both lengths
    double insideAtMost[2];              // at m = 1 and m = 2
    double belowAtLeast;                 // share below the band at m = 1
  };
  const Case cases[] = {
      {"independent", SimulatedOrder::Independent, 500, 700, 0.90, {0.99, 0.99}, 0.0},
      {"alternating", SimulatedOrder::Alternating, 700, 80, 0.0, {0.10, 0.10}, 0.90},
      // Two intervals back tell less of an AR(1) than one: m = 2 finds it less often.
      {"AR(1), phi 0.7", SimulatedOrder::Autoregressive, 1200, 300, 0.0, {0.10, 0.40}, 0.90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedSeries simulated(17);
    const int seriesCount = c.order == SimulatedOrder::Independent ? 200 : 50;
    int inside[2] = {0, 0};
    int below = 0;
    for (int s = 1; s <= seriesCount; ++s) {
      const Bands bands = bandsOf(simulated.times(c.order, 200, c.lowest, c.mean), s);
      ASSERT_EQ(bands.line.valueCount, 2);
      for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(bands.band[k].used, Copies);
        const double value = bands.line.values[k];
        if (bands.band[k].low <= value && value <= bands.band[k].high) ++inside[k];
      }
      if (bands.line.values[0] < bands.band[0].low) ++below;
    }
    for (int k = 0; k < 2; ++k) {
      const double share = static_cast<double>(inside[k]) / seriesCount;
      EXPECT_GE(share, c.insideAtLeast) << "m = " << k + 1;
      EXPECT_LE(share, c.insideAtMost[k]) << "m = " << k + 1;
    }
    EXPECT_GE(static_cast<double>(below) / seriesCount, c.belowAtLeast);
  }
}

// Equal base intervals: every copy is the series, so the band is its value with SD 0 and z 0.
TEST(EntropySurrogates, CopiesOfEqualIntervalsAreTheSeriesItself) {
  std::vector<std::int32_t> times;
  for (int i = 0; i < 40; ++i) times.push_back(600 * i);
  const Bands bands = bandsOf(times, 1);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(bands.band[k].used, Copies);
    EXPECT_EQ(bands.band[k].mean, bands.line.values[k]);
    EXPECT_EQ(bands.band[k].sd, 0.0);
    EXPECT_EQ(bands.band[k].low, bands.line.values[k]);
    EXPECT_EQ(bands.band[k].high, bands.line.values[k]);
    EXPECT_EQ(bands.band[k].percentile, 50.0);
    EXPECT_EQ(bands.band[k].z, 0.0);
  }
}

}  // namespace
