#include "parameters/width_choice/width_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "io/bin_limit.h"
#include "dense_records.h"
#include "prepared_scan.h"
#include "support/series_fixture.h"
#include "parameters/width_choice/width_walk.h"

namespace {

// The stretches and bounds must choose the width that scoring every width chooses, ties
// included: data in ms (every range walked in stretches here), few times of huge magnitude,
// widths up to 10^6 and beyond, times that decrease, equal base intervals, and times nearly
// evenly spaced, where every D is the same and the computed correlation is rounding alone.
TEST(ScanWidths, ChoosesWhatScoringEveryWidthChooses) {
  std::mt19937 engine(31337);
  int compared = 0;
  for (int trial = 0; trial < 480; ++trial) {
    const int kind = trial % 6;
    std::vector<std::int32_t> steps;
    const int responses = kind == 0   ? 20 + static_cast<int>(engine() % 200)
                          : kind == 5 ? 3 + static_cast<int>(engine() % 40)
                                      : 2 + static_cast<int>(engine() % 8);
    for (int i = 0; i < responses; ++i) {
      std::int32_t step = 0;
      switch (kind) {
        case 0: step = engine() % 8 == 0 ? static_cast<std::int32_t>(engine() % 100)
                                         : 150 + 250 * static_cast<std::int32_t>(engine() % 4) + static_cast<std::int32_t>(engine() % 120);
          break;
        case 1: step = 100 + static_cast<std::int32_t>(engine() % 3000000); break;
        case 2: step = engine() % 3 == 0 ? 5 : 200000 + static_cast<std::int32_t>(engine() % 400000); break;
        case 3: step = i % 2 == 0 ? 123457 : 123457 * (1 + static_cast<std::int32_t>(engine() % 3)); break;  // ties
        case 5: step = (trial % 24 == 5 ? 812347 : 99991) + static_cast<std::int32_t>(engine() % 4); break;  // evenly spaced
        default: step = engine() % 4 == 0 ? -static_cast<std::int32_t>(engine() % 5000) : static_cast<std::int32_t>(engine() % 900000); break;
      }
      steps.push_back(step);
    }
    auto work = workspaceWithSteps(steps);
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    if (range->hi - range->lo > 2000000) continue;  // scoring every width would take too long here
    const std::int64_t every = scanWidthByWidth(*work, *range, raised);
    ASSERT_EQ(scanWidths(*work, *range, raised, 0), every) << "trial " << trial << " range " << range->lo << " .. " << range->hi;
    ASSERT_EQ(scanWidthsByWalk(*work, *range, raised), every) << "trial " << trial;
    ++compared;
  }
  EXPECT_GT(compared, 320);
}

// Records whose times change bins every few widths, where the scan takes its stretches from the
// walk: the same choice as scoring every width, equal scores included (the alternating steps).
TEST(ScanWidths, DenseRecordsChooseWhatScoringEveryWidthChooses) {
  std::mt19937 engine(1618);
  int tied = 0;
  int perKind[5] = {};
  for (int trial = 0; trial < 150; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    // Responses that are always lost narrow the search down to 100, so those records stay short
    // enough for 100 to need fewer than 5000 bins.
    const bool alwaysLost = kind == DenseKind::GoingBack || kind == DenseKind::EqualTimes;
    const int responses = alwaysLost ? 15 + static_cast<int>(engine() % 30) : 20 + static_cast<int>(engine() % 180);
    const std::int32_t scale = 3000 + static_cast<std::int32_t>(engine() % 5000);
    auto work = workspaceWithSteps(denseSteps(engine, kind, responses, scale));
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    const std::int64_t every = scanWidthByWidth(*work, *range, raised);
    ASSERT_EQ(scanWidthsByWalk(*work, *range, raised), every) << denseKindName(kind) << " trial " << trial;
    ASSERT_EQ(scanWidths(*work, *range, raised, 0), every) << denseKindName(kind) << " trial " << trial;
    ++perKind[trial % 5];
    if (kind == DenseKind::Alternating) {
      const double best = binWidthCriterion(*work, every);
      int equal = 0;
      for (std::int64_t w = range->lo; w < range->hi; ++w) {
        equal += binCount(work->series.times.data(), work->series.count, w) < DefaultMaxBins && binWidthCriterion(*work, w) == best;
      }
      tied += equal > 1 ? 1 : 0;
    }
  }
  for (int k = 0; k < 5; ++k) EXPECT_GT(perKind[k], 10) << denseKindName(DenseKinds[k]);
  EXPECT_GT(tied, 5);
}

// Where R is large the walk's sums are not exact in double, and the widths that can win are
// scored in full: a first interval near the root of 2^53 makes some widths of the range exact
// and others not; intervals beyond it make none exact.
TEST(ScanWidths, WalkScoresInFullWhereItsSumsAreNotExact) {
  struct Case {
    const char* name;
    std::int32_t first;
    bool someExact;
  };
  const Case cases[] = {{"some widths exact", 94906265 - 30000, true}, {"no width exact", 150000000, false}};
  std::mt19937 engine(99);
  for (const Case& c : cases) {
    for (int trial = 0; trial < 4; ++trial) {
      std::vector<std::int32_t> steps{c.first};
      const std::vector<std::int32_t> rest = denseSteps(engine, DenseKind::Multiples, 40, 50000);
      steps.insert(steps.end(), rest.begin(), rest.end());
      auto work = workspaceWithSteps(steps);
      std::int64_t raised = 0;
      const std::optional<ScanRange> range = prepared(*work, raised);
      ASSERT_TRUE(range.has_value()) << c.name;
      int exact = 0;
      int full = 0;
      startWidthWalk(work->walk, *work, range->lo);
      for (std::int64_t next = nextWalkWidth(work->walk); next > 0 && next < range->hi; next = nextWalkWidth(work->walk)) {
        double score = 0.0;
        bringSumsUpToDate(work->walk, *work);
        (scoreFromWalk(work->walk, *work, work->walk.width, score) ? exact : full) += 1;
        stepWidthWalk(work->walk, *work);
      }
      EXPECT_GT(full, 0) << c.name;
      EXPECT_EQ(exact > 0, c.someExact) << c.name;
      const std::int64_t every = scanWidthByWidth(*work, *range, raised);
      ASSERT_EQ(scanWidthsByWalk(*work, *range, raised), every) << c.name << " trial " << trial;
      ASSERT_EQ(scanWidths(*work, *range, raised, 0), every) << c.name << " trial " << trial;
    }
  }
}

// Where the low end of the range needs the run's bin limit or more, the scan starts where the
// widths fit: it must still choose what scoring every width chooses, at bin limits that cut off
// none, some or nearly all of the range.
TEST(ScanWidths, WidthsBeyondTheBinLimitAreLeftOutOfEveryScan) {
  std::mt19937 engine(4985);
  int cut = 0;
  for (int trial = 0; trial < 90; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const std::vector<std::int32_t> steps =
        denseSteps(engine, kind, 30 + static_cast<int>(engine() % 60), 2000 + static_cast<std::int32_t>(engine() % 3000));
    const std::vector<std::int32_t> times = timesFromSteps(steps);
    const int n = static_cast<int>(times.size());
    // A limit a little above the bins of the searched width cuts off the low end of the range.
    auto plain = workspaceWithTimes(times);
    std::int64_t raised = 0;
    if (!prepared(*plain, raised)) continue;
    ConversionLimits limits;
    limits.maxBins = static_cast<int>(binCount(times.data(), n, raised) * (105 + engine() % 150) / 100 + 1);
    ConversionWorkspace work(limits);
    work.series.count = static_cast<std::int16_t>(n);
    for (int i = 0; i < n; ++i) work.series.times[i] = times[i];
    const std::optional<ScanRange> range = prepared(work, raised);
    if (!range) continue;
    cut += binCount(times.data(), n, range->lo) >= limits.maxBins ? 1 : 0;
    const std::int64_t every = scanWidthByWidth(work, *range, raised);
    ASSERT_EQ(scanWidthsByWalk(work, *range, raised), every) << denseKindName(kind) << " trial " << trial;
    ASSERT_EQ(scanWidths(work, *range, raised, 0), every) << denseKindName(kind) << " trial " << trial;
  }
  EXPECT_GT(cut, 25);
}

// Records on a grid of large steps, where blocks of widths are passed over: by their losses above
// the grid's step, by the root mean square below it. The choice must stay that of scoring every
// width, whatever score the scan starts from.
TEST(ScanWidths, GridsOfLargeStepsChooseWhatScoringEveryWidthChooses) {
  std::mt19937 engine(780000);
  for (int trial = 0; trial < 20; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const std::int32_t scale = 20000 + static_cast<std::int32_t>(engine() % 180000);
    auto work = workspaceWithSteps(denseSteps(engine, kind, 30 + static_cast<int>(engine() % 40), scale));
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    const std::int64_t every = scanWidthByWidth(*work, *range, raised);
    ASSERT_EQ(scanWidths(*work, *range, raised, 0), every) << denseKindName(kind) << " trial " << trial;
    ASSERT_EQ(scanWidthsByWalk(*work, *range, raised), every) << denseKindName(kind) << " trial " << trial;
  }
}

// A record whose searched width is in the hundreds of millions: the scan walks a few stretches.
TEST(ScanWidths, HugeWidthsChooseFromFewStretches) {
  struct Case { std::vector<std::int32_t> times; };
  const Case cases[] = {{{0, 9, 999999999}}, {{-2147483647 - 1, -2147483548, 2147483647}}};
  for (const Case& c : cases) {
    auto work = workspaceWithTimes(c.times);
    const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
    ASSERT_TRUE(chosen.has_value());
    const ScanRange range = scanRange(*searchBinWidth(*work));
    EXPECT_GE(*chosen, range.lo);
    EXPECT_LT(*chosen, range.hi);
  }
}

}  // namespace
