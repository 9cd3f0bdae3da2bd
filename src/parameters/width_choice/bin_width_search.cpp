#include "parameters/width_choice/bin_width_search.h"

#include <limits>

#include "io/base_intervals.h"
#include "parameters/binarisation/bin_quotients.h"
#include "parameters/width_choice/reconstructed_intervals.h"
#include "parameters/width_choice/width_blocks.h"
#include "parameters/width_choice/width_scan.h"
#include "parameters/width_choice/width_walk.h"

namespace {

struct WidthEvaluation {
  bool fits = false;           // 1 <= bin count < the run's bin limit
  double recuperation = 0.0;   // P(w)
  double fill = 0.0;           // F(w)
};

WidthEvaluation evaluateWidth(ConversionWorkspace& work, std::int64_t width) {
  const int n = work.series.count;
  const std::int64_t count = binCount(work.series.times.data(), n, width);
  if (count <= 0 || count >= work.limits.maxBins) return {};
  if (count > work.searchMostBins) work.searchMostBins = count;
  // A search with no bin limit meets counts beyond the room for bins: those widths are placed
  // without bins, to the same responses.
  const int ones = count <= static_cast<std::int64_t>(work.bins.size())
                       ? binariseSeries(work.series.times.data(), n, width, static_cast<int>(count), work.bins.data())
                       : reconstructIntervals(work.series.times.data(), n, width, static_cast<int>(count),
                                              work.reconstructed.data());
  return {true, seriesRecuperation(ones, n), static_cast<double>(ones) / static_cast<double>(count)};
}

// Whether more than half the n times change bins from one width to the next about `width`: a
// time a past t_0 changes bins about a / w^2 times per unit of width, and offsets is their sum.
bool mostTimesChangeBins(double offsets, std::int64_t width, int n) {
  const double w = static_cast<double>(width);
  return offsets / (w * w) > 0.5 * n;
}

// How many widths the narrowing tries to pass at once: doubled after a block passed, halved
// after one that was not, down to two; after that the next few changes are stepped untested.
struct NarrowingPace {
  static constexpr std::int64_t Shortest = 2;
  static constexpr std::int64_t Longest = std::int64_t{1} << 20;
  static constexpr int LongestPause = 64;
  std::int64_t widths = 64;
  int pause = 0;     // changes stepped untested after the last shortest block that failed
  int untested = 0;  // of them still to step
};

// The narrowing below width (where it goes on, at recuperation) passes each block of widths at
// which the placement keeps the same responses and the bins fit: every change there evaluates
// to the same recuperation, so the unit steps go on through it. Returns the lowest width passed
// (width when none), from where the narrowing goes on to the next change below.
std::int64_t passSteadyWidths(ConversionWorkspace& work, std::int64_t width, double recuperation, NarrowingPace& pace) {
  if (pace.untested > 0) {
    --pace.untested;
    return width;
  }
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  WidthBlocks& blocks = work.blocks;
  while (width > MinBinWidth) {
    const std::int64_t lowest = width - MinBinWidth + 1 < pace.widths ? MinBinWidth : width - pace.widths + 1;
    const int ones = placedThroughout(blocks, work, lowest, width);
    const std::int64_t lowestBins = binCount(times, n, lowest);
    const bool steady = ones >= 0 && seriesRecuperation(ones, n) == recuperation && lowestBins < work.limits.maxBins;
    if (steady) {
      width = lowest;
      if (lowestBins > work.searchMostBins) work.searchMostBins = lowestBins;
      pace.widths = pace.widths * 2 < NarrowingPace::Longest ? pace.widths * 2 : NarrowingPace::Longest;
      pace.pause = 0;
      continue;
    }
    if (pace.widths > NarrowingPace::Shortest) {
      pace.widths /= 2;
      continue;
    }
    pace.pause = pace.pause < NarrowingPace::LongestPause ? 2 * pace.pause + 1 : NarrowingPace::LongestPause;
    pace.untested = pace.pause;
    break;
  }
  return width;
}

}  // namespace

std::optional<std::int64_t> estimateBaseInterval(ConversionWorkspace& work) {
  const int n = work.series.count;
  const int m = makeBaseIntervals<std::int64_t>(work.series.times.data(), n, work.wholeBase.data(),
                                                 work.limits.mergeThreshold);
  for (int i = 0; i < m; ++i) work.base[i] = static_cast<double>(work.wholeBase[i]);
  takeBaseIntervals(work.walk, work.wholeBase.data(), m);
  work.baseCount = m;
  work.timesReach = n >= 1 ? timesReach(work.series.times.data(), n) : 0;
  work.estimatedBase = 0;
  work.searchMostBins = 0;
  if (n < 2 || m < 2) return std::nullopt;
  work.estimatedBase = clusterBaseInterval(work.base.data(), m, work.clusters);
  return work.estimatedBase;
}

