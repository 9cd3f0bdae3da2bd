#include "parameters/width_choice/width_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "io/bin_limit.h"
#include "parameters/width_choice/bin_width_search.h"
#include "parameters/width_choice/reconstructed_intervals.h"
#include "dense_records.h"
#include "support/series_fixture.h"

namespace {

// Prepares the scores as chooseBinWidth does; false when the search fails.
bool prepared(ConversionWorkspace& work, ScanRange& range) {
  const std::optional<std::int64_t> searched = searchBinWidth(work);
  if (!searched) return false;
  work.spread = baseIntervalSpread(work.base.data(), work.baseCount);
  prepareBaseSums(work);
  range = scanRange(*searched < MinBinWidth ? MinBinWidth : *searched);
  return true;
}

// The walk after each step must hold the placement that placing the series afresh gives: the
// same responses in the same bins (so the same R), the same count, and, once brought up to date
// (after one step or several), the sums of those R.
void expectWalkPlacesAsReconstructed(ConversionWorkspace& work, const char* what, bool withSums = true) {
  WidthWalk& walk = work.walk;
  const std::int64_t width = walk.width;
  const int n = work.series.count;
  const std::int64_t count = binCount(work.series.times.data(), n, width);
  ASSERT_EQ(walk.count, count) << what << " width " << width;
  std::vector<double> reconstructed(static_cast<std::size_t>(n) + 1);
  const int ones = reconstructIntervals(work.series.times.data(), n, width, static_cast<int>(count), reconstructed.data());
  ASSERT_EQ(walk.sums.ones, ones) << what << " width " << width;
  if (!withSums) return;
  bringSumsUpToDate(walk, work);
  const int shared = work.baseCount < ones + 1 ? work.baseCount : ones + 1;
  ASSERT_EQ(walk.sums.shared, shared) << what << " width " << width;
  WideSum sumD = 0, sumCD = 0, sumDD = 0, sumAbsCD = 0;
  for (int i = 0; i < shared; ++i) {
    const std::int64_t d = static_cast<std::int64_t>(reconstructed[i]) / width;
    ASSERT_EQ(static_cast<double>(width * walk.gaps[i]), reconstructed[i]) << what << " width " << width << " at " << i;
    const std::int64_t c = work.wholeBase[i];
    sumD += d;
    sumCD += WideSum{c} * d;
    sumDD += WideSum{d} * d;
    sumAbsCD += WideSum{c < 0 ? -c : c} * d;
  }
  ASSERT_TRUE(walk.sums.sumD == sumD && walk.sums.sumCD == sumCD && walk.sums.sumDD == sumDD &&
              walk.sums.sumAbsCD == sumAbsCD)
      << what << " width " << width;
}

// Steps through the first widths of the scan range of dense records of every kind; after every
// step the walk agrees with a fresh placement, and wherever its sums are exact its score is the
// score, at the first and the last width of each stretch.
TEST(WidthWalk, EveryStepAgreesWithAFreshPlacement) {
  std::mt19937 engine(2718);
  int exactScores = 0;
  int steps = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const int responses = 20 + static_cast<int>(engine() % 280);
    const std::int32_t scale = 300 + static_cast<std::int32_t>(engine() % 20000);
    auto work = workspaceWithSteps(denseSteps(engine, kind, responses, scale));
    ScanRange range;
    if (!prepared(*work, range)) continue;
    startWidthWalk(work->walk, *work, range.lo);
    for (int step = 0; step < 1500; ++step) {
      // The sums wait for up to two steps now and then.
      const bool withSums = step % 5 < 3;
      expectWalkPlacesAsReconstructed(*work, denseKindName(kind), withSums);
      if (HasFatalFailure()) return;
      const std::int64_t next = nextWalkWidth(work->walk);
      if (withSums && work->walk.count < DefaultMaxBins) {
        for (std::int64_t width : {work->walk.width, next - 1}) {
          double score = 0.0;
          if (!scoreFromWalk(work->walk, *work, width, score)) continue;
          ASSERT_EQ(score, binWidthCriterion(*work, width)) << denseKindName(kind) << " width " << width;
          ++exactScores;
        }
      }
      if (next <= 0 || next >= range.hi) break;
      stepWidthWalk(work->walk, *work);
      ++steps;
    }
  }
  EXPECT_GT(steps, 20000);
  EXPECT_GT(exactScores, 20000);
}

