#include "parameters/width_choice/width_blocks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "parameters/binarisation/bin_quotients.h"
#include "parameters/binarisation/binarisation.h"
#include "parameters/width_choice/bin_changes.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/score_rounding.h"
#include "parameters/width_choice/width_score.h"
#include "base/processor_features.h"

namespace {

// The lowest correlation term, 2 (1 - r r), of a computed r no larger in size than ceiling: the
// same operations on a larger value give no larger a result.
double correlationFloor(double ceiling) {
  if (std::isinf(ceiling)) return NoFloor;
  const double r = ceiling > 1.0 ? ceiling : 1.0;
  return 2.0 * (1.0 - r * r);
}

// The score from a floor of its sum of squares over `shared` positions and floors of its other terms.
double scoreFloor(const ConversionWorkspace& work, WideSum squares, int shared, double correlation, double recuperation) {
  // The last lost term is at least 0.
  return addScoreTerms(rootMeanSquareFloor(squares, shared, work.spread), correlation, 1.0 - recuperation,
                       1.0 - recuperation * recuperation, LeftOut);
}

// The natural bin of time k.
inline std::int64_t binAt(const std::int32_t* times, int k, const WidthDivisor& divisor) {
  return naturalBin(std::int64_t{times[k]} - times[0], divisor);
}

typedef double BinQuad __attribute__((vector_size(32)));
typedef std::int32_t BinQuadTimes __attribute__((vector_size(16)));
typedef std::int64_t BinQuadWhole __attribute__((vector_size(32)));

// The natural bins four at a time in doubles, naturalBin's steps lane by lane: the offsets (below
// 2^33), the bins and their products with the width near the offsets are whole numbers below
// 2^53, exact; the quotient is rounded to a whole number by adding and taking away 1.5 * 2^52
// (which lies within one of it, as naturalBin's truncation does, and the same corrections follow),
// and turned into 64 bits from the bits of that sum, there being no conversion of four doubles to
// four 64-bit integers below AVX-512.
[[gnu::always_inline]] inline void binsAtByLanes(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins) {
  constexpr double Round = 6755399441055744.0;  // 1.5 * 2^52
  const WidthDivisor divisor = divisorOf(width);
  const double w = static_cast<double>(width);
  const double reciprocal = divisor.reciprocal;
  const double start = static_cast<double>(times[0]) + 1.0;
  BinQuadWhole roundBits;
  const BinQuad rounding = {Round, Round, Round, Round};
  __builtin_memcpy(&roundBits, &rounding, sizeof roundBits);
  int k = 1;
  for (; k + 4 <= n; k += 4) {
    BinQuadTimes raw;
    __builtin_memcpy(&raw, times + k, sizeof raw);
    const BinQuad offset = __builtin_convertvector(raw, BinQuad) - start;
    BinQuad bin = (offset * reciprocal + Round) - Round;
    bin = bin * w > offset ? bin - 1.0 : bin;
    bin = (bin + 1.0) * w <= offset ? bin + 1.0 : bin;
    bin = offset < 0.0 ? BinQuad{-1.0, -1.0, -1.0, -1.0} : bin;
    const BinQuad shifted = bin + Round;
    BinQuadWhole whole;
    __builtin_memcpy(&whole, &shifted, sizeof whole);
    whole -= roundBits;
    __builtin_memcpy(bins + k, &whole, sizeof whole);
  }
  for (; k < n; ++k) bins[k] = binAt(times, k, divisor);
}

void binsAtByLanesDefault(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins) {
  binsAtByLanes(times, n, width, bins);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void binsAtByLanesAvx2(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins) {
  binsAtByLanes(times, n, width, bins);
}
#endif

}  // namespace

void binsOfTimesInOrder(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins) {
  const WidthDivisor divisor = divisorOf(width);
  for (int k = 1; k < n; ++k) bins[k] = binAt(times, k, divisor);
}

void binsOfTimesAt(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins) {
#if defined(__x86_64__)
  if (haveAvx2()) {
    binsAtByLanesAvx2(times, n, width, bins);
    return;
  }
#endif
  binsAtByLanesDefault(times, n, width, bins);
}

namespace {

// A double at least |r| as the score computes it, from the bound of the spread of R (its exact
// part over C's computed spread plus the products' rounding per unit of the D's sum, with the
// spread lost to rounding below a half) and the bound where every D is the same.
double correlationCeiling(long double spreadRatio, long double products, long double gapSum, long double lostSpread,
                          long double equalBound) {
  constexpr long double Safe = SafeRounding;
  const long double spreadBound =
      (spreadRatio + products * gapSum) / (std::sqrt(1.0L - lostSpread) * (1.0L - 4.0L * Safe)) * (1.0L + 4.0L * Safe);
  const long double bound = (spreadBound > equalBound ? spreadBound : equalBound) * BoundSlack;
  return nextAwayFromZero(static_cast<double>(bound));
}

// The bins of every time at the block's largest width, last.
void endBlock(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t last) {
  blocks.binsAtLast[0] = -1;
  binsOfTimesAt(work.series.times.data(), work.series.count, last, blocks.binsAtLast.data());
}

}  // namespace

// A convex quadratic is least at one of the two whole widths beside its vertex, or at an end. The
// vertex cd / dd in double lies well within one of the true one (widths stay below 2^34), so the
// whole widths from one below its floor to two above hold both.
WideSum leastOfQuadratic(WideSum cc, WideSum cd, WideSum dd, std::int64_t first, std::int64_t last) {
  auto at = [&](std::int64_t w) { return cc - 2 * WideSum{w} * cd + WideSum{w} * w * dd; };
  if (dd <= 0) return at(first) < at(last) ? at(first) : at(last);  // a line (or a constant)
  const double vertex = static_cast<double>(extended(cd)) / static_cast<double>(extended(dd));
  const std::int64_t near = !(vertex > static_cast<double>(first)) ? first
                            : !(vertex < static_cast<double>(last)) ? last
                                                                    : static_cast<std::int64_t>(vertex);
  WideSum least = at(near);
  for (std::int64_t w = near - 1; w <= near + 2; ++w) {
    if (w < first || w > last || w == near) continue;
    const WideSum value = at(w);
    least = value < least ? value : least;
  }
  return least;
}

double offsetTotal(const ConversionWorkspace& work) {
  double total = 0.0;
  for (int k = 1; k < work.series.count; ++k) {
    const std::int64_t offset = std::int64_t{work.series.times[k]} - work.series.times[0];
    total += offset > 0 ? static_cast<double>(offset) : 0.0;
  }
  return total;
}

void startBlock(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first) {
  blocks.binsAtFirst[0] = -1;  // before the first time the placement stands at bin 0, as after a time in bin -1
  binsOfTimesAt(work.series.times.data(), work.series.count, first, blocks.binsAtFirst.data());
}

std::int64_t lossesHoldThrough(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first, int needed) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  const std::int64_t* bin = blocks.binsAtFirst.data();
  std::int64_t* lossEnds = blocks.lossEnds.data();
  int losses = 0;
  for (int k = 1; k < n; ++k) {
    // A time whose bin is not above the one before it is discarded: the placement always stands
    // beyond the bin of the time before. As the width grows its own bin only falls, so the loss
    // holds until the time before changes bins (never from bin 0 or -1).
    if (bin[k] > bin[k - 1]) continue;
    const std::int64_t before = bin[k - 1];
    const std::int64_t a = k >= 2 ? std::int64_t{times[k - 1]} - times[0] : 0;
    lossEnds[losses++] = before >= 1 ? changeWidth(a, before) - 1 : INT64_MAX;
  }
  if (losses < needed) return first - 1;
  std::nth_element(lossEnds, lossEnds + (needed - 1), lossEnds + losses, [](std::int64_t x, std::int64_t y) { return x > y; });
  return lossEnds[needed - 1];
}

