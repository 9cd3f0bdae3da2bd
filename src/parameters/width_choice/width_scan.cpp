#include "parameters/width_choice/width_scan.h"

#include <cmath>
#include <cstdint>

#include "parameters/binarisation/bin_quotients.h"
#include "parameters/width_choice/bin_changes.h"
#include "parameters/width_choice/reconstructed_intervals.h"
#include "parameters/width_choice/score_rounding.h"
#include "parameters/width_choice/width_blocks.h"
#include "parameters/width_choice/width_score.h"
#include "parameters/width_choice/width_walk.h"

namespace {

struct Best {
  double score = InitialBestScore;
  std::int64_t width = 0;
};

// Keeps width when its score is not above the best, of equal scores the larger width: the choice
// of the scan in ascending order, whatever the order of scoring.
void keep(Best& best, std::int64_t width, double score) {
  const bool first = best.width == 0;
  if ((first && !(score > best.score)) || score < best.score || (score == best.score && width > best.width)) {
    best.score = score;
    best.width = width;
  }
}

// Scores width (when its bins fit) and keeps it.
void scoreInto(ConversionWorkspace& work, std::int64_t width, Best& best) {
  if (binCount(work.series.times.data(), work.series.count, width) >= work.limits.maxBins) return;
  keep(best, width, binWidthCriterion(work, width));
}

// What the bound of a stretch needs: with R = width * D on the shared positions, the exact sums
// of C and D, the score's terms that do not vary, and a bound on the correlation.
struct Stretch {
  int shared = 0;
  WideSum sumCC = 0;   // sum of C_i * C_i
  WideSum sumCD = 0;   // sum of C_i * D_i
  WideSum sumDD = 0;   // sum of D_i * D_i
  // At least r r as computed, for every width of the stretch: a double at least the square of a
  // bound on |r| is at least the rounded square of r.
  double correlationSquare = 0.0;
  bool bounded = false;           // false: no usable bound, every width is scored
  // The terms the score adds after the root mean square, each computed as the score does.
  double correlationTerm = 0.0;   // 2 (1 - r r) with r r the bound
  LostTerms lost;
};

// Fills the correlation term of s that scoreBound adds, once per stretch.
void setFixedTerms(Stretch& s) { s.correlationTerm = 2.0 * (1.0 - s.correlationSquare); }

// A change of bins in the walk costs about as much as this many times scored in full.
constexpr double WalkChangeCost = 16.0;

// The exact sums of the placement at width.
GapSums sumsOfPlacement(ConversionWorkspace& work, std::int64_t width, int count) {
  GapSums s;
  const int n = work.series.count;
  const int ones = reconstructIntervals(work.series.times.data(), n, width, count, work.reconstructed.data());
  s.ones = ones;
  s.recuperation = seriesRecuperation(ones, n);
  s.shared = work.baseCount < ones + 1 ? work.baseCount : ones + 1;
  bool equalGaps = true;
  const std::int64_t firstGap = static_cast<std::int64_t>(work.reconstructed[0]) / width;
  for (int i = 0; i < s.shared; ++i) {
    const std::int64_t d = static_cast<std::int64_t>(work.reconstructed[i]) / width;
    equalGaps = equalGaps && d == firstGap;
    const WideSum c = work.wholeBase[i];
    s.sumD += d;
    s.sumCC += c * c;
    s.sumCD += c * d;
    s.sumDD += WideSum{d} * d;
    s.sumAbsCD += (c < 0 ? -c : c) * d;
  }
  s.fewEqualGaps = equalGaps && s.shared <= 2;
  return s;
}

// The stretch of the placement with sums `sums`, whose lost terms are `lost`.
Stretch describeStretch(const ConversionWorkspace& work, const GapSums& sums, const LostTerms& lost) {
  Stretch s;
  s.lost = lost;
  s.shared = sums.shared;
  s.sumCC = sums.sumCC;
  s.sumCD = sums.sumCD;
  s.sumDD = sums.sumDD;
  // The correlation as the score computes it: the sums of C are fixed, those of R scale with the
  // width; rounding is bounded term by term, and the width cancels from the bound.
  const double sharedCount = static_cast<double>(s.shared);
  const double sumX = work.baseSum[s.shared];
  const double sumXX = work.baseSquareSum[s.shared];
  const double spreadX = sharedCount * sumXX - sumX * sumX;
  // With one or two equal reconstructed intervals y the spread of R is 2 * 2 * fl(y * y) -
  // fl(2y * 2y) (or fl(y * y) - fl(y * y)): exactly 0, since doubling is exact.
  if (!(spreadX > 0.0) || sums.fewEqualGaps) {
    s.correlationSquare = 0.0;  // the correlation is 0 at every width
    s.bounded = true;
    setFixedTerms(s);
    return s;
  }
  if (WideSum{s.shared} * s.sumDD == sums.sumD * sums.sumD) {
    // Every D the same: the exact correlation is 0, and the computed one is rounding alone.
    std::int64_t sumAbs = 0;
    for (int i = 0; i < s.shared; ++i) sumAbs += work.wholeBase[i] < 0 ? -work.wholeBase[i] : work.wholeBase[i];
    const long double bound = equalGapsCorrelation(s.shared, static_cast<long double>(sumAbs), spreadX) * BoundSlack;
    const double r = nextAwayFromZero(static_cast<double>(bound));
    s.correlationSquare = r * r;
    s.bounded = true;
    setFixedTerms(s);
    return s;
  }
  const double square = correlationSquareOver(SumRanges::of(sums), s.shared, sumX, spreadX);
  if (square < 0.0) return s;  // D nearly constant: the computed spread of R is noise
  s.correlationSquare = square;
  s.bounded = true;
  setFixedTerms(s);
  return s;
}

// A lower bound of the computed score of a width of the stretch whose first term is at least
// rootMeanSquare: the same operations as the score on a sum of squares no larger than the
// computed one and a correlation no smaller in size.
double boundFromRootMeanSquare(const Stretch& s, double rootMeanSquare) {
  return addScoreTerms(rootMeanSquare, s.correlationTerm, s.lost);
}

// The same bound at width.
double scoreBound(const ConversionWorkspace& work, const Stretch& s, std::int64_t width) {
  const WideSum w = width;
  const WideSum squares = s.sumCC - 2 * w * s.sumCD + w * w * s.sumDD;  // sum of (C_i - w D_i)^2
  return boundFromRootMeanSquare(s, rootMeanSquareFloor(squares, s.shared, work.spread));
}

// Scores (with score(w), which keeps each width it scores) the widths of one stretch first ..
// last that can win.
template <typename Score>
void scanStretch(const ConversionWorkspace& work, const Stretch& s, std::int64_t first, std::int64_t last,
                 Score&& score, const Best& best) {
  if (!s.bounded) {
    for (std::int64_t w = first; w <= last; ++w) score(w);
    return;
  }
  // The bound with no root mean square at all is below the bound at every width (the sums only
  // grow with a term that is not negative): when it is above the best, no width here can win.
  if (addScoreTerms(LeftOut, s.correlationTerm, s.lost) > best.score) return;
  // The lowest point of the quadratic, and the widths beside it.
  const long double lowest = extended(s.sumCD) / extended(s.sumDD);
  const std::int64_t centre = lowest <= first ? first : lowest >= last ? last : static_cast<std::int64_t>(lowest);
  // The sum of squares is convex in the width and every operation after it is monotone, so the
  // bound grows away from the width of least squares: the widths that can win form one run
  // around it, found by halving on either side.
  auto squaresAt = [&](std::int64_t width) {
    const WideSum w = width;
    return s.sumCC - 2 * w * s.sumCD + w * w * s.sumDD;
  };
  std::int64_t start = centre;
  if (centre < last && squaresAt(centre + 1) < squaresAt(centre)) start = centre + 1;
  auto canWin = [&](std::int64_t w) { return !(scoreBound(work, s, w) > best.score); };
  if (!canWin(start)) return;  // nor can any other width of the stretch
  for (std::int64_t w = centre - 1; w <= centre + 2; ++w) {
    if (w >= first && w <= last) score(w);
  }
  if (!canWin(start)) return;
  auto reach = [&](std::int64_t end) {
    if (canWin(end)) return end;
    std::int64_t inside = start;
    std::int64_t outside = end;
    while (inside - outside > 1 || outside - inside > 1) {
      const std::int64_t middle = inside + (outside - inside) / 2;
      if (canWin(middle)) {
        inside = middle;
      } else {
        outside = middle;
      }
    }
    return inside;
  };
  const std::int64_t low = reach(first);
  const std::int64_t high = reach(last);
  for (std::int64_t w = low; w <= high; ++w) {
    if (w < centre - 1 || w > centre + 2) score(w);
  }
}

// The range without its first widths that need the run's bin limit or more: the bin count only
// falls as the width grows, so those widths are the ones below the smallest that fits, which the
// scan leaves out anyway. Empty (lo >= hi) when none fits.
ScanRange fittingRange(const ConversionWorkspace& work, ScanRange range) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  const std::int64_t span = std::int64_t{times[n - 1]} - times[0];
  const std::int64_t limit = work.limits.maxBins;
  if (span <= 0 || limit < 2) return range;
  // The bins' quotient with the width and the count exchanged: ceil(span / w) <= c exactly when
  // w >= ceil(span / c), so the span over limit - 1, rounded up, is the first width that fits.
  std::int64_t first = binsForSpan(span, limit - 1);
  while (first > 1 && binCount(times, n, first - 1) < limit) --first;
  while (binCount(times, n, first) >= limit) ++first;
  if (first > range.lo) range.lo = first;
  return range;
}

