#include "approximate_entropy/entropy_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Computed {
  EntropyCode code;
  double value;
};

Computed entropyOf(const std::vector<std::int64_t>& x, int m, double tolerance = 0.2) {
  double value = -7.0;  // left alone unless the code is Computed
  EntropyCode code = approximateEntropy(tolerance, static_cast<std::int16_t>(m), x.data(), static_cast<int>(x.size()), value);
  return {code, value};
}

// The base intervals of the worked example record (times 0, 400, ..., 3500; the 60 merged into 350).
const std::vector<std::int64_t> WorkedBase = {400, 300, 450, 410, 340, 500, 250, 450, 400};

TEST(ApproximateEntropy, WorkedExampleValues) {
  // sd 74.6018, d 14.9204: two of the eight templates keep half of their matches on the second
  // position and the rest keep all, so the value is 2 * ln 2 / ln 8 / 8 = 1/12.
  Computed one = entropyOf(WorkedBase, 1);
  ASSERT_EQ(one.code, EntropyCode::Computed);
  EXPECT_DOUBLE_EQ(one.value, 1.0 / 12.0);
  Computed two = entropyOf(WorkedBase, 2);
  ASSERT_EQ(two.code, EntropyCode::Computed);
  EXPECT_EQ(two.value, 0.0);
  EXPECT_FALSE(std::signbit(two.value));
}

TEST(ApproximateEntropy, ValuesOfShapedSeries) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> x;
    int m;
    double expected;
  };
  const Case cases[] = {
      // sd 0 and d 0: every template matches every candidate exactly.
      {"equal intervals", {350, 350, 350, 350, 350}, 1, 0.0},
      {"equal intervals, m 3", {350, 350, 350, 350, 350, 350}, 3, 0.0},
      // Even spacing 100 apart with d about 28: each template matches only itself.
      {"no template within d", {100, 200, 300, 400, 500, 600}, 1, 0.0},
      {"no template within d, m 2", {100, 200, 300, 400, 500, 600}, 2, 0.0},
      // Both templates match on the first position, each only itself on the second: ln 2 / ln 2.
      {"the largest value", {100, 100, 400}, 1, 1.0},
      {"fully predictable alternation", {200, 500, 200, 500, 200, 500, 200, 500}, 1, 0.0},
      // Equal values whose variance rounds to -1.33 in double: taken as 0, not a failed match.
      {"equal values with a negative rounded variance", {104104393, 104104393, 104104393}, 1, 0.0},
      {"equal microsecond values", {53798225, 53798225, 53798225, 53798225, 53798225}, 2, 0.0},
  };
  for (const Case& c : cases) {
    Computed got = entropyOf(c.x, c.m);
    ASSERT_EQ(got.code, EntropyCode::Computed) << c.name;
    EXPECT_DOUBLE_EQ(got.value, c.expected) << c.name;
    EXPECT_FALSE(std::signbit(got.value)) << c.name;
  }
}

TEST(ApproximateEntropy, Codes) {
  struct Case {
    const char* name;
    int n;
    int m;
    double tolerance;
    EntropyCode expected;
  };
  const Case cases[] = {
      {"two templates", 3, 1, 0.2, EntropyCode::Computed},
      {"length 10 with two templates", 12, 10, 0.2, EntropyCode::Computed},
      {"one template", 2, 1, 0.2, EntropyCode::TooFewIntervals},
      {"one template at length 10", 11, 10, 0.2, EntropyCode::TooFewIntervals},
      {"no more intervals than the length", 2, 2, 0.2, EntropyCode::TooFewIntervals},
      {"a single interval", 1, 1, 0.2, EntropyCode::TooFewIntervals},
      {"length above 10", 30, 11, 0.2, EntropyCode::TooFewIntervals},
      {"length 0", 30, 0, 0.2, EntropyCode::TooFewIntervals},
      {"negative length", 30, -1, 0.2, EntropyCode::TooFewIntervals},
      {"negative tolerance", 30, 1, -0.2, EntropyCode::TemplateUnmatched},
      {"negative tolerance at length 10", 30, 10, -0.2, EntropyCode::TemplateUnmatched},
  };
  std::vector<std::int64_t> x;
  for (int i = 0; i < 30; ++i) x.push_back(200 + (i * 37) % 300);
  for (const Case& c : cases) {
    double value = -7.0;
    EntropyCode code = approximateEntropy(c.tolerance, static_cast<std::int16_t>(c.m), x.data(), c.n, value);
    EXPECT_EQ(code, c.expected) << c.name;
    if (code == EntropyCode::Computed) {
      EXPECT_GE(value, 0.0) << c.name;
      EXPECT_LE(value, 1.0) << c.name;
    } else {
      EXPECT_EQ(value, -7.0) << c.name << ": the value is left alone on failure";
    }
  }
}

}  // namespace