BlockShape examineBlock(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t last) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  endBlock(blocks, work, last);
  const std::int64_t* atLast = blocks.binsAtLast.data();
  const std::int64_t* atFirst = blocks.binsAtFirst.data();
  BlockShape shape;
  int forced = 0;
  bool apart = true;
  for (int k = 1; k < n; ++k) {
    forced += atFirst[k] <= atLast[k - 1] ? 1 : 0;
    // Two times at least a width apart never share a bin; nearer ones are apart when the bins of
    // the block's two ends keep them so.
    const bool far = k >= 2 && std::int64_t{times[k]} - times[k - 1] >= last;
    apart = apart && (atFirst[k - 1] < atLast[k] || far);
  }
  shape.forcedLosses = forced;
  shape.noCollision = apart;
  return shape;
}

namespace {

// Whether b_x - b_y < c holds at every width of a block, at none, or varies with the width.
enum class Below { Always, Never, Varies };

// The bins b of the times across a block, compared by below(x, y, c): b_x - b_y < c, for times x
// and y (y = -1: a bin of -1 before the first time, as the placement starts).
struct BinDifferences {
  const std::int32_t* times;
  const std::int64_t* atLast;   // the bins at the block's largest width
  const std::int64_t* atFirst;  // at its smallest
  std::int64_t first;
  std::int64_t last;

