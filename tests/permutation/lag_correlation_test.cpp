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

}  // namespace
