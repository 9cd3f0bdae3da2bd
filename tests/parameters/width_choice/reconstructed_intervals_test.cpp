#include "parameters/width_choice/reconstructed_intervals.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <random>
#include <vector>

#include "io/bin_limit.h"
#include "parameters/binarisation/bin_quotients.h"
#include "parameters/binarisation/binarisation.h"

namespace {

// R read off the bins exactly as the rule says: acc starts at w, a 1 closes it, a 0 adds w.
std::vector<double> intervalsFromBins(const BinValue* bins, int count, std::int64_t width) {
  std::vector<double> reconstructed;
  std::int64_t accumulated = width;
  for (int bin = 0; bin < count; ++bin) {
    if (bins[bin] == 1) {
      reconstructed.push_back(static_cast<double>(accumulated));
      accumulated = width;
    } else {
      accumulated = accumulated + width;
    }
  }
  reconstructed.push_back(static_cast<double>(accumulated));
  return reconstructed;
}

TEST(ReconstructedIntervals, GapsBetweenOnes) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> times;
    std::int64_t width;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"bins 1 0 1 0 0 1", {0, 100, 300, 600}, 100, {100, 200, 300, 100}},
      {"bins 1 0 1 1: a discarded response", {0, 90, 250, 260, 390}, 100, {100, 200, 100, 100}},
      {"bins 0 0 0: no 1 at all", {0, 0, 0, 0, 0, 250}, 100, {400}},
      {"a response beyond the last bin", {0, 500, 90}, 100, {200}},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.times.size());
    const int count = static_cast<int>(binCount(c.times.data(), n, c.width));
    std::vector<double> reconstructed(n);
    const int ones = reconstructIntervals(c.times.data(), n, c.width, count, reconstructed.data());
    reconstructed.resize(ones + 1);
    EXPECT_EQ(reconstructed, c.expected) << c.name;
  }
}

// The scan skips runs of empty bins instead of visiting every bin, and reads the placement off the
// bins where no three times share one: it must place every response as the bin-by-bin rule does,
// with clustered, equal and decreasing times, and in half of the trials with times that never
// decrease (where doubles and triples in one bin decide which placement runs).
TEST(ReconstructedIntervals, AgreesWithTheBinByBinRule) {
  std::mt19937 engine(77);
  BinValue bins[DefaultMaxBins];
  int compared = 0;
  for (int trial = 0; trial < 100000; ++trial) {
    const int n = 2 + static_cast<int>(engine() % 60);
    std::vector<std::int32_t> times(n);
    times[0] = static_cast<std::int32_t>(engine() % 1000) - 500;
    for (int i = 1; i < n; ++i) {
      const unsigned kind = engine() % 10;
      const bool goesBack = trial % 2 == 0 && kind == 3;
      const std::int32_t step = kind < 4 && !goesBack ? static_cast<std::int32_t>(engine() % 100)
                                : goesBack ? -static_cast<std::int32_t>(engine() % 300)
                                           : static_cast<std::int32_t>(engine() % 900);
      times[i] = times[i - 1] + step;
    }
    const std::int64_t width = 1 + engine() % 400;
    const std::int64_t count = binCount(times.data(), n, width);
    if (count < 1 || count >= DefaultMaxBins) continue;
    const int ones = binariseSeries(times.data(), n, width, static_cast<int>(count), bins);
    const std::vector<double> expected = intervalsFromBins(bins, static_cast<int>(count), width);
    std::vector<double> reconstructed(n);
    ASSERT_EQ(reconstructIntervals(times.data(), n, width, static_cast<int>(count), reconstructed.data()), ones);
    reconstructed.resize(ones + 1);
    ASSERT_EQ(reconstructed, expected) << "trial " << trial;
    // The two-pass form, also with counts short of the full one.
    for (const std::int64_t shorter : {count, count / 2, std::int64_t{1}}) {
      std::vector<std::int32_t> naturalBins(n + 7);
      std::vector<double> fromBins(n);
      std::vector<double> direct(n);
      const int directOnes = reconstructIntervals(times.data(), n, width, static_cast<int>(shorter), direct.data());
      ASSERT_EQ(reconstructIntervalsFromBins(times.data(), n, width, static_cast<int>(shorter), timesReach(times.data(), n),
                                             naturalBins.data(),
                                             fromBins.data()),
                directOnes) << "trial " << trial;
      fromBins.resize(directOnes + 1);
      direct.resize(directOnes + 1);
      ASSERT_EQ(fromBins, direct) << "trial " << trial << " count " << shorter;
    }
    ++compared;
  }
  EXPECT_GT(compared, 50000);
}

// Times of any 32-bit magnitude and widths up to 2^32: the bins found by the reciprocal in lanes
// are the natural bins (held at the count), and the placement on them is the placement. A third
// of the trials keep the times within 2^24 of the first, up to its edge, where the bins are found
// in single precision.
TEST(ReconstructedIntervals, TwoPassFormAtLargeMagnitudes) {
  std::mt19937_64 engine(99);
  int compared = 0;
  for (int trial = 0; trial < 30000; ++trial) {
    const int n = 2 + static_cast<int>(engine() % 12);
    std::vector<std::int32_t> times(n);
    for (auto& t : times) t = static_cast<std::int32_t>(static_cast<std::uint32_t>(engine()));
    if (trial % 3 == 0) {
      const std::int32_t reach = (1 << 24) - 1 - static_cast<std::int32_t>(engine() % 3);
      const std::int32_t first = static_cast<std::int32_t>(engine() % 2000000000) - 1000000000;
      for (auto& t : times) t = first + static_cast<std::int32_t>(engine() % (2 * std::uint64_t(reach) + 1)) - reach;
      times[0] = first;
    }
    std::sort(times.begin() + (trial % 2), times.end());  // half of them start anywhere
    const std::int64_t width = 1 + static_cast<std::int64_t>(engine() % (std::uint64_t{1} << (1 + trial % 32)));
    const std::int64_t count = binCount(times.data(), n, width);
    if (count < 1 || count >= 100000) continue;
    std::vector<std::int32_t> naturalBins(n + 7);
    std::vector<double> fromBins(n), direct(n);
    const int ones = reconstructIntervals(times.data(), n, width, static_cast<int>(count), direct.data());
    ASSERT_EQ(reconstructIntervalsFromBins(times.data(), n, width, static_cast<int>(count), timesReach(times.data(), n),
                                           naturalBins.data(), fromBins.data()),
              ones);
    const WidthDivisor divisor = divisorOf(width);
    for (int k = 1; k < n; ++k) {
      const std::int64_t bin = naturalBin(std::int64_t{times[k]} - times[0], divisor);
      ASSERT_EQ(naturalBins[k], bin < count ? bin : count) << "trial " << trial << " time " << k;
    }
    fromBins.resize(ones + 1);
    direct.resize(ones + 1);
    ASSERT_EQ(fromBins, direct) << "trial " << trial;
    ++compared;
  }
  EXPECT_GT(compared, 5000);
}

}  // namespace
