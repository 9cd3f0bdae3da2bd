#include "lag_correlations/lag_permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "lag_correlations/lag_correlation.h"

namespace {

TEST(PercentileRows, RowsForReplicationCounts) {
  struct Case { int replications, low, mid, high; };
  const Case cases[] = {
      {1000, 25, 500, 975}, {20, 1, 10, 19}, {2, 1, 1, 1}, {3, 1, 1, 2},
      {39, 1, 19, 38},      {40, 1, 20, 39}, {41, 1, 20, 39}, {80, 2, 40, 78},
  };
  for (const Case& c : cases) {
    const PercentileRows rows = percentileRows(c.replications);
    EXPECT_EQ(rows.low, c.low) << "R = " << c.replications;
    EXPECT_EQ(rows.mid, c.mid) << "R = " << c.replications;
    EXPECT_EQ(rows.high, c.high) << "R = " << c.replications;
  }
}

struct Table {
  ReplicationTable table;
  explicit Table(int rows, int columns = ReplicationColumns) {
    EXPECT_TRUE(obtainReplicationTable(table, rows, columns));
  }
  ~Table() { releaseReplicationTable(table); }
};

const std::vector<float> Example = {400, 300, 450, 410, 340, 500, 250, 450, 400};

TEST(TestLagCorrelations, ExampleRecordTestsSevenLags) {
  Table t(1000);
  GeneratorState generator;
  seedGenerator(generator, 11);
  float shuffled[9];
  const RecordTest test = testLagCorrelations(Example.data(), 9, 10, generator, t.table, shuffled);
  ASSERT_EQ(test.highestLag, 7);
  for (int lag = 1; lag <= 7; ++lag) {
    const LagTest& line = test.lags[lag - 1];
    EXPECT_EQ(line.observed, correlationAtLag(Example.data(), 9, static_cast<std::int16_t>(lag))) << lag;
    EXPECT_LE(line.low, line.mid) << lag;
    EXPECT_LE(line.mid, line.high) << lag;
    const float fromMid = line.observed - line.mid;
    EXPECT_EQ(line.deviation, fromMid * fromMid) << lag;
  }
  EXPECT_NEAR(test.lags[0].observed, -0.6977, 5e-5);
  EXPECT_NEAR(test.lags[1].observed, 0.2541, 5e-5);
  EXPECT_NEAR(test.lags[2].observed, 0.2052, 5e-5);
}

// Every shuffled copy of a constant record is constant: every r is 0 and the observed 0 is not
// above any of them, so pos is the last row.
TEST(TestLagCorrelations, ConstantRecordGivesZerosAndLastRow) {
  struct Case { int replications; float probability; };
  for (Case c : {Case{1000, 0.999f}, Case{20, 0.95f}, Case{2, 0.5f}}) {
    Table t(c.replications);
    GeneratorState generator;
    seedGenerator(generator, 3);
    const std::vector<float> constant(949, 300.0f);
    std::vector<float> shuffled(949);
    const RecordTest test = testLagCorrelations(constant.data(), 949, 10, generator, t.table, shuffled.data());
    ASSERT_EQ(test.highestLag, 10);
    for (const LagTest& line : test.lags) {
      EXPECT_EQ(line.observed, 0.0f);
      EXPECT_EQ(line.low, 0.0f);
      EXPECT_EQ(line.mid, 0.0f);
      EXPECT_EQ(line.high, 0.0f);
      EXPECT_EQ(line.deviation, 0.0f);
      EXPECT_EQ(line.probability, c.probability) << "R = " << c.replications;
    }
  }
}

// With two replications the sorted column holds the two copies' correlations in order; they are
// replayed here by hand: each copy starts from the base intervals in input order and exchanges
// position k, for k = 0 .. n-1, with a position drawn from the whole copy.
TEST(TestLagCorrelations, ShufflesEveryCopyFromTheInputOrder) {
  Table t(2);
  GeneratorState generator;
  seedGenerator(generator, -77);
  GeneratorState replay = generator;
  float shuffled[9];
  const RecordTest test = testLagCorrelations(Example.data(), 9, 10, generator, t.table, shuffled);

  float copies[2][9];
  for (auto& copy : copies) {
    std::copy(Example.begin(), Example.end(), copy);
    for (int k = 0; k < 9; ++k) std::swap(copy[k], copy[randomBelow(replay, 9)]);
  }
  for (int lag = 1; lag <= 7; ++lag) {
    const auto l = static_cast<std::int16_t>(lag);
    const float a = correlationAtLag(copies[0], 9, l);
    const float b = correlationAtLag(copies[1], 9, l);
    EXPECT_EQ(replicationValue(t.table, 0, lag - 1), std::min(a, b)) << lag;
    EXPECT_EQ(replicationValue(t.table, 1, lag - 1), std::max(a, b)) << lag;
    EXPECT_EQ(test.lags[lag - 1].mid, std::max(a, b)) << lag;
    const float probability = test.lags[lag - 1].observed < std::max(a, b) ? 0.0f : 0.5f;
    EXPECT_EQ(test.lags[lag - 1].probability, probability) << lag;
  }
  EXPECT_EQ(std::vector<std::uint32_t>(generator.words, generator.words + 17),
            std::vector<std::uint32_t>(replay.words, replay.words + 17));
}

// pos is the highest row whose value is not above r: an r below every value and an r equal to
// the lowest value both give 0, an r equal to or above the highest gives (R - 1) / R.
TEST(TestLagCorrelations, ProbabilityCountsValuesNotAboveR) {
  // The alternating record has r = -1 at lag 1, the lowest any copy can reach, and 1 at lag 2.
  const std::vector<float> alternating = {300, 500, 300, 500, 300, 500, 300, 500};
  Table t(1000);
  GeneratorState generator;
  seedGenerator(generator, 2024);
  float shuffled[8];
  const RecordTest test = testLagCorrelations(alternating.data(), 8, 2, generator, t.table, shuffled);
  ASSERT_EQ(test.highestLag, 2);
  int atLowest = 0;
  for (int q = 0; q < 1000; ++q) atLowest += replicationValue(t.table, q, 0) <= -1.0f ? 1 : 0;
  EXPECT_EQ(test.lags[0].observed, -1.0f);
  EXPECT_EQ(test.lags[0].probability, static_cast<float>(atLowest > 0 ? atLowest - 1 : 0) / 1000.0f);
  EXPECT_EQ(test.lags[1].observed, 1.0f);
  EXPECT_EQ(test.lags[1].probability, 0.999f);
}

TEST(TestLagCorrelations, ShortRecordsHaveNoLagsButStillDraw) {
  struct Case { int n; int maxLag; int highestLag; };
  const Case cases[] = {{1, 10, -1}, {2, 10, 0}, {3, 10, 1}, {9, 3, 3}, {9, 0, 0}, {9, -4, -4}};
  for (const Case& c : cases) {
    Table t(20);
    GeneratorState generator;
    seedGenerator(generator, 9);
    GeneratorState replay = generator;
    float shuffled[9];
    const RecordTest test = testLagCorrelations(Example.data(), c.n, c.maxLag, generator, t.table, shuffled);
    EXPECT_EQ(test.highestLag, c.highestLag) << "n = " << c.n;
    for (int draw = 0; draw < 20 * c.n; ++draw) randomBelow(replay, static_cast<std::int16_t>(c.n));
    EXPECT_EQ(std::vector<std::uint32_t>(generator.words, generator.words + 17),
              std::vector<std::uint32_t>(replay.words, replay.words + 17)) << "n = " << c.n;
    EXPECT_EQ(generator.updateIndex, replay.updateIndex) << "n = " << c.n;
  }
}

// The record's test as first written: every copy drawn one randomBelow at a time and exchanged
// in place, each lag by correlationAtLag, each column sorted by the library. The copies taken
// eight at a time, their draws in bulk and the long-series path must give the same columns, the
// same lines and the same generator state, bit for bit.
TEST(TestLagCorrelations, EqualsTheCopyByCopyProcedure) {
  struct Case { int n; int replications; int maxLag; };
  const Case cases[] = {{1, 20, 10},   {2, 20, 10},   {3, 2, 10},    {4, 7, 10},     {9, 8, 10},
                        {9, 9, 3},     {17, 20, 10},  {24, 1000, 10}, {100, 33, 10}, {100, 17, 0},
                        {949, 20, 10}, {950, 11, 4},  {951, 9, 10},   {1200, 10, 10},
                        // Lags above the ten that the side-by-side sums hold, in blocks and one by one.
                        {60, 9, 25},   {13, 17, 40},  {1200, 5, 14}};
  std::uint32_t state = 4242;
  for (const Case& c : cases) {
    std::vector<float> base(static_cast<std::size_t>(c.n));
    for (float& value : base) {
      state = state * 1103515245u + 12345u;
      value = static_cast<float>(150 + (state >> 8) % (c.n % 2 == 0 ? 1350 : 4));  // odd n: many ties
    }
    Table t(c.replications, std::max(c.maxLag, ReplicationColumns));
    GeneratorState generator;
    seedGenerator(generator, static_cast<std::int16_t>(c.n * 31 - 7));
    GeneratorState replay = generator;
    std::vector<float> shuffled(static_cast<std::size_t>(c.n));
    const RecordTest test = testLagCorrelations(base.data(), c.n, c.maxLag, generator, t.table, shuffled.data());

    const int highestLag = c.maxLag < c.n - 2 ? c.maxLag : c.n - 2;
    ASSERT_EQ(test.highestLag, highestLag);
    std::vector<std::vector<float>> columns(static_cast<std::size_t>(highestLag > 0 ? highestLag : 0));
    std::vector<float> copy(static_cast<std::size_t>(c.n));
    for (int q = 0; q < c.replications; ++q) {
      copy = base;
      for (int k = 0; k < c.n; ++k) std::swap(copy[static_cast<std::size_t>(k)], copy[static_cast<std::size_t>(randomBelow(replay, static_cast<std::int16_t>(c.n)))]);
      for (int lag = 1; lag <= highestLag; ++lag) {
        columns[static_cast<std::size_t>(lag - 1)].push_back(
            correlationAtLag(copy.data(), static_cast<std::int16_t>(c.n), static_cast<std::int16_t>(lag)));
      }
    }
    const PercentileRows rows = percentileRows(c.replications);
    for (int lag = 1; lag <= highestLag; ++lag) {
      std::vector<float>& column = columns[static_cast<std::size_t>(lag - 1)];
      std::sort(column.begin(), column.end());
      for (int q = 0; q < c.replications; ++q) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(replicationValue(t.table, q, lag - 1)),
                  std::bit_cast<std::uint32_t>(column[static_cast<std::size_t>(q)]))
            << "n " << c.n << " lag " << lag << " row " << q;
      }
      const LagTest& line = test.lags[lag - 1];
      const float observed = correlationAtLag(base.data(), static_cast<std::int16_t>(c.n), static_cast<std::int16_t>(lag));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(line.observed)), std::bit_cast<std::uint32_t>(observed)) << "n " << c.n;
      EXPECT_EQ(line.low, column[static_cast<std::size_t>(rows.low)]) << "n " << c.n;
      EXPECT_EQ(line.mid, column[static_cast<std::size_t>(rows.mid)]) << "n " << c.n;
      EXPECT_EQ(line.high, column[static_cast<std::size_t>(rows.high)]) << "n " << c.n;
    }
    EXPECT_EQ(std::vector<std::uint32_t>(generator.words, generator.words + 17),
              std::vector<std::uint32_t>(replay.words, replay.words + 17)) << "n " << c.n;
    EXPECT_EQ(generator.updateIndex, replay.updateIndex) << "n " << c.n;
    EXPECT_EQ(generator.addendIndex, replay.addendIndex) << "n " << c.n;
  }
}

