// The copies' stream: a function of the seed and the series' place alone, apart from the
// stream the lag test and the temporary name draw from; and a shuffle that gives every order
// with the same chance.
#include "surrogates/surrogate_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace {

std::vector<int> firstDraws(GeneratorState state, int count = 20) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i) draws.push_back(randomBelow(state, 1000));
  return draws;
}

TEST(SurrogateStream, DependsOnTheSeedAndThePlaceAlone) {
  const std::vector<int> reference = firstDraws(surrogateGenerator(7, 3));
  // Made again, or after other streams were made, it is the same.
  (void)surrogateGenerator(7, 4);
  EXPECT_EQ(firstDraws(surrogateGenerator(7, 3)), reference);
  struct Case {
    std::int16_t seed;
    long long ordinal;
  };
  const Case others[] = {{7, 2}, {7, 4}, {8, 3}, {-7, 3}, {7, 3 + (1LL << 40)}};
  for (const Case& other : others) {
    EXPECT_NE(firstDraws(surrogateGenerator(other.seed, other.ordinal)), reference)
        << "seed " << other.seed << ", series " << other.ordinal;
  }
  // Not the plain seeded generator that the lag test and the temporary name use.
  GeneratorState plain;
  seedGenerator(plain, 7);
  EXPECT_NE(firstDraws(plain), reference);
}

TEST(SurrogateStream, ShuffleKeepsTheValues) {
  GeneratorState state = surrogateGenerator(1, 1);
  std::vector<int> values(500);
  std::iota(values.begin(), values.end(), 0);
  shuffleValues(state, values.data(), 500);
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 500; ++i) ASSERT_EQ(sorted[i], i);
  EXPECT_NE(values, sorted);
  // No value and a single value are left as they are.
  shuffleValues(state, values.data(), 0);
  int one = 5;
  shuffleValues(state, &one, 1);
  EXPECT_EQ(one, 5);
}

// Of 60000 shuffles of three values each of the six orders is due 10000 times (SD about 91).
// An exchange of every position with one drawn from the whole series would give 8889 or 11111.
TEST(SurrogateStream, EveryOrderIsEquallyLikely) {
  GeneratorState state = surrogateGenerator(3, 1);
  std::map<std::vector<int>, int> seen;
  for (int shuffle = 0; shuffle < 60000; ++shuffle) {
    std::vector<int> values = {0, 1, 2};
    shuffleValues(state, values.data(), 3);
    ++seen[values];
  }
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_NEAR(count, 10000, 450) << order[0] << order[1] << order[2];
  }
}

}  // namespace
