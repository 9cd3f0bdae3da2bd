#include "parameters/binarisation/binarisation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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
    BinValue bins[MaxBins];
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

}  // namespace
