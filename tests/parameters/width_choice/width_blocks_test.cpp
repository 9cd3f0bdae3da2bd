#include "parameters/width_choice/width_blocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "io/bin_limit.h"
#include "parameters/binarisation/binarisation.h"
#include "parameters/width_choice/reconstructed_intervals.h"
#include "parameters/width_choice/score_rounding.h"
#include "parameters/width_choice/width_scan.h"
#include "parameters/width_choice/width_walk.h"
#include "dense_records.h"
#include "prepared_scan.h"
#include "support/series_fixture.h"

namespace {

int onesAt(ConversionWorkspace& work, std::int64_t width) {
  const int n = work.series.count;
  const std::int64_t count = binCount(work.series.times.data(), n, width);
  return reconstructIntervals(work.series.times.data(), n, width, static_cast<int>(count), work.reconstructed.data());
}

// Every floor must lie under the score of every width of its block, as the score computes it,
// and every loss said to hold must hold: on records of every dense kind and on plain multiples of
// scales up to millions, with blocks of one width (where the floor nearly meets the score) up to
// thousands.
TEST(WidthBlocks, FloorsLieUnderEveryScoreOfTheirBlock) {
  std::mt19937 engine(2718);
  const std::int64_t lengths[] = {1, 2, 16, 64, 1000, 5000};
  int finiteFloors = 0;
  int lossesHeld = 0;
  int closeFloors = 0;
  for (int trial = 0; trial < 60; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const bool alwaysLost = kind == DenseKind::GoingBack || kind == DenseKind::EqualTimes;
    const int responses = alwaysLost ? 15 + static_cast<int>(engine() % 30) : 30 + static_cast<int>(engine() % 120);
    const std::int32_t scale = trial % 3 == 0 ? 1000000 + static_cast<std::int32_t>(engine() % 1000000)
                                              : 3000 + static_cast<std::int32_t>(engine() % 50000);
    auto work = workspaceWithSteps(denseSteps(engine, kind, alwaysLost ? responses : responses / (trial % 3 == 0 ? 4 : 1), scale));
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    const std::int32_t* times = work->series.times.data();
    const int n = work->series.count;
    WidthBlocks& blocks = work->blocks;
    prepareWidthBlocks(blocks, *work, binCount(times, n, range->lo));
    // The loss floors, width by width.
    for (int probe = 0; probe < 200; ++probe) {
      const std::int64_t w = range->lo + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(range->hi - range->lo));
      if (binCount(times, n, w) >= DefaultMaxBins) continue;
      ASSERT_LE(blocks.lossFloor[onesAt(*work, w)], binWidthCriterion(*work, w)) << denseKindName(kind) << " width " << w;
    }
    for (int probe = 0; probe < 40; ++probe) {
      const std::int64_t length = lengths[probe % 6];
      if (range->hi - range->lo <= length) continue;
      // Now and then a block that starts or ends at the base interval, whose score is often the
      // best: there the floor nearly meets the score at the block's end.
      const std::int64_t base = work->estimatedBase;
      std::int64_t first =
          range->lo + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(range->hi - range->lo - length));
      if (probe % 4 == 1 && base >= range->lo && base + length <= range->hi) first = base;
      if (probe % 4 == 3 && base - length + 1 >= range->lo && base < range->hi) first = base - length + 1;
      const std::int64_t last = first + length - 1;
      startBlock(blocks, *work, first);
      for (int needed = 1; needed <= 3; ++needed) {
        const std::int64_t through = lossesHoldThrough(blocks, *work, first, needed);
        if (through < first) continue;
        ++lossesHeld;
        for (std::int64_t w = first; w <= through && w < first + 300; ++w) {
          ASSERT_LE(onesAt(*work, w), n - 1 - needed) << denseKindName(kind) << " from " << first << " width " << w;
        }
      }
      const BlockShape shape = examineBlock(blocks, *work, last);
      const double floor = blockFloor(blocks, *work, shape, first, last);
      if (std::isinf(floor)) continue;
      ++finiteFloors;
      for (std::int64_t w = first; w <= last; ++w) {
        if (binCount(times, n, w) >= DefaultMaxBins) continue;
        const double score = binWidthCriterion(*work, w);
        ASSERT_LE(floor, score) << denseKindName(kind) << " block " << first << " .. " << last << " width " << w;
        closeFloors += score - floor < 1e-6 ? 1 : 0;
      }
    }
  }
  EXPECT_GT(finiteFloors, 300);
  EXPECT_GT(lossesHeld, 100);
  EXPECT_GT(closeFloors, 10);
}

