#include "parameters/dependency/observed_statistics.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

BinarySeries seriesOf(std::initializer_list<int> values) {
  BinarySeries series;
  for (int v : values) series.values[series.count++] = static_cast<std::int16_t>(v);
  return series;
}

BinarySeries repeated(int value, int count) {
  BinarySeries series;
  for (int i = 0; i < count; ++i) series.values[series.count++] = static_cast<std::int16_t>(value);
  return series;
}

// Expected figures; r and u list the first lags or lengths given, each an exact ratio.
struct Expected {
  const char* name;
  BinarySeries series;
  std::vector<double> r;
  std::vector<double> u;
  int runRows;
  std::int64_t changes;
  double aIndex;
  std::int32_t c00, c01, c10, c11;
  double stayZero, stayOne;
};

TEST(ObservedStatistics, SeriesTable) {
  static const Expected cases[] = {
      {"worked series of twelve", seriesOf({0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1}),
       {5.0 / 11, 3.0 / 10}, {8.0 / 12, 5.0 / 11, 2.0 / 10, 0.0}, 3, 5, 5.0 / 11, 1, 3, 2, 5, 1.0 / 4, 5.0 / 7},
      {"worked series of twenty-four",
       seriesOf({0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}),
       {9.0 / 23}, {12.0 / 24, 9.0 / 23, 6.0 / 22, 3.0 / 21, 1.0 / 20, 0.0}, 5, 6, 6.0 / 23, 8, 3, 3, 9,
       8.0 / 11, 9.0 / 12},
      {"no 1 at all", repeated(0, 12), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 0, 0.0,
       11, 0, 0, 0, 1.0, 0.0},
      {"only 1s", repeated(1, 13), {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 0, 0.0, 0,
       0, 0, 12, 0.0, 1.0},
      {"strict alternation", seriesOf({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}), {0.0, 5.0 / 10, 0.0},
       {6.0 / 12, 0.0, 0.0, 0.0}, 3, 11, 1.0, 0, 6, 5, 0, 0.0, 0.0},
      // u_4 = 1/100 equals the cutoff and is not below it; u_5 (0 of 99) is, so L = 4.
      {"run value at the cutoff", [] { BinarySeries s = repeated(0, 103); for (int i = 10; i < 14; ++i) s.values[i] = 1; return s; }(),
       {3.0 / 102}, {4.0 / 103, 3.0 / 102, 2.0 / 101, 1.0 / 100, 0.0}, 4, 2, 2.0 / 102, 97, 1, 1, 3, 97.0 / 98,
       3.0 / 4},
      // L stops at the first length from 4 on whose u_m is below 0.01: here length 7 (0 of 94).
      {"run rows from the cutoff", [] { BinarySeries s = repeated(0, 100); for (int i = 10; i < 16; ++i) s.values[i] = 1; return s; }(),
       {5.0 / 99}, {6.0 / 100, 5.0 / 99, 4.0 / 98, 3.0 / 97, 2.0 / 96, 1.0 / 95, 0.0}, 6, 2, 2.0 / 99, 92, 1,
       1, 5, 92.0 / 93, 5.0 / 6},
      // Values other than 0 and 1 enter the products as integers but count as "not 1" in transitions.
      {"values of 2", repeated(2, 11), {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {2, 4, 8, 16, 32, 64, 128, 256, 512, 1024},
       10, -40, -4.0, 10, 0, 0, 0, 1.0, 0.0},
  };
  for (const Expected& c : cases) {
    const ObservedStatistics s = computeObservedStatistics(c.series);
    int k = 0;
    for (double r : c.r) EXPECT_EQ(s.observedAutocorrelation[k++], r) << c.name << " r_" << k;
    int m = 0;
    for (double u : c.u) EXPECT_EQ(s.observedRun[m++], u) << c.name << " u_" << m;
    EXPECT_EQ(s.runRows, c.runRows) << c.name;
    EXPECT_EQ(s.changeCount, c.changes) << c.name;
    EXPECT_EQ(s.observedAIndex, c.aIndex) << c.name;
    EXPECT_EQ(s.transitionCount[0][0], c.c00) << c.name;
    EXPECT_EQ(s.transitionCount[0][1], c.c01) << c.name;
    EXPECT_EQ(s.transitionCount[1][0], c.c10) << c.name;
    EXPECT_EQ(s.transitionCount[1][1], c.c11) << c.name;
    EXPECT_EQ(s.stayZero, c.stayZero) << c.name;
    EXPECT_EQ(s.stayOne, c.stayOne) << c.name;
  }
}

// Eleven values is the shortest series with every denominator positive; the lag-10 pair and the
// length-10 windows are then counted over the whole series.
TEST(ObservedStatistics, ShortestSeriesUsesEveryValue) {
  const ObservedStatistics s = computeObservedStatistics(seriesOf({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(s.observedAutocorrelation[9], 1.0);  // x_0 * x_10 over n - 10 = 1 pair
  EXPECT_EQ(s.observedRun[9], 0.0);              // 2 windows of length 10, neither all 1s
  EXPECT_EQ(s.observedRun[0], 2.0 / 11);
  EXPECT_EQ(s.observedAIndex, 2.0 / 10);
}

// Shorter series are refused before the statistics (status 3); computing them anyway stays
// within the series and gives 0 for every ratio without a positive denominator.
TEST(ObservedStatistics, ShorterSeriesHaveNoUndefinedRatios) {
  const ObservedStatistics empty = computeObservedStatistics(BinarySeries{});
  for (double r : empty.observedAutocorrelation) EXPECT_EQ(r, 0.0);
  for (double u : empty.observedRun) EXPECT_EQ(u, 0.0);
  EXPECT_EQ(empty.observedAIndex, 0.0);
  const ObservedStatistics three = computeObservedStatistics(seriesOf({1, 1, 1}));
  EXPECT_EQ(three.observedAutocorrelation[1], 1.0);
  EXPECT_EQ(three.observedAutocorrelation[2], 0.0);
  EXPECT_EQ(three.observedRun[2], 1.0);
  EXPECT_EQ(three.observedRun[3], 0.0);
}

}  // namespace