// The skip that a pipeline's reading stage makes per record leaves the generator where the
// record's own test leaves it, so records tested from their starting states in any order give
// what one serial run gives.
TEST(SkipLagCorrelationDraws, LeavesTheStateTheRecordTestLeaves) {
  const int lengths[] = {1, 2, 3, 9, 100, 949, 1100};
  for (int replications : {2, 20, 1000}) {
    GeneratorState serial;
    seedGenerator(serial, 1);
    GeneratorState skipping = serial;
    for (int n : lengths) {
      if (replications == 1000 && n > 100) continue;
      std::vector<float> base(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) base[static_cast<std::size_t>(i)] = static_cast<float>(200 + (i * 37) % 500);
      Table t(replications);
      std::vector<float> shuffled(static_cast<std::size_t>(n));
      GeneratorState start = skipping;
      const RecordTest fromStart = testLagCorrelations(base.data(), n, 10, start, t.table, shuffled.data());
      const RecordTest inSeries = testLagCorrelations(base.data(), n, 10, serial, t.table, shuffled.data());
      skipLagCorrelationDraws(skipping, n, replications);
      for (int lag = 0; lag < inSeries.highestLag; ++lag) {
        EXPECT_EQ(fromStart.lags[lag].mid, inSeries.lags[lag].mid) << n;
        EXPECT_EQ(fromStart.lags[lag].probability, inSeries.lags[lag].probability) << n;
      }
      EXPECT_EQ(std::vector<std::uint32_t>(skipping.words, skipping.words + 17),
                std::vector<std::uint32_t>(serial.words, serial.words + 17)) << "n " << n;
      EXPECT_EQ(skipping.updateIndex, serial.updateIndex) << "n " << n;
      EXPECT_EQ(skipping.addendIndex, serial.addendIndex) << "n " << n;
    }
  }
}

}  // namespace
