#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "parameters/width_choice/bin_width_search.h"
#include "parameters/binarisation/interval_clusters.h"
#include "support/series_fixture.h"

namespace {

struct BaseIntervalCase {
  const char* name;
  std::vector<std::int32_t> baseIntervals;  // each at least 100, so each is one step of the times
  std::int64_t expected;
};

TEST(BaseInterval, WorkedExamples) {
  const BaseIntervalCase cases[] = {
      {"two base intervals: half the second, truncated", {400, 650}, 325},
      {"odd single value truncated", {400, 651}, 325},
      {"the first takes no part in the spread test", {400, 700, 700, 700}, 350},
      {"merge, then the chain's smallest step", {500, 600, 610, 900, 1200}, 295},
      {"the chain starts at the first group's mean", {500, 300, 310, 600, 620, 900}, 305},
      {"the chain follows first occurrence, not order of means", {400, 600, 1300, 1000}, 400},
      {"a single group: half its mean rounded up", {500, 300, 350}, 163},
      {"closest pair first, down to a single group", {500, 300, 350, 390}, 173},
      {"repeated values form one group", {900, 300, 300, 300, 500}, 200},
      // (300, 350) and (350, 400) are both 50 apart: the pair met first merges, then 400 and 470.
      {"of equal distances the first pair merges", {500, 300, 350, 400, 470}, 110},
  };
  for (const BaseIntervalCase& c : cases) {
    auto work = workspaceWithSteps(c.baseIntervals);
    const std::optional<std::int64_t> estimate = estimateBaseInterval(*work);
    ASSERT_TRUE(estimate.has_value()) << c.name;
    EXPECT_EQ(*estimate, c.expected) << c.name;
    EXPECT_EQ(work->baseCount, static_cast<int>(c.baseIntervals.size())) << c.name;
  }
}

TEST(BaseInterval, FewerThanTwoBaseIntervalsHaveNone) {
  const std::vector<std::int32_t> cases[] = {{}, {0}, {0, 500}, {0, 500, 550}, {0, 20, 40, 60}};
  for (const std::vector<std::int32_t>& times : cases) {
    auto work = workspaceWithTimes(times);
    EXPECT_FALSE(estimateBaseInterval(*work).has_value()) << times.size() << " times";
  }
}

// The clustering exactly as the rule reads: every pair scanned for every merge. Leaves the
// groups it ends with in *groups when they are formed.
std::int64_t literalBaseInterval(const std::vector<double>& base, std::vector<IntervalCluster>* groups = nullptr) {
  const int m = static_cast<int>(base.size());
  double s1 = 0.0;
  double s2 = 0.0;
  for (int i = 1; i < m; ++i) {
    s1 = s1 + base[i];
    s2 = s2 + base[i] * base[i];
  }
  if (!(s2 - s1 * s1 / (m - 1) > 0.0)) return static_cast<std::int64_t>(base[1] / 2.0);
  std::vector<IntervalCluster> clusters(m);
  for (int i = 1; i < m; ++i) clusters[i] = {base[i], 1, base[i], true};
  int active = m - 1;
  auto merge = [&](int i, int j) {
    clusters[i].sum = clusters[i].sum + clusters[j].sum;
    clusters[i].size = clusters[i].size + clusters[j].size;
    clusters[i].mean = clusters[i].sum / clusters[i].size;
    clusters[j].active = false;
    --active;
  };
  for (int i = 1; i <= m - 2; ++i) {
    if (!clusters[i].active) continue;
    for (int j = i + 1; j <= m - 1; ++j) {
      if (clusters[j].active && clusters[j].mean == clusters[i].mean) merge(i, j);
    }
  }
  for (;;) {
    if (groups != nullptr) *groups = clusters;
    if (active < 2) return static_cast<std::int64_t>(clusters[1].mean / 2.0 + 0.5);
    std::int64_t smallest = 30000;
    int first = 0;
    int second = 0;
    for (int i = 1; i <= m - 2; ++i) {
      if (!clusters[i].active) continue;
      for (int j = i + 1; j <= m - 1; ++j) {
        if (!clusters[j].active) continue;
        const std::int64_t d = std::llabs(static_cast<std::int64_t>(clusters[i].mean - clusters[j].mean));
        if (d < smallest) {
          smallest = d;
          first = i;
          second = j;
        }
      }
    }
    if (first == 0 || smallest >= 100) break;
    merge(first, second);
  }
  double g = clusters[1].mean;
  double ref = clusters[1].mean;
  for (int k = 2; k <= m - 1; ++k) {
    if (!clusters[k].active) continue;
    const double delta = static_cast<double>(std::llabs(static_cast<std::int64_t>(clusters[k].mean - ref)));
    if (delta < g) {
      g = delta;
      ref = clusters[k].mean;
    }
  }
  return static_cast<std::int64_t>(g + 0.5);
}

// After 1055 absorbs nine values of 1050.5 its mean (1050.95) lies 50 from 1000, level with 950:
// the pair (1000, 1050.95) comes first in pair order and merges, then 950 goes with 880 and the
// step is 131. Merging 1000 with 950 instead would give 158.
TEST(BaseInterval, ALevelledPairMergesInPairOrder) {
  std::vector<double> base = {500, 1000, 1055, 950};
  base.insert(base.end(), 9, 1050.5);
  base.push_back(880);
  ClusterTable table;
  sizeClusterTable(table, 500);
  EXPECT_EQ(literalBaseInterval(base), 131);
  EXPECT_EQ(clusterBaseInterval(base.data(), static_cast<int>(base.size()), table), 131);
}

// The clustering finds the closest pair among neighbours in order of mean instead of scanning
// every pair per merge; it must merge the same pairs in the same order, ties included, and end
// with the same groups. Coarse value grids make many ties, fine ones many merges (as data in ms
// does), and merged means that fall within one of each other make ties at distance 0.
TEST(BaseInterval, AgreesWithThePairByPairRule) {
  std::mt19937 engine(20240611);
  struct Grid {
    int count;    // m
    int lowest;
    int step;
    int levels;
  };
  const Grid grids[] = {{3, 100, 25, 8},  {8, 100, 10, 30},  {20, 100, 30, 40},  {40, 200, 7, 200},
                        {60, 100, 50, 60}, {120, 100, 13, 300}, {499, 100, 11, 500}, {499, 100, 97, 40},
                        {499, 120, 1, 700},  {499, 300, 1, 60},  {200, 100, 2, 150}, {499, 100, 1, 3000},
                        {80, 1000, 1, 4}};
  ClusterTable table;
  sizeClusterTable(table, 500);
  for (const Grid& grid : grids) {
    std::uniform_int_distribution<int> level(0, grid.levels - 1);
    const int repetitions = grid.count >= 400 ? 20 : 300;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
      std::vector<double> base(grid.count);
      for (double& value : base) value = grid.lowest + grid.step * level(engine);
      std::vector<IntervalCluster> groups;
      ASSERT_EQ(clusterBaseInterval(base.data(), grid.count, table), literalBaseInterval(base, &groups))
          << "m " << grid.count << " repetition " << repetition;
      for (std::size_t number = 1; number < groups.size(); ++number) {
        const IntervalCluster& expected = groups[number];
        const IntervalCluster& got = table.clusters[number];
        ASSERT_EQ(got.active, expected.active) << "m " << grid.count << " repetition " << repetition << " cluster " << number;
        if (!expected.active) continue;
        ASSERT_EQ(got.size, expected.size) << "cluster " << number;
        ASSERT_EQ(got.mean, expected.mean) << "cluster " << number;
      }
    }
  }
}

}  // namespace
