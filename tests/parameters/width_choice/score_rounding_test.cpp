#include "parameters/width_choice/score_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "parameters/width_choice/pearson_correlation.h"
#include "parameters/width_choice/score_sums.h"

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

// The bound on r r over ranges of sums must hold for every placement whose sums lie in them, at
// every width: groups of gap sequences that differ here and there by one (as the stretches of a
// walk do), a few by many, with C that follows D closely (r near 1, where the bound is tight) or
// not at all, and widths from 1 to 10^7. r as the score computes it, from doubles in index order.
TEST(ScoreRounding, CorrelationSquareOverRangesBoundsEveryMember) {
  std::mt19937_64 engine(777);
  int checked = 0;
  double closest = 0.0;  // the largest r r / bound met
  for (int trial = 0; trial < 600; ++trial) {
    const int shared = 3 + static_cast<int>(engine() % 300);
    const std::int64_t width = std::int64_t{1} + static_cast<std::int64_t>(engine() % 10000000);
    const bool follows = trial % 2 == 0;
    std::vector<std::int64_t> gaps(static_cast<std::size_t>(shared));
    for (auto& d : gaps) d = 1 + static_cast<std::int64_t>(engine() % 9);
    std::vector<double> base(static_cast<std::size_t>(shared));
    std::vector<double> baseSum(1, 0.0);
    std::vector<double> baseSquareSum(1, 0.0);
    std::vector<std::int64_t> wholeBase(static_cast<std::size_t>(shared));
    for (int i = 0; i < shared; ++i) {
      const std::int64_t d = gaps[static_cast<std::size_t>(i)];
      const std::int64_t c = follows ? d * width + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(width)) -
                                           width / 2
                                     : 1 + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(9 * width));
      wholeBase[static_cast<std::size_t>(i)] = c;
      base[static_cast<std::size_t>(i)] = static_cast<double>(c);
      baseSum.push_back(baseSum.back() + base[static_cast<std::size_t>(i)]);
      baseSquareSum.push_back(baseSquareSum.back() + base[static_cast<std::size_t>(i)] * base[static_cast<std::size_t>(i)]);
    }
    const double sumX = baseSum.back();
    const double spreadX = static_cast<double>(shared) * baseSquareSum.back() - sumX * sumX;
    if (!(spreadX > 0.0)) continue;
    // The members: each changes a few gaps by one from the one before, now and then many.
    std::vector<std::vector<std::int64_t>> members;
    SumRanges ranges;
    const int count = 2 + static_cast<int>(engine() % 15);
    for (int j = 0; j < count; ++j) {
      const int changes = j % 5 == 4 ? shared : 1 + static_cast<int>(engine() % 3);
      for (int c = 0; c < changes; ++c) {
        std::int64_t& d = gaps[static_cast<std::size_t>(engine() % static_cast<std::uint64_t>(shared))];
        d = d > 1 && engine() % 2 == 0 ? d - 1 : d + 1;
      }
      members.push_back(gaps);
      GapSums sums;
      for (int i = 0; i < shared; ++i) {
        const WideSum c = wholeBase[static_cast<std::size_t>(i)];
        const WideSum d = gaps[static_cast<std::size_t>(i)];
        sums.sumD += d;
        sums.sumCD += c * d;
        sums.sumDD += d * d;
        sums.sumAbsCD += (c < 0 ? -c : c) * d;
      }
      if (j == 0) {
        ranges = SumRanges::of(sums);
      } else {
        ranges.widen(sums);
      }
    }
    const double bound = correlationSquareOver(ranges, shared, sumX, spreadX);
    if (bound < 0.0) continue;  // no bound: D nearly constant somewhere in the ranges
    for (const auto& member : members) {
      std::vector<double> reconstructed(static_cast<std::size_t>(shared));
      for (int i = 0; i < shared; ++i) {
        reconstructed[static_cast<std::size_t>(i)] = static_cast<double>(width * member[static_cast<std::size_t>(i)]);
      }
      CorrelationSums sums;
      sums.count = static_cast<double>(shared);
      sums.sumX = sumX;
      sums.sumXX = baseSquareSum.back();
      const ScoreSums taken = scoreSumsInOrder(base.data(), reconstructed.data(), shared);
      sums.sumY = taken.sumR;
      sums.sumYY = taken.sumRR;
      sums.sumXY = taken.sumCR;
      const double r = correlationFromSums(sums);
      ASSERT_LE(r * r, bound) << "trial " << trial << ", " << shared << " positions, width " << width;
      closest = r * r / bound > closest ? r * r / bound : closest;
      ++checked;
    }
  }
  EXPECT_GT(checked, 1500);
  EXPECT_GT(closest, 0.9);  // members near the bound, or the check would mean little
}

}  // namespace
