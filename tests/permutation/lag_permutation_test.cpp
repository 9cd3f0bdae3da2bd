#include "permutation/lag_permutation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "permutation/lag_correlation.h"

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
  explicit Table(int rows) { EXPECT_TRUE(obtainReplicationTable(table, rows)); }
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

}  // namespace
