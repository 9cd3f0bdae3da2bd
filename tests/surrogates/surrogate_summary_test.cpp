// The band of a statistic among its shuffled copies: each figure against its definition, on
// small sets of values where it can be worked out by hand, and the cases at the edges (ties,
// all copies equal, one copy, copies that failed, an observed value that is missing).
#include "surrogates/surrogate_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double NaN = SurrogateMissing;

void expectSame(double actual, double expected, const std::string& what) {
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << ": " << actual << ", expected missing";
  } else {
    EXPECT_NEAR(actual, expected, 1e-12) << what;
  }
}

TEST(SurrogateSummary, EveryFigureOnSmallSets) {
  struct Case {
    const char* name;
    std::vector<double> values;  // in the order drawn
    double observed;
    int used;
    double mean, sd, low, median, high, percentile, z;
  };
  const double sqrt2 = std::sqrt(2.0);
  const Case cases[] = {
      // (n - 1) p = 0.1, 2 and 3.9: 1 + 0.1, 3, 4 + 0.9; the observed 3 has two below and one equal.
      {"one to five", {5, 3, 1, 4, 2}, 3.0, 5, 3.0, std::sqrt(2.5), 1.1, 3.0, 4.9, 50.0, 0.0},
      // Ties: one copy below the observed 2, three equal to it.
      {"ties", {2, 1, 2, 3, 2}, 2.0, 5, 2.0, std::sqrt(0.5), 1.1, 2.0, 2.9, 50.0, 0.0},
      {"observed below all", {2, 4}, 1.0, 2, 3.0, sqrt2, 2.05, 3.0, 3.95, 0.0, -2.0 / sqrt2},
      {"observed above all", {2, 4}, 5.0, 2, 3.0, sqrt2, 2.05, 3.0, 3.95, 100.0, 2.0 / sqrt2},
      // Equal copies: the mean is that value itself (0.1 + 0.1 + 0.1 over 3 would not be), SD 0.
      {"all equal, observed equal", {0.1, 0.1, 0.1}, 0.1, 3, 0.1, 0.0, 0.1, 0.1, 0.1, 50.0, 0.0},
      {"all equal, observed above", {0.1, 0.1, 0.1}, 0.2, 3, 0.1, 0.0, 0.1, 0.1, 0.1, 100.0, NaN},
      {"one copy", {7}, 9.0, 1, 7.0, NaN, 7.0, 7.0, 7.0, 100.0, NaN},
      // Failed copies are left out of every figure.
      {"failed copies", {NaN, 1, NaN, 3}, 0.0, 2, 2.0, sqrt2, 1.05, 2.0, 2.95, 0.0, -2.0 / sqrt2},
      {"every copy failed", {NaN, NaN}, 1.0, 0, NaN, NaN, NaN, NaN, NaN, NaN, NaN},
      {"observed missing", {1, 3}, NaN, 2, 2.0, sqrt2, 1.05, 2.0, 2.95, NaN, NaN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> values = c.values;
    const SurrogateSummary band = summariseSurrogates(c.observed, values.data(), static_cast<int>(values.size()));
    EXPECT_EQ(band.used, c.used);
    expectSame(band.mean, c.mean, "mean");
    expectSame(band.sd, c.sd, "sd");
    expectSame(band.low, c.low, "2.5 % point");
    expectSame(band.median, c.median, "median");
    expectSame(band.high, c.high, "97.5 % point");
    expectSame(band.percentile, c.percentile, "percentile");
    expectSame(band.z, c.z, "z");
  }
}

// R's quantile(0:199, c(.025, .5, .975)) (type 7, its default) gives 4.975, 99.5 and 194.025;
// numpy.percentile(range(200), [2.5, 50, 97.5]) the same.
TEST(SurrogateSummary, PointsAreRsDefaultQuantiles) {
  std::vector<double> values;
  for (int i = 199; i >= 0; --i) values.push_back(i);
  const SurrogateSummary band = summariseSurrogates(0.0, values.data(), 200);
  EXPECT_DOUBLE_EQ(band.low, 4.975);
  EXPECT_DOUBLE_EQ(band.median, 99.5);
  EXPECT_DOUBLE_EQ(band.high, 194.025);
  // Shares at the ends give the smallest and largest value.
  EXPECT_EQ(surrogatePoint(values.data(), 200, 0.0), 0.0);
  EXPECT_EQ(surrogatePoint(values.data(), 200, 1.0), 199.0);
}

// The mean is the same whatever the order of drawing when the sum is exact, and the points and
// percentile never depend on it: a band is a property of the set of copies.
TEST(SurrogateSummary, TheOrderOfDrawingChangesNothingButRounding) {
  std::vector<double> forward, backward;
  for (int i = 0; i < 101; ++i) {
    forward.push_back(i * 0.25);
    backward.insert(backward.begin(), i * 0.25);
  }
  const SurrogateSummary a = summariseSurrogates(10.0, forward.data(), 101);
  const SurrogateSummary b = summariseSurrogates(10.0, backward.data(), 101);
  EXPECT_EQ(a.mean, b.mean);
  EXPECT_EQ(a.sd, b.sd);
  EXPECT_EQ(a.low, b.low);
  EXPECT_EQ(a.high, b.high);
  EXPECT_EQ(a.percentile, b.percentile);
  EXPECT_EQ(a.percentile, 100.0 * 40.5 / 101.0);
}

}  // namespace