// The stretches of a range whose widths fit, each found by a pass over the times.
void scanByStretches(ConversionWorkspace& work, ScanRange range, Best& best) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  auto score = [&](std::int64_t w) { scoreInto(work, w, best); };
  // Where times change bins every few widths the stretches win nothing: a block of widths is
  // then scored one by one before the next stretch is looked for.
  constexpr std::int64_t ShortStretch = 8;
  constexpr std::int64_t DenseBlock = 64;
  for (std::int64_t width = range.lo; width < range.hi;) {
    const std::int64_t change = binChangeAbove(times, n, width);
    const std::int64_t last = change <= 0 || change > range.hi - 1 ? range.hi - 1 : change - 1;
    if (last - width < ShortStretch) {
      const std::int64_t blockEnd = width + DenseBlock - 1 < range.hi - 1 ? width + DenseBlock - 1 : range.hi - 1;
      for (std::int64_t w = width; w <= blockEnd; ++w) score(w);
      width = blockEnd + 1;
      continue;
    }
    const std::int64_t count = binCount(times, n, width);  // the same for the whole stretch
    if (count < work.limits.maxBins) {
      const GapSums sums = sumsOfPlacement(work, width, static_cast<int>(count));
      scanStretch(work, describeStretch(work, sums, lostTermsOf(sums.recuperation)), width, last, score, best);
    }
    width = last + 1;
  }
}

