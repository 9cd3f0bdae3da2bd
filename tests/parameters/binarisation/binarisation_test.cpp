#include "parameters/binarisation/binarisation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "io/bin_limit.h"
#include "parameters/binarisation/bin_quotients.h"

namespace {

struct BinarisationCase {
  const char* name;
  std::vector<std::int32_t> times;
  std::int64_t width;
  const char* bins;  // one character per bin
  double recuperation;
};

std::string binText(const BinValue* bins, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + bins[i]);
  return text;
}

TEST(Binarisation, PlacesResponsesByOneRunningIndex) {
  const BinarisationCase cases[] = {
      // 260 shares bin 2 with 250 and is discarded at the start of bin 3, which then takes 390.
      {"shared bin", {0, 90, 250, 260, 390}, 100, "1011", 0.75},
      // Bin 1 discards 20 and finds 30 below its edge; bin 2 discards 30 and takes 250.
      {"one discard per bin", {0, 10, 20, 30, 250}, 100, "101", 0.5},
      // 150 lies alone in bin 1 but is never placed while older responses are discarded.
      {"lone response missed", {0, 10, 20, 30, 150, 400}, 100, "1001", 0.4},
      {"upper edges belong to their bin", {0, 100, 200, 300}, 100, "111", 1.0},
      {"response at the first time is discarded", {0, 0, 150}, 100, "01", 0.5},
      {"negative times and a later start", {-250, -160, 0}, 100, "101", 1.0},
      {"responses that go back in time", {0, 250, 120, 400}, 100, "0011", 2.0 / 3.0},
  };
  for (const BinarisationCase& c : cases) {
    const int n = static_cast<int>(c.times.size());
    const std::int64_t count = binCount(c.times.data(), n, c.width);
    ASSERT_EQ(count, static_cast<std::int64_t>(std::string(c.bins).size())) << c.name;
    BinValue bins[DefaultMaxBins];
    const int ones = binariseSeries(c.times.data(), n, c.width, static_cast<int>(count), bins);
    EXPECT_EQ(binText(bins, static_cast<int>(count)), c.bins) << c.name;
    EXPECT_DOUBLE_EQ(seriesRecuperation(ones, n), c.recuperation) << c.name;
  }
}

TEST(Binarisation, BinCountReachesTheLastTime) {
  constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
  struct Case {
    std::int32_t first, last;
    std::int64_t width, count;
  };
  const Case cases[] = {
      {0, 400, 100, 4},
      {0, 401, 100, 5},
      {1000, 1001, 100, 1},
      {0, 0, 100, 0},       // last time not after the first: no bin
      {0, -99, 100, 0},
      {0, -250, 100, -1},   // truncated toward zero, not floored
      {Lowest, Highest, 100, 42949673},  // the span needs 33 bits
      {Lowest, Highest, 4294967295LL, 1},
  };
  for (const Case& c : cases) {
    const std::int32_t times[] = {c.first, c.last};
    EXPECT_EQ(binCount(times, 2, c.width), c.count) << c.first << " .. " << c.last << " / " << c.width;
  }
}

TEST(Binarisation, FullSpanOfThirtyTwoBitTimes) {
  constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t times[] = {Lowest, 0, Highest};
  const std::int64_t width = 1073741824;  // 2^30: four bins, the edges beyond 32 bits
  ASSERT_EQ(binCount(times, 3, width), 4);
  BinValue bins[4];
  EXPECT_EQ(binariseSeries(times, 3, width, 4, bins), 2);
  EXPECT_EQ(binText(bins, 4), "0101");
}

// The natural bin by the reciprocal is the whole quotient (a - 1) div w, and the bin holding a:
// at and beside multiples of the width, at and before the first time, at the far ends of 32-bit
// offsets, and for widths from 1 to 2^40, where the reciprocal is rounded most.
TEST(BinQuotients, NaturalBinIsTheBinThatHoldsTheTime) {
  constexpr std::int64_t Widest = std::int64_t{1} << 40;
  struct Case {
    std::int64_t offset, width, bin;
  };
  const Case cases[] = {
      {1, 100, 0},     {100, 100, 0},   {101, 100, 1},  {200, 100, 1},   {201, 100, 2},
      {0, 100, -1},    {-1, 100, -1},   {-4294967295LL, 1, -1},          {1, 1, 0},
      {2, 1, 1},       {4294967295LL, 1, 4294967294LL},                  {4294967295LL, 3, 1431655764},
      {4294967295LL, 4294967295LL, 0},  {4294967296LL, 4294967295LL, 1}, {1, Widest, 0},
      {3 * 999999937LL, 999999937, 2},  {3 * 999999937LL + 1, 999999937, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(naturalBin(c.offset, divisorOf(c.width)), c.bin) << c.offset << " at " << c.width;
  }
  std::mt19937_64 engine(20);
  for (int trial = 0; trial < 200000; ++trial) {
    const std::int64_t width = 1 + static_cast<std::int64_t>(engine() % (std::uint64_t{1} << (1 + trial % 40)));
    const std::int64_t reach = std::int64_t{1} << (1 + trial % 33);
    std::int64_t offset = static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(2 * reach)) - reach / 2;
    if (trial % 3 == 0) offset = width * (offset / width) + static_cast<std::int64_t>(engine() % 3) - 1;  // beside a multiple
    const std::int64_t bin = naturalBin(offset, divisorOf(width));
    if (offset <= 0) {
      ASSERT_EQ(bin, -1) << offset << " at " << width;
      continue;
    }
    ASSERT_EQ(bin, (offset - 1) / width) << offset << " at " << width;
    ASSERT_TRUE(bin * width < offset && offset <= (bin + 1) * width) << offset << " at " << width;
  }
}

// The count read off the last time's natural bin is the count of the span, for every span that
// has a bin; for the others binsForSpan stays at 0 or below.
TEST(BinQuotients, CountOfTheLastBinIsTheCountOfTheSpan) {
  std::mt19937_64 engine(21);
  for (int trial = 0; trial < 100000; ++trial) {
    const std::int64_t width = 1 + static_cast<std::int64_t>(engine() % (std::uint64_t{1} << (1 + trial % 34)));
    const std::int64_t span = static_cast<std::int64_t>(engine() % (std::uint64_t{1} << 32)) - (trial % 4 == 0 ? 4096 : 0);
    if (span < 1) {
      ASSERT_LE(binsForSpan(span, width), 0) << span << " at " << width;
      continue;
    }
    ASSERT_EQ(binsThroughLastBin(naturalBin(span, divisorOf(width))), binsForSpan(span, width)) << span << " at " << width;
  }
}

}  // namespace