// A step that takes a bin off the end changes only the placement near it: across whole scan
// ranges, with last times that share a bin with the one before (the gap after the last 1 then
// changes by itself) or reach the last bin in a bin that has discarded already, the walk must
// keep agreeing with a fresh placement.
TEST(WidthWalk, StepsThatTakeTheLastBinAgreeWithAFreshPlacement) {
  std::mt19937 engine(1618);
  int countChanges = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const int responses = 20 + static_cast<int>(engine() % 100);
    const std::int32_t scale = 300 + static_cast<std::int32_t>(engine() % 2000);
    std::vector<std::int32_t> steps = denseSteps(engine, kind, responses, scale);
    const int ending = trial % 4;  // 0: as made; 1: a double response; 2: two; 3: an equal time
    if (ending == 1 || ending == 2) steps.push_back(1 + static_cast<std::int32_t>(engine() % 60));
    if (ending == 2) steps.push_back(1 + static_cast<std::int32_t>(engine() % 30));
    if (ending == 3) steps.push_back(0);
    auto work = workspaceWithSteps(steps);
    ScanRange range;
    if (!prepared(*work, range)) continue;
    startWidthWalk(work->walk, *work, range.lo);
    for (int step = 0; step < 40000; ++step) {
      const std::int64_t next = nextWalkWidth(work->walk);
      if (next <= 0 || next >= range.hi) break;
      const std::int64_t before = work->walk.count;
      stepWidthWalk(work->walk, *work);
      if (work->walk.count == before) continue;
      ++countChanges;
      expectWalkPlacesAsReconstructed(*work, denseKindName(kind));
      if (HasFatalFailure()) return;
      // The placement from here on must also hold: a step later it is checked again.
      const std::int64_t after = nextWalkWidth(work->walk);
      if (after <= 0 || after >= range.hi) break;
      stepWidthWalk(work->walk, *work);
      expectWalkPlacesAsReconstructed(*work, denseKindName(kind));
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_GT(countChanges, 1000);
}

// Where R is large the sums leave the integers that double holds exactly: the walk then declines
// to score, and says so.
TEST(WidthWalk, DeclinesWhereTheSumsAreNotExact) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> steps;
    std::int64_t width;
    bool exact;
  };
  const Case cases[] = {
      // R_0 = 2 * 10^8: its square alone is above 2^53.
      {"one long interval", {200000000, 300000, 300000, 300000}, 100000, false},
      // 300 intervals of 5 * 10^6: the sum of the squares of R is 7.5 * 10^15, below 2^53.
      {"many intervals below the limit", std::vector<std::int32_t>(300, 5000000), 5000000, true},
      // 400 of them: 10^16, above it.
      {"many intervals above the limit", std::vector<std::int32_t>(400, 5000000), 5000000, false},
  };
  for (const Case& c : cases) {
    auto work = workspaceWithSteps(c.steps);
    ASSERT_TRUE(estimateBaseInterval(*work).has_value()) << c.name;
    work->spread = baseIntervalSpread(work->base.data(), work->baseCount);
    prepareBaseSums(*work);
    startWidthWalk(work->walk, *work, c.width);
    bringSumsUpToDate(work->walk, *work);
    double score = -1.0;
    EXPECT_EQ(scoreFromWalk(work->walk, *work, c.width, score), c.exact) << c.name;
    if (c.exact) {
      EXPECT_EQ(score, binWidthCriterion(*work, c.width)) << c.name;
    } else {
      EXPECT_EQ(score, -1.0) << c.name;
    }
  }
}

}  // namespace