// Stretches of the walk whose floors are taken together before each is taken alone: every one
// places as many responses as the first, so the lost terms and the sums of C are the same.
struct StretchGroup {
  static constexpr int Most = 16;
  int size = 0;
  std::int64_t from[Most] = {};
  std::int64_t to[Most] = {};
  GapSums sums[Most];
  SumRanges ranges;
};

// The widths of one stretch from its exact sums that can win, scored from those sums.
void scanStretchOfSums(ConversionWorkspace& work, const WidthBlocks& blocks, const GapSums& sums, std::int64_t from,
                       std::int64_t to, Best& best) {
  // The least first term of the stretch serves its floor from the bound on |r| of any placement
  // and the one from the bound of this placement, which costs more.
  const WideSum least = leastOfQuadratic(sums.sumCC, sums.sumCD, sums.sumDD, from, to);
  const double rootMeanSquare = rootMeanSquareFloor(least, sums.shared, work.spread);
  if (stretchFloor(blocks, sums, rootMeanSquare) > best.score) return;
  const Stretch stretch = describeStretch(work, sums, blocks.lost[sums.ones]);
  if (stretch.bounded && boundFromRootMeanSquare(stretch, rootMeanSquare) > best.score) return;
  auto score = [&](std::int64_t w) {
    double value = 0.0;
    if (!scoreFromSums(sums, work, w, value)) value = binWidthCriterion(work, w);
    keep(best, w, value);
  };
  scanStretch(work, stretch, from, to, score, best);
}