  Below below(int x, int y, std::int64_t c) const {
    if (x == y) return 0 < c ? Below::Always : Below::Never;
    const std::int64_t lastOfY = y >= 0 ? atLast[y] : -1;
    const std::int64_t firstOfY = y >= 0 ? atFirst[y] : -1;
    std::int64_t least = atLast[x] - firstOfY;
    std::int64_t most = atFirst[x] - lastOfY;
    // Both after t_0: b = (a - 1) div w, and for whole A, B >= 0, A div w - B div w is
    // (A - B) div w or one more (one less below 0), with (A - B) div w monotone in w.
    const std::int64_t a = std::int64_t{times[x]} - times[0];
    const std::int64_t b = y >= 0 ? std::int64_t{times[y]} - times[0] : 0;
    if (y >= 0 && a >= 1 && b >= 1) {
      const std::int64_t distance = a - b;
      if (distance == 0) return 0 < c ? Below::Always : Below::Never;
      const std::int64_t fewest = distance > 0 ? distance / last : -(-distance / first + 1);
      const std::int64_t greatest = distance > 0 ? distance / first + 1 : -(-distance / last);
      least = fewest > least ? fewest : least;
      most = greatest < most ? greatest : most;
    }
    if (most < c) return Below::Always;
    if (least >= c) return Below::Never;
    return Below::Varies;
  }
};

}  // namespace

int placedThroughout(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first, std::int64_t last) {
  startBlock(blocks, work, first);
  endBlock(blocks, work, last);
  const int n = work.series.count;
  const BinDifferences bins{work.series.times.data(), blocks.binsAtLast.data(), blocks.binsAtFirst.data(), first, last};
  const int lastTime = n - 1;  // the bin count is b_lastTime + 1
  // The placement's state as the walk keeps it: the head stands at bin b_placed + steps, fresh
  // or having discarded a time already, or past the last bin.
  int placed = -1;
  std::int64_t steps = 1;
  bool used = false;
  int ones = 0;
  for (int k = 1; k < n; ++k) {
    if (used) {
      const Below older = bins.below(k, placed, steps);  // natural bin below the head
      if (older == Below::Varies) return -1;
      if (older == Below::Always) {
        ++steps;  // an empty bin; the next one discards this time
        const Below past = bins.below(lastTime, placed, steps);  // the head at the count or beyond
        if (past == Below::Varies) return -1;
        if (past == Below::Always) break;
        continue;
      }
    } else {
      const Below past = bins.below(lastTime, placed, steps);
      if (past == Below::Varies) return -1;
      if (past == Below::Always) break;
      const Below older = bins.below(k, placed, steps);
      if (older == Below::Varies) return -1;
      if (older == Below::Always) {
        used = true;
        continue;
      }
    }
    const Below inside = bins.below(k, lastTime, 1);  // natural bin below the count
    if (inside == Below::Varies) return -1;
    if (inside == Below::Never) break;
    ++ones;
    placed = k;
    steps = 1;
    used = false;
  }
  return ones;
}

int lossesAbove(const WidthBlocks& blocks, int times, double score) {
  for (int losses = 1; losses < times; ++losses) {
    if (blocks.lossFloor[times - 1 - losses] > score) return losses;
  }
  return 0;
}