// The floor of a stretch of the walk, from its exact sums and the least sum of squares over its
// widths, must lie under the score of every width of the stretch, as the score computes it: on
// every dense kind, over the stretches from the start of each scan range.
TEST(WidthBlocks, StretchFloorsLieUnderEveryScoreOfTheirStretch) {
  std::mt19937 engine(5772);
  int stretches = 0;
  int closeFloors = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const bool alwaysLost = kind == DenseKind::GoingBack || kind == DenseKind::EqualTimes;
    const int responses = alwaysLost ? 15 + static_cast<int>(engine() % 30) : 20 + static_cast<int>(engine() % 100);
    auto work = workspaceWithSteps(denseSteps(engine, kind, responses, 3000 + static_cast<std::int32_t>(engine() % 20000)));
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    const int n = work->series.count;
    WidthBlocks& blocks = work->blocks;
    prepareWidthBlocks(blocks, *work, binCount(work->series.times.data(), n, range->lo));
    WidthWalk& walk = work->walk;
    startWidthWalk(walk, *work, range->lo);
    for (int step = 0; step < 150 && walk.width < range->hi; ++step) {
      const std::int64_t next = nextWalkWidth(walk);
      const std::int64_t from = walk.width;
      const std::int64_t to = next <= 0 || next > range->hi ? range->hi - 1 : next - 1;
      if (walk.count < DefaultMaxBins) {
        bringSumsUpToDate(walk, *work);
        const GapSums& sums = walk.sums;
        const WideSum least = leastOfQuadratic(sums.sumCC, sums.sumCD, sums.sumDD, from, to);
        const double floor = stretchFloor(blocks, sums, rootMeanSquareFloor(least, sums.shared, work->spread));
        ++stretches;
        const std::int64_t stride = to - from < 64 ? 1 : (to - from) / 64;
        for (std::int64_t w = from; w <= to; w += stride) {
          const double score = binWidthCriterion(*work, w);
          ASSERT_LE(floor, score) << denseKindName(kind) << " stretch " << from << " .. " << to << " width " << w;
          closeFloors += score - floor < 1e-3 ? 1 : 0;
        }
      }
      if (next <= 0) break;
      stepWidthWalk(walk, *work);
    }
  }
  EXPECT_GT(stretches, 2000);
  EXPECT_GT(closeFloors, 0);
}

// How many losses put the score above a given one: none asked for below the floor of a full
// placement, more the higher the score.
TEST(WidthBlocks, LossesAboveGrowWithTheScore) {
  std::mt19937 engine(5);
  auto work = workspaceWithSteps(denseSteps(engine, DenseKind::Multiples, 200, 50000));
  std::int64_t raised = 0;
  ASSERT_TRUE(prepared(*work, raised).has_value());
  const int n = work->series.count;
  prepareWidthBlocks(work->blocks, *work, 4999);
  int previous = 1;
  for (const double score : {0.0, 0.01, 0.1, 0.5, 1.0}) {
    const int losses = lossesAbove(work->blocks, n, score);
    ASSERT_GE(losses, previous) << score;
    EXPECT_GT(work->blocks.lossFloor[n - 1 - losses], score);
    EXPECT_FALSE(work->blocks.lossFloor[n - losses] > score);
    previous = losses;
  }
  EXPECT_EQ(lossesAbove(work->blocks, n, 100.0), 0);  // no number of losses reaches it
}