// Whether no width of the group can win: the sum of squares at w is at least
// cc - 2 w cdHigh + w w ddLow over all its widths, and the correlation at most the bound of its
// ranges.
bool groupAbove(const ConversionWorkspace& work, const WidthBlocks& blocks, const StretchGroup& group, double best) {
  const GapSums& first = group.sums[0];
  const SumRanges& ranges = group.ranges;
  const WideSum least = leastOfQuadratic(first.sumCC, ranges.cdHigh, ranges.ddLow, group.from[0], group.to[group.size - 1]);
  const double rootMeanSquare = rootMeanSquareFloor(least, first.shared, work.spread);
  if (stretchFloor(blocks, first, rootMeanSquare) > best) return true;
  const double count = static_cast<double>(first.shared);
  const double sumX = work.baseSum[first.shared];
  const double spreadX = count * work.baseSquareSum[first.shared] - sumX * sumX;
  const double square = spreadX > 0.0 ? correlationSquareOver(ranges, first.shared, sumX, spreadX) : 0.0;
  return square >= 0.0 && addScoreTerms(rootMeanSquare, 2.0 * (1.0 - square), blocks.lost[first.ones]) > best;
}

// Takes the group's stretches, together where that passes them all over, else one by one; empties it.
void scanGroup(ConversionWorkspace& work, const WidthBlocks& blocks, StretchGroup& group, Best& best) {
  if (group.size > 1 && groupAbove(work, blocks, group, best.score)) {
    group.size = 0;
    return;
  }
  for (int j = 0; j < group.size; ++j) scanStretchOfSums(work, blocks, group.sums[j], group.from[j], group.to[j], best);
  group.size = 0;
}

void addToGroup(ConversionWorkspace& work, const WidthBlocks& blocks, StretchGroup& group, const GapSums& sums,
                std::int64_t from, std::int64_t to, Best& best) {
  if (group.size > 0 && (group.size == StretchGroup::Most || sums.ones != group.sums[0].ones)) {
    scanGroup(work, blocks, group, best);
  }
  group.from[group.size] = from;
  group.to[group.size] = to;
  group.sums[group.size] = sums;
  if (group.size == 0) {
    group.ranges = SumRanges::of(sums);
  } else {
    group.ranges.widen(sums);
  }
  ++group.size;
}

