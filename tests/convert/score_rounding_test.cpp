#include "convert/score_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "convert/pearson_correlation.h"
#include "convert/score_sums.h"

namespace {

// Where every reconstructed interval is the same, the exact correlation is 0 and the one the
// score computes is the rounding of its sums alone. Its size must stay within the bound that
// lets the scan pass over such widths, on base intervals of every size and sign and intervals
// well beyond 2^26.5 (their squares not exact), and the rounding must really leave some
// correlations other than 0, or the check would mean nothing.
TEST(ScoreRounding, EqualGapsCorrelationStaysWithinItsBound) {
  std::mt19937_64 engine(4242);
  int noisy = 0;
  double closest = 0.0;  // the largest |r| / bound met
  for (int trial = 0; trial < 3000; ++trial) {
    const int shared = 3 + static_cast<int>(engine() % 498);
    const std::int64_t scale = std::int64_t{1} << (17 + engine() % 15);  // 2^17 .. 2^31
    const std::int64_t y = scale + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(scale));
    std::vector<double> base(static_cast<std::size_t>(shared));
    std::vector<double> reconstructed(static_cast<std::size_t>(shared), static_cast<double>(y));
    std::vector<double> baseSum(1, 0.0);
    std::vector<double> baseSquareSum(1, 0.0);
    long double sumAbs = 0.0L;
    for (int i = 0; i < shared; ++i) {
      const std::int64_t spread = trial % 3 == 0 ? scale / 8 + 1 : scale;
      std::int64_t c = y - spread / 2 + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(spread));
      if (trial % 7 == 0 && engine() % 5 == 0) c = -c;  // times that go back
      base[static_cast<std::size_t>(i)] = static_cast<double>(c);
      baseSum.push_back(baseSum.back() + base[static_cast<std::size_t>(i)]);
      baseSquareSum.push_back(baseSquareSum.back() + base[static_cast<std::size_t>(i)] * base[static_cast<std::size_t>(i)]);
      sumAbs += static_cast<long double>(c < 0 ? -c : c);
    }
    // The correlation as the score takes it: C's sums from the running sums, R's in index order.
    CorrelationSums sums;
    sums.count = static_cast<double>(shared);
    sums.sumX = baseSum.back();
    sums.sumXX = baseSquareSum.back();
    const ScoreSums taken = scoreSumsInOrder(base.data(), reconstructed.data(), shared);
    sums.sumY = taken.sumR;
    sums.sumYY = taken.sumRR;
    sums.sumXY = taken.sumCR;
    const double spreadX = sums.count * sums.sumXX - sums.sumX * sums.sumX;
    if (!(spreadX > 0.0)) continue;
    const double r = correlationFromSums(sums);
    const double bound = nextAwayFromZero(static_cast<double>(equalGapsCorrelation(shared, sumAbs, spreadX) * BoundSlack));
    ASSERT_LE(std::fabs(r), bound) << "trial " << trial << ", " << shared << " positions, R " << y;
    noisy += r != 0.0 ? 1 : 0;
    closest = std::fabs(r) / bound > closest ? std::fabs(r) / bound : closest;
  }
  EXPECT_GT(noisy, 300);
  EXPECT_GT(closest, 0.05);  // the bound is not so loose that nothing comes near it
}

}  // namespace