// A placement said to hold through a block must place the same number of responses, as the
// binarisation counts them, at every width of the block: on every dense kind, at scales from
// hundreds to millions, with blocks of one width up to thousands anywhere from 100 to three
// scales. Enough blocks must be said to hold for the check to mean something.
TEST(WidthBlocks, PlacementSaidToHoldHoldsAtEveryWidth) {
  std::mt19937 engine(161803);
  const std::int64_t lengths[] = {1, 2, 16, 64, 1000, 5000};
  int held = 0;
  int heldWithLosses = 0;
  for (int trial = 0; trial < 80; ++trial) {
    const DenseKind kind = DenseKinds[trial % 5];
    const std::int32_t scale = trial % 4 == 0   ? 1000000 + static_cast<std::int32_t>(engine() % 1000000)
                               : trial % 4 == 1 ? 150 + static_cast<std::int32_t>(engine() % 300)
                                                : 3000 + static_cast<std::int32_t>(engine() % 50000);
    const int responses = 5 + static_cast<int>(engine() % (trial % 4 == 0 ? 60 : 150));
    auto work = workspaceWithSteps(denseSteps(engine, kind, responses, scale));
    const std::int32_t* times = work->series.times.data();
    const int n = work->series.count;
    if (std::int64_t{times[n - 1]} - times[0] <= 0) continue;
    WidthBlocks& blocks = work->blocks;
    for (int probe = 0; probe < 30; ++probe) {
      const std::int64_t length = lengths[probe % 6];
      const std::int64_t first = 100 + static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(3 * scale));
      const std::int64_t last = first + length - 1;
      if (binCount(times, n, first) >= DefaultMaxBins) continue;
      const int ones = placedThroughout(blocks, *work, first, last);
      if (ones < 0) continue;
      ++held;
      heldWithLosses += ones < n - 1 ? 1 : 0;
      // Every width of short blocks; both ends and 200 widths spread over long ones.
      const std::int64_t stride = length <= 64 ? 1 : length / 200;
      for (std::int64_t w = first; w <= last; w = w + stride < last || w == last ? w + stride : last) {
        const std::int64_t count = binCount(times, n, w);
        const int binarised = binariseSeries(times, n, w, static_cast<int>(count), work->bins.data());
        ASSERT_EQ(binarised, ones) << denseKindName(kind) << " scale " << scale << " block " << first << " .. " << last
                                   << " width " << w;
      }
    }
  }
  EXPECT_GT(held, 300);
  EXPECT_GT(heldWithLosses, 100);
}

// The bins taken several times at once are the bins taken one by one, and those are the whole
// quotients: first times from -2^31 to 2^31 - 1, times before and at the first one, widths from 1
// to 2^33 (the bin then near 0) and next to a multiple of a time's offset, series of every length
// up to 13 (the times that do not fill a set of lanes).
TEST(WidthBlocks, BinsTakenByLanesAreTheBinsTakenOneByOne) {
  std::mt19937 engine(4242);
  const std::int32_t firsts[] = {INT32_MIN, -1000, 0, 123456, INT32_MAX - 5000};
  int checked = 0;
  for (const std::int32_t first : firsts) {
    for (int n = 1; n <= 13; ++n) {
      for (int trial = 0; trial < 40; ++trial) {
        std::vector<std::int32_t> times(static_cast<std::size_t>(n), first);
        for (int k = 1; k < n; ++k) {
          const std::int64_t room = std::int64_t{INT32_MAX} - first;
          const std::int64_t offset = trial % 5 == 0 ? static_cast<std::int64_t>(engine() % 3) - 1  // at or before t_0
                                                     : static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(room + 1));
          const std::int64_t time = std::int64_t{first} + offset;
          times[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(time < INT32_MIN ? INT32_MIN : time);
        }
        const std::int64_t someOffset = n > 1 ? std::int64_t{times[1]} - first - 1 : 7;
        const std::int64_t widths[] = {1, 2, 3, 1000, 999999937, std::int64_t{1} << 33,
                                       someOffset > 1 ? someOffset : 2, someOffset > 2 ? someOffset - 1 : 3,
                                       someOffset > 4 ? someOffset / 2 : 5, someOffset > 4 ? someOffset / 2 + 1 : 6};
        for (const std::int64_t width : widths) {
          std::vector<std::int64_t> lanes(static_cast<std::size_t>(n), 99);
          std::vector<std::int64_t> inOrder(static_cast<std::size_t>(n), 99);
          binsOfTimesAt(times.data(), n, width, lanes.data());
          binsOfTimesInOrder(times.data(), n, width, inOrder.data());
          for (int k = 1; k < n; ++k) {
            const std::int64_t num = std::int64_t{times[static_cast<std::size_t>(k)]} - first - 1;
            const std::int64_t expected = num < 0 ? -1 : num / width;
            ASSERT_EQ(inOrder[static_cast<std::size_t>(k)], expected) << "first " << first << " width " << width << " time " << k;
            ASSERT_EQ(lanes[static_cast<std::size_t>(k)], expected) << "first " << first << " width " << width << " time " << k;
            ++checked;
          }
          EXPECT_EQ(lanes[0], 99);  // the first time's slot is left as it was
        }
      }
    }
  }
  EXPECT_GT(checked, 100000);
}

}  // namespace