std::optional<std::int64_t> searchBinWidth(ConversionWorkspace& work) {
  const std::optional<std::int64_t> baseInterval = estimateBaseInterval(work);
  if (!baseInterval) return std::nullopt;
  std::int64_t width = *baseInterval <= MinBinWidth ? MinBinWidth : *baseInterval;
  WidthEvaluation evaluation = evaluateWidth(work, width);
  if (!evaluation.fits) return std::nullopt;
  double recuperation = evaluation.recuperation;
  double fill = evaluation.fill;

  if (recuperation < 1.0) {
    // Some response is lost: narrow by thirds while too many are, then by units while none more is.
    while (recuperation < RecuperationFloor && width > MinBinWidth) {
      width = (2 * width) / 3;
      evaluation = evaluateWidth(work, width);
      if (!evaluation.fits) return std::nullopt;
      recuperation = evaluation.recuperation;
    }
    double previous = recuperation;
    NarrowingPace pace;
    const double offsets = offsetTotal(work);
    while (recuperation < 1.0 && width > MinBinWidth && recuperation >= previous) {
      // The unit steps down to the next change evaluate as this width does, so each of them only
      // sets previous to the same recuperation: go straight to the change (or to 100).
      std::int64_t next = binChangeBelow(work.series.times.data(), work.series.count, width);
      if (next < MinBinWidth) next = MinBinWidth;
      width = next;
      evaluation = evaluateWidth(work, width);
      if (!evaluation.fits) return std::nullopt;
      previous = recuperation;
      recuperation = evaluation.recuperation;
      // Where most times change bins at every width (data in ms) no block can hold.
      if (recuperation < 1.0 && width > MinBinWidth && recuperation >= previous &&
          !mostTimesChangeBins(offsets, width, work.series.count)) {
        width = passSteadyWidths(work, width, recuperation, pace);
        previous = recuperation;
      }
    }
    if (recuperation < previous) width = width + 1;
    return width;
  }

  // Every response kept: widen by units while fewer than half of the bins hold a response. Up to
  // the next change every width evaluates as this one and the widening goes on, so the walk goes
  // from change to change; it keeps the responses placed and the bin count, which only falls.
  // Where nearly every time changes bins at every width (data in ms) a fresh binarisation per
  // change is cheaper than the walk: about sum of a_k / w^2 times change bins per unit of width,
  // fewer as the width grows, and the walk takes over once they are fewer than half the times.
  // Every response is kept here, so every time lies after the first.
  const double offsets = offsetTotal(work);
  while (mostTimesChangeBins(offsets, width, work.series.count) && recuperation >= 1.0 && fill < FillTarget) {
    width = binChangeAbove(work.series.times.data(), work.series.count, width);
    if (width <= 0) return std::nullopt;  // no response ever changes bins (not met with m >= 2)
    evaluation = evaluateWidth(work, width);
    if (!evaluation.fits) return std::nullopt;
    recuperation = evaluation.recuperation;
    fill = evaluation.fill;
  }
  WidthWalk& walk = work.walk;
  if (recuperation >= 1.0 && fill < FillTarget) startWidthWalk(walk, work, width);
  // Blocks of widths in which every time keeps a bin of its own and the fill stays below the
  // target all the way (it only grows with the width) are passed over, and the walk starts again
  // after them: the next change there is where the unit steps would have gone on.
  const int n = work.series.count;
  WidthBlocks& blocks = work.blocks;
  BlockPace pace;
  pace.times = n;
  pace.offsets = offsets;
  std::int64_t walkedTo = width;  // the walk steps without a test up to here
  while (recuperation >= 1.0 && fill < FillTarget) {
    if (width >= walkedTo) {
      if (pace.testNext(width + 1)) {
        const std::int64_t first = width + 1;
        const std::int64_t last = first + pace.widths - 1;
        startBlock(blocks, work, first);
        const BlockShape shape = examineBlock(blocks, work, last);
        const std::int64_t count = binsThroughLastBin(blocks.binsAtLast[static_cast<std::size_t>(n - 1)]);
        if (shape.noCollision && static_cast<double>(n - 1) / static_cast<double>(count) < FillTarget) {
          pace.passedOver();
          width = last + 1;
          walkedTo = width;
          startWidthWalk(walk, work, width);
          recuperation = seriesRecuperation(walk.sums.ones, n);
          fill = static_cast<double>(walk.sums.ones) / static_cast<double>(walk.count);
          continue;
        }
        if (pace.shorten()) continue;
        pace.walked();
      }
      walkedTo = width + pace.widths;
    }
    width = nextWalkWidth(walk);
    if (width <= 0) return std::nullopt;  // no response ever changes bins (not met with m >= 2)
    stepWidthWalk(walk, work);
    if (walk.count <= 0 || walk.count >= work.limits.maxBins) return std::nullopt;
    recuperation = seriesRecuperation(walk.sums.ones, work.series.count);
    fill = static_cast<double>(walk.sums.ones) / static_cast<double>(walk.count);
  }
  if (recuperation < 1.0) width = width - 1;
  return width;
}

ScanRange scanRange(std::int64_t raisedWidth) {
  const double width = static_cast<double>(raisedWidth);
  ScanRange range;
  range.lo = 0.25 * width > 100.0 ? static_cast<std::int64_t>(0.5 * width + 0.5) : MinBinWidth;
  range.hi = static_cast<std::int64_t>(1.5 * width + 0.5);
  return range;
}

std::optional<std::int64_t> chooseBinWidth(ConversionWorkspace& work) {
  const std::optional<std::int64_t> searched = searchBinWidth(work);
  if (!searched) return std::nullopt;
  const std::int64_t raised = *searched < MinBinWidth ? MinBinWidth : *searched;
  work.spread = baseIntervalSpread(work.base.data(), work.baseCount);
  prepareBaseSums(work);

  // The raised width is always scored: it lies in the range and fits. The bin count only falls
  // as the width grows, so the scan leaves widths out exactly when its first one does not fit.
  const ScanRange range = scanRange(raised);
  work.scanCapped = binCount(work.series.times.data(), work.series.count, range.lo) >= work.limits.maxBins;
  return scanWidths(work, range, raised);
}

std::int64_t binsSearchNeeds(ConversionWorkspace& work, std::int64_t* searched) {
  const int limit = work.limits.maxBins;
  work.limits.maxBins = std::numeric_limits<int>::max();  // above any count of 32-bit times
  const std::optional<std::int64_t> width = searchBinWidth(work);
  work.limits.maxBins = limit;
  if (searched != nullptr) *searched = width ? *width : 0;
  return width ? work.searchMostBins : 0;
}
