#include "lag_correlations/lag_correlation.h"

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

// The five float sums and the quotient as written, without the rule for constant parts: what
// the arithmetic alone makes of a series.
float floatArithmetic(const std::vector<float>& x, int lag) {
  const int pairs = static_cast<int>(x.size()) - lag;
  float sx = 0.0f, sy = 0.0f, sxx = 0.0f, syy = 0.0f, sxy = 0.0f;
  for (int i = 0; i < pairs; ++i) {
    const float a = x[static_cast<std::size_t>(i)];
    const float b = x[static_cast<std::size_t>(i + lag)];
    sx = sx + a;
    sy = sy + b;
    sxx = sxx + a * a;
    syy = syy + b * b;
    sxy = sxy + a * b;
  }
  const float m = static_cast<float>(pairs);
  const float mx = sx / m;
  const float my = sy / m;
  const float cov = sxy / m - mx * my;
  const float p = (sxx / m - mx * mx) * (syy / m - my * my);
  return p > 0.0f ? cov / std::sqrt(p) : 0.0f;
}

// Constants from 100 to 3000 whose float variances round to small positive numbers gave r = -1
// or 1 (777 at lag 1 among them); a part of equal values has no correlation and gives 0 at every
// lag and length. Nearly constant series keep the arithmetic as written.
TEST(CorrelationAtLag, PartsOfEqualValuesGiveZeroWhateverTheRounding) {
  int roundedAway = 0;
  for (int value = 100; value <= 3000; value += 23) {
    for (int n : {40, 99, 949}) {
      const std::vector<float> constant(static_cast<std::size_t>(n), static_cast<float>(value));
      float r[10];
      lagCorrelations(constant.data(), static_cast<std::int16_t>(n), 10, r);
      for (int lag = 1; lag <= 10; ++lag) {
        if (floatArithmetic(constant, lag) != 0.0f) ++roundedAway;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(correlationAtLag(constant.data(), static_cast<std::int16_t>(n),
                                                                static_cast<std::int16_t>(lag))), 0u)
            << value << " x " << n << " lag " << lag;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(r[lag - 1]), 0u) << value << " x " << n << " lag " << lag;
      }
    }
  }
  EXPECT_GT(roundedAway, 1000);  // the arithmetic alone does not give 0 for most of them
  std::vector<float> series777(99, 777.0f);
  EXPECT_EQ(floatArithmetic(series777, 1), -1.0f);

  struct Case { const char* name; std::vector<float> series; int lag; bool zero; };
  std::vector<float> leading(60, 777.0f);
  leading.back() = 900.0f;  // at lag 1 the leading part is all 777, the trailing part is not
  std::vector<float> trailing(60, 777.0f);
  trailing.front() = 900.0f;
  std::vector<float> middle(60, 777.0f);
  middle[30] = 778.0f;  // nearly constant: no part is constant
  const Case cases[] = {
      {"leading part of 777s, lag 1", leading, 1, true},
      {"leading part of 777s, lag 2", leading, 2, false},
      {"trailing part of 777s, lag 1", trailing, 1, true},
      {"trailing part of 777s, lag 3", trailing, 3, false},
      {"one 778 among 777s, lag 1", middle, 1, false},
      {"one 778 among 777s, lag 10", middle, 10, false},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<std::int16_t>(c.series.size());
    const float expected = c.zero ? 0.0f : floatArithmetic(c.series, c.lag);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(correlationAtLag(c.series.data(), n, static_cast<std::int16_t>(c.lag))),
              std::bit_cast<std::uint32_t>(expected)) << c.name;
    float r[10];
    lagCorrelations(c.series.data(), n, 10, r);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r[c.lag - 1]), std::bit_cast<std::uint32_t>(expected)) << c.name;
  }
}

// Eight copies side by side give each copy exactly what correlationAtLag gives it: lengths around
// the lag groups and the sums' head and tail, values with repeats and offsets, and copies that
// are constant or constant at one end.
TEST(LagCorrelationsOfCopies, EqualsCorrelationAtLagInEveryLane) {
  std::uint32_t state = 777;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) % 2000);
  };
  const int lengths[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 20, 21, 22, 23, 24, 25, 40, 100, 949, 950};
  for (float by : {0.0f, -700.0f, 3e6f}) {
    for (int n : lengths) {
      std::vector<float> copies(static_cast<std::size_t>(n) * CopyLanes);
      std::vector<std::vector<float>> lanes(CopyLanes, std::vector<float>(static_cast<std::size_t>(n)));
      for (int c = 0; c < CopyLanes; ++c) {
        for (int i = 0; i < n; ++i) {
          float value = static_cast<float>(next() / (c % 3 + 1)) + by;
          if (c == 5) value = 777.0f;                         // constant
          if (c == 6 && i < n - 1) value = 777.0f;            // constant but for the last value
          if (c == 7 && i > 0) value = 2999.0f;               // constant but for the first value
          lanes[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] = value;
          copies[static_cast<std::size_t>(i * CopyLanes + c)] = value;
        }
      }
      const int highestLag = n - 2 < 10 ? n - 2 : 10;
      for (int h = 1; h <= highestLag; ++h) {
        float r[CopyLanes * MaxCorrelationLag];
        lagCorrelationsOfCopies(copies.data(), static_cast<std::int16_t>(n), static_cast<std::int16_t>(h), r);
        for (int c = 0; c < CopyLanes; ++c) {
          for (int lag = 1; lag <= h; ++lag) {
            const float expected = correlationAtLag(lanes[static_cast<std::size_t>(c)].data(), static_cast<std::int16_t>(n),
                                                    static_cast<std::int16_t>(lag));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(r[c * MaxCorrelationLag + lag - 1]), std::bit_cast<std::uint32_t>(expected))
                << "n " << n << " offset " << by << " highest " << h << " copy " << c << " lag " << lag;
          }
        }
      }
    }
  }
}

}  // namespace
