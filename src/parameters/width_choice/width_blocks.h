// WidthBlocks: floors under the bin-width score over a block of consecutive widths, from the bins
// of the times at the block's two ends alone, so that a scan can pass over blocks that cannot win.
#pragma once

#include <cstdint>
#include <vector>

#include "parameters/width_choice/exact_sums.h"
#include "parameters/width_choice/width_blocks_state.h"

struct ConversionWorkspace;

// What the bins at a block's two ends tell of every width between them.
struct BlockShape {
  int forcedLosses = 0;      // times that share a bin with the time before them at every width
  bool noCollision = false;  // at every width each time lies in a bin above the one before it
};

// How long the blocks of widths are that a walk tries to pass over, and how often it
// tries: a block passed over doubles the next, one that cannot be is halved and tried again down
// to the shortest worth a test, which is walked; after each shortest block walked in a row the
// tests pause for longer, so that they cost little where none passes. The shortest block worth a
// test holds about twice as many changes of bins as there are times (a test passes over the
// times a few times; walking a change costs less than a pass).
struct BlockPace {
  static constexpr std::int64_t Shortest = 16;
  static constexpr std::int64_t Longest = std::int64_t{1} << 20;
  static constexpr int LongestPause = 64;
  double offsets = 0.0;  // the sum of t_k - t_0: about offsets / w^2 times change bins per width
  int times = 0;
  std::int64_t widths = 64;
  std::int64_t shortest = Shortest;  // at the block's width
  int pause = 0;     // blocks walked untested after the last shortest block walked
  int untested = 0;  // of them still to walk

  bool testNext(std::int64_t width) {
    if (untested > 0) {
      --untested;
      return false;
    }
    const double w = static_cast<double>(width);
    const double worth = static_cast<double>(times) * w * w / (0.5 * offsets + 1.0);
    shortest = worth < static_cast<double>(Shortest) ? Shortest : worth > static_cast<double>(Longest) ? Longest : static_cast<std::int64_t>(worth);
    widths = widths < shortest ? shortest : widths;
    return true;
  }
  void passedOver() {
    widths = widths * 2 < Longest ? widths * 2 : Longest;
    pause = 0;
  }
  bool shorten() {
    if (widths <= shortest) return false;
    widths = widths / 2 < shortest ? shortest : widths / 2;
    return true;
  }
  void walked() {
    pause = pause < LongestPause ? pause + 1 : LongestPause;
    untested = pause;
  }
};

// (t_k - t_0 - 1) div width for k = 1 .. n - 1 (-1 at or before t_0), into bins[k], several
// times at once. Requires: n >= 1; 1 <= width < 2^34.
void binsOfTimesAt(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins);

// The same bins one time after another, the reference of binsOfTimesAt.
void binsOfTimesInOrder(const std::int32_t* times, int n, std::int64_t width, std::int64_t* bins);

// The sum of t_k - t_0 over the times after the first one: about that over w^2 times change bins
// from one width to the next.
double offsetTotal(const ConversionWorkspace& work);

// The bins of every time at width first, where a block starts. Requires: work.series.count >= 2;
// first >= 1.
void startBlock(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first);

// The last width through which at least `needed` times share (or fall below) the bin of the time
// before them at every width from the block's start on, so that each is discarded; first - 1 when
// fewer do at first. Requires: startBlock(first); needed >= 1.
std::int64_t lossesHoldThrough(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first, int needed);

// The bins of every time at width last, and what the bins at the block's two ends tell of every width
// between. Requires: startBlock(first); first <= last.
BlockShape examineBlock(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t last);

// The responses placed at every width of first .. last when the placement of every width there
// makes the same choices (and so places the same times); -1 when some choice may differ. Each
// choice compares the bins of two times, which the bins at the block's two ends and the distance
// between the times bound; the bins of both ends are left in blocks. Requires:
// work.series.count >= 2; 1 <= first <= last.
int placedThroughout(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t first, std::int64_t last);

// The fewest times discarded at every width of a block that put its floor above `score`
// (lossFloor[times - 1 - losses] > score); 0 when no number of them does.
int lossesAbove(const WidthBlocks& blocks, int times, double score);

// Sets the floors for the widths of a scan, whose bin counts are at most maxCount.
// Requires: estimateBaseInterval, prepareBaseSums and the spread done for the record.
void prepareWidthBlocks(WidthBlocks& blocks, const ConversionWorkspace& work, std::int64_t maxCount);


// The least of cc - 2 w cd + w w dd over the whole widths w of first .. last, exactly.
// Requires: first <= last, both below 2^34.
WideSum leastOfQuadratic(WideSum cc, WideSum cd, WideSum dd, std::int64_t first, std::int64_t last);

// A double no larger than the score of any width that binarises with the exact sums `sums` (up
// to date) and whose first term is at least rootMeanSquare, bit for bit as binWidthCriterion
// computes it. Requires: prepareWidthBlocks for a range holding the width.
double stretchFloor(const WidthBlocks& blocks, const GapSums& sums, double rootMeanSquare);

// A double no larger than the score of any width first .. last, bit for bit as binWidthCriterion
// computes it; -infinity when the block's bins bound nothing. Requires: prepareWidthBlocks for a
// range holding the block, and startBlock(first) and examineBlock(last) just before, which gave shape.
double blockFloor(const WidthBlocks& blocks, const ConversionWorkspace& work, const BlockShape& shape,
                  std::int64_t first, std::int64_t last);