// The stretches of a range whose widths fit, from the walk, which follows the few times that
// change bins from one stretch to the next; the widths that can win are scored from its sums
// where those are exact. Blocks of widths whose floor is above the best score so far are passed
// over without the walk, which starts again after them.
void scanByWalk(ConversionWorkspace& work, ScanRange range, Best& best) {
  if (range.lo >= range.hi) return;
  WidthWalk& walk = work.walk;
  WidthBlocks& blocks = work.blocks;
  prepareWidthBlocks(blocks, work, binCount(work.series.times.data(), work.series.count, range.lo));
  StretchGroup group;
  BlockPace pace;
  pace.times = work.series.count;
  pace.offsets = offsetTotal(work);
  bool walking = false;
  std::int64_t started = 0;  // the width whose bins the blocks hold
  for (std::int64_t first = range.lo; first < range.hi;) {
    const bool test = pace.testNext(first);
    const std::int64_t last = pace.widths < range.hi - first ? first + pace.widths - 1 : range.hi - 1;
    if (test) {
      if (started != first) {
        started = first;
        startBlock(blocks, work, first);
        // Times lost at every width from here on, as many as put the score above the best.
        const int needed = lossesAbove(blocks, work.series.count, best.score);
        const std::int64_t lossesEnd = needed > 0 ? lossesHoldThrough(blocks, work, first, needed) : first - 1;
        if (lossesEnd >= first) {
          pace.passedOver();
          walking = false;
          first = lossesEnd < range.hi - 1 ? lossesEnd + 1 : range.hi;
          continue;
        }
      }
      const BlockShape shape = examineBlock(blocks, work, last);
      if (blockFloor(blocks, work, shape, first, last) > best.score) {
        pace.passedOver();
        walking = false;
        first = last + 1;
        continue;
      }
      if (pace.shorten()) continue;
      pace.walked();
    }
    if (!walking) {
      startWidthWalk(walk, work, first);
      walking = true;
    }
    for (;;) {
      const std::int64_t change = nextWalkWidth(walk);
      if (change > 0 && change <= first) {  // the walk's stretch ended with the last block
        stepWidthWalk(walk, work);
        continue;
      }
      const std::int64_t from = walk.width > first ? walk.width : first;
      const std::int64_t to = change <= 0 || change > last ? last : change - 1;
      // A stretch whose lost responses alone put it above the best needs no sums at all.
      if (walk.count < work.limits.maxBins && !(blocks.lossFloor[walk.sums.ones] > best.score)) {
        bringSumsUpToDate(walk, work);
        addToGroup(work, blocks, group, walk.sums, from, to, best);
      }
      if (to == last) break;
      stepWidthWalk(walk, work);
    }
    scanGroup(work, blocks, group, best);
    first = last + 1;
  }
}

// The walk pays where few times change bins per width: a time a past t_0 changes bins about
// a / lo - a / hi times over the range, against the n times that every width scored in full costs.
bool walkPays(const ConversionWorkspace& work, ScanRange range) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  double changes = 0.0;
  for (int k = 1; k < n; ++k) {
    const double offset = static_cast<double>(std::int64_t{times[k]} - times[0]);
    if (offset > 0.0) changes += offset / static_cast<double>(range.lo) - offset / static_cast<double>(range.hi);
  }
  return changes * WalkChangeCost < static_cast<double>(range.hi - range.lo) * n;
}

}  // namespace

std::int64_t scanWidthByWidth(ConversionWorkspace& work, ScanRange range, std::int64_t fallback) {
  double best = InitialBestScore;
  std::int64_t chosen = fallback;
  for (std::int64_t width = range.lo; width < range.hi; ++width) {
    if (binCount(work.series.times.data(), work.series.count, width) >= work.limits.maxBins) continue;
    const double score = binWidthCriterion(work, width);
    if (!(score > best)) {
      best = score;
      chosen = width;
    }
  }
  return chosen;
}

std::int64_t scanWidths(ConversionWorkspace& work, ScanRange range, std::int64_t fallback,
                        std::int64_t fullScanWidths) {
  if (range.hi - range.lo <= fullScanWidths) return scanWidthByWidth(work, range, fallback);
  Best best;
  // Good scores to start from, which let the scan pass over more: the raised width, the base
  // interval and a few widths across the range.
  scoreInto(work, fallback, best);
  const ScanRange fitting = fittingRange(work, range);
  if (work.estimatedBase >= fitting.lo && work.estimatedBase < fitting.hi) scoreInto(work, work.estimatedBase, best);
  constexpr std::int64_t Samples = 32;
  if (fitting.hi - fitting.lo > Samples) {
    for (std::int64_t k = 0; k < Samples; ++k) scoreInto(work, fitting.lo + k * (fitting.hi - fitting.lo) / Samples, best);
  }
  if (walkPays(work, fitting)) {
    scanByWalk(work, fitting, best);
  } else {
    scanByStretches(work, fitting, best);
  }
  return best.width == 0 ? fallback : best.width;
}

std::int64_t scanWidthsByWalk(ConversionWorkspace& work, ScanRange range, std::int64_t fallback) {
  Best best;
  scoreInto(work, fallback, best);
  scanByWalk(work, fittingRange(work, range), best);
  return best.width == 0 ? fallback : best.width;
}