void prepareWidthBlocks(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t maxCount) {
  const int m = work.baseCount;
  const int n = work.series.count;
  // A bound on |r| as the score computes it, whatever the placement, for each number L of shared
  // positions: the bound the stretches use, taken at the worst sums of D that L and the bin count
  // allow (the D add up to at most count + 1, their spread is a whole number), and, where every D
  // is the same, the most the rounding of the sums can make of a correlation that is exactly 0.
  constexpr long double Safe = SafeRounding;
  const long double gapTotal = static_cast<long double>(maxCount) + 1.0L;
  WideSum sumC = 0;
  WideSum sumCC = 0;
  long double sumAbs = 0.0L;
  long double largestAbs = 0.0L;
  blocks.correlationCeilings[0] = 0.0;
  blocks.fullSpreadRatio = 0.0L;
  blocks.fullProductsRounding = 0.0L;
  blocks.fullEqualGapsBound = 0.0L;
  for (int L = 1; L <= m; ++L) {
    const std::int64_t c = work.wholeBase[L - 1];
    sumC += c;
    sumCC += WideSum{c} * c;
    const long double magnitude = static_cast<long double>(c < 0 ? -c : c);
    sumAbs += magnitude;
    largestAbs = magnitude > largestAbs ? magnitude : largestAbs;
    const double count = static_cast<double>(L);
    const double spreadX = count * work.baseSquareSum[L] - work.baseSum[L] * work.baseSum[L];
    if (!(spreadX > 0.0)) {
      blocks.correlationCeilings[L] = 0.0;  // the correlation is 0
      continue;
    }
    const long double N = L;
    const long double rootX = std::sqrt(static_cast<long double>(spreadX));
    const long double spreadRatio = std::sqrt(extended(WideSum{L} * sumCC - sumC * sumC)) / rootX;  // exact spread, at least 0
    const long double products = Safe * (N * (N + 7.0L) * largestAbs + 4.0L * std::fabs(extended(sumC))) / rootX;
    const long double equalBound = equalGapsCorrelation(L, sumAbs, spreadX);
    if (L == m) {
      blocks.fullSpreadRatio = spreadRatio;
      blocks.fullProductsRounding = products;
      blocks.fullEqualGapsBound = equalBound;
    }
    const long double lostSpread = Safe * (N * (N + 3.0L) + 4.0L) * gapTotal * gapTotal;
    if (!(lostSpread < 0.5L)) {
      blocks.correlationCeilings[L] = std::numeric_limits<double>::infinity();
      continue;
    }
    blocks.correlationCeilings[L] = correlationCeiling(spreadRatio, products, gapTotal, lostSpread, equalBound);
  }
  // The lowest score with o responses placed or fewer: the root mean square and the last lost
  // term are at least 0, and each sum is rounded as the score rounds it.
  double lowest = std::numeric_limits<double>::infinity();
  for (int ones = 0; ones < n; ++ones) {
    const int shared = m < ones + 1 ? m : ones + 1;
    const double p = seriesRecuperation(ones, n);
    blocks.lost[ones] = lostTermsOf(p);
    const double floor = addScoreTerms(LeftOut, correlationFloor(blocks.correlationCeilings[shared]), blocks.lost[ones].once,
                                       blocks.lost[ones].squared, LeftOut);
    lowest = floor < lowest ? floor : lowest;
    blocks.lossFloor[ones] = lowest;
  }
  blocks.fullCorrelationFloor = correlationFloor(blocks.correlationCeilings[m]);
  blocks.fullSquares = sumCC;
  // The sums of C D and D D over a block's fixed positions fit 64 bits where there are at most
  // 4096 of them and the bins lie below 2^17: each |C| lies below 2^33 and each D below 2^17.
  blocks.blockSumsFit64 = m <= 4096 && maxCount < (std::int64_t{1} << 17);
}

