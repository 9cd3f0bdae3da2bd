#include "permutation/lag_correlation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct LagCase {
  const char* name;
  std::vector<float> series;
  std::int16_t lag;
  std::uint32_t bits;  // the expected float, bit for bit
};

// Expected bits from a separate float32 evaluation of the same sums, worked in Python with every
// operation rounded to 32 bits. The example series gives -0.6977, 0.2541 and 0.2052; with 100000
// added to every value the float sums lose the spread (double arithmetic would still give
// -0.6977); with 1000000 added the variances cancel to zero or below and the result is 0.
const std::vector<float> Example = {400, 300, 450, 410, 340, 500, 250, 450, 400};
std::vector<float> offset(std::vector<float> series, float by) {
  for (float& value : series) value += by;
  return series;
}

TEST(CorrelationAtLag, MatchesFloatEvaluation) {
  const LagCase cases[] = {
      {"example lag 1", Example, 1, 0xbf329c51u},
      {"example lag 2", Example, 2, 0x3e821971u},
      {"example lag 3", Example, 3, 0x3e522a61u},
      {"constant leading part", {300, 300, 300, 500}, 1, 0x00000000u},
      {"constant leading part, lag 2", {300, 300, 300, 500}, 2, 0x00000000u},
      {"alternating, lag 1", {300, 500, 300, 500, 300, 500}, 1, 0xbf800000u},
      {"alternating, lag 2", {300, 500, 300, 500, 300, 500}, 2, 0x3f800000u},
      {"two pairs rising", {300, 400, 500}, 1, 0x3f800000u},
      {"offset 100000, lag 1", offset(Example, 100000), 1, 0xbf555555u},
      {"offset 100000, lag 2", offset(Example, 100000), 2, 0x3ead166cu},
      {"offset 1000000: variances cancel", offset(Example, 1000000), 1, 0x00000000u},
  };
  for (const LagCase& c : cases) {
    const float r = correlationAtLag(c.series.data(), static_cast<std::int16_t>(c.series.size()), c.lag);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r), c.bits) << c.name << ": got " << r;
  }
}

TEST(CorrelationAtLag, ConstantTrailingPartAndAllEqualGiveZero) {
  const std::vector<float> trailing = {500, 300, 300, 300};
  const std::vector<float> equal(949, 300.0f);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(correlationAtLag(trailing.data(), 4, 1)), 0u);
  for (std::int16_t lag = 1; lag <= 10; ++lag) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(correlationAtLag(equal.data(), 949, lag)), 0u) << "lag " << lag;
  }
}

// The one-pass form must give every lag exactly what the lag-by-lag form gives: series of many
// lengths (around the twelve side-by-side lanes especially), magnitudes and repeats.
TEST(LagCorrelations, EqualsCorrelationAtLagBitForBit) {
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % 2000);
  };
  const float offsets[] = {0.0f, -700.0f, 1e5f, 3e6f};
  const int lengths[] = {3, 4, 5, 11, 12, 13, 14, 24, 25, 100, 949};
  for (float by : offsets) {
    for (int n : lengths) {
      for (int repeats : {1, 3}) {
        std::vector<float> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = static_cast<float>(next() / repeats) + by;
        const int highestLag = n - 2 < 10 ? n - 2 : 10;
        for (int h = 1; h <= highestLag; ++h) {
          float r[10];
          lagCorrelations(x.data(), static_cast<std::int16_t>(n), static_cast<std::int16_t>(h), r);
          for (int lag = 1; lag <= h; ++lag) {
            const float expected = correlationAtLag(x.data(), static_cast<std::int16_t>(n), static_cast<std::int16_t>(lag));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(r[lag - 1]), std::bit_cast<std::uint32_t>(expected))
                << "n " << n << " offset " << by << " highest " << h << " lag " << lag;
          }
        }
      }
    }
  }
}

}  // namespace