namespace {

// The sums of a block's positions that its floor takes, with D_i between gapLow and gapHigh.
struct BlockSums {
  WideSum loose = 0;       // the least squares of the positions whose D varies
  WideSum varyingCC = 0;   // their sum of C C
  WideSum fixedCD = 0;     // over the others: the sums of C D and D D
  WideSum fixedDD = 0;
  std::int64_t gapSum = 0;        // at least the sum of the D
  std::int64_t gapSquareSum = 0;  // at least the sum of their squares
};


template <typename Sum>
BlockSums blockSums(const std::int64_t* atLast, const std::int64_t* atFirst, const std::int64_t* base, int m,
                    std::int64_t first, std::int64_t last) {
  BlockSums sums;
  Sum fixedCD = 0;
  Sum fixedDD = 0;
  for (int i = 0; i < m; ++i) {
    const std::int64_t fewest = atLast[i + 1] - atFirst[i];
    const std::int64_t gapLow = fewest > 1 ? fewest : 1;
    const std::int64_t gapHigh = atFirst[i + 1] - atLast[i];
    sums.gapSum += gapHigh;
    sums.gapSquareSum += gapHigh * gapHigh;
    if (gapLow == gapHigh) {
      fixedCD += Sum{base[i]} * gapHigh;
      fixedDD += Sum{gapHigh} * gapHigh;
      continue;
    }
    sums.varyingCC += WideSum{base[i]} * base[i];
    const std::int64_t below = base[i] - last * gapHigh;
    const std::int64_t above = base[i] - first * gapLow;
    const std::int64_t nearest = below > 0 ? below : above < 0 ? -above : 0;
    sums.loose += WideSum{nearest} * nearest;
  }
  sums.fixedCD = fixedCD;
  sums.fixedDD = fixedDD;
  return sums;
}

}  // namespace

double blockFloor(const WidthBlocks& blocks, const ConversionWorkspace& work, const BlockShape& shape,
                  std::int64_t first, std::int64_t last) {
  const int n = work.series.count;
  if (shape.forcedLosses > 0) return blocks.lossFloor[n - 1 - shape.forcedLosses];
  if (!shape.noCollision) return NoFloor;
  // Every response placed, each in its own bin: position i holds D_i = b_(i+1) - b_i (b_0 = -1)
  // between the bins at the two ends. Where D_i is the same at both ends, it is the same at every
  // width between, and those positions add up to a quadratic in the width, least at one of the two
  // whole widths next to its vertex; elsewhere C_i - w D_i lies between its values at the corners.
  const int m = work.baseCount;
  const std::int64_t* atLast = blocks.binsAtLast.data();
  const std::int64_t* atFirst = blocks.binsAtFirst.data();
  const std::int64_t* base = work.wholeBase.data();
  const BlockSums sums = blocks.blockSumsFit64 ? blockSums<std::int64_t>(atLast, atFirst, base, m, first, last)
                                           : blockSums<WideSum>(atLast, atFirst, base, m, first, last);
  const WideSum loose = sums.loose;
  const WideSum fixedCC = blocks.fullSquares - sums.varyingCC;
  const WideSum fixedCD = sums.fixedCD;
  const WideSum fixedDD = sums.fixedDD;
  const std::int64_t gapSum = sums.gapSum;
  const std::int64_t gapSquareSum = sums.gapSquareSum;
  const WideSum least = loose + (fixedDD > 0 ? leastOfQuadratic(fixedCC, fixedCD, fixedDD, first, last) : WideSum{0});
  // The bound on |r| of the scan with this block's sums of D in place of the worst ones.
  double correlation = blocks.fullCorrelationFloor;
  if (blocks.fullSpreadRatio > 0.0L || blocks.fullEqualGapsBound > 0.0L) {
    constexpr long double Safe = SafeRounding;
    const long double N = m;
    const long double lostSpread =
        Safe * (N * (N + 3.0L) * static_cast<long double>(gapSquareSum) +
                4.0L * static_cast<long double>(gapSum) * static_cast<long double>(gapSum));
    if (lostSpread < 0.5L) {
      correlation = correlationFloor(correlationCeiling(blocks.fullSpreadRatio, blocks.fullProductsRounding,
                                                        static_cast<long double>(gapSum), lostSpread, blocks.fullEqualGapsBound));
    }
  }
  return scoreFloor(work, least, m, correlation, 1.0);  // every response placed: the lost terms are 0
}

double stretchFloor(const WidthBlocks& blocks, const GapSums& sums, double rootMeanSquare) {
  const LostTerms& lost = blocks.lost[sums.ones];
  // The last lost term is at least 0.
  return addScoreTerms(rootMeanSquare, correlationFloor(blocks.correlationCeilings[sums.shared]), lost.once, lost.squared,
                       LeftOut);
}
