// WidthWalk: the placement of one series' responses in bins and the exact sums of its score, kept
// from one width to the next while the width grows, so that a step costs only the times that move.
#pragma once

#include <cstdint>
#include <vector>

struct ConversionWorkspace;

__extension__ typedef __int128 WideSum;

// The sums of the score over the shared positions i < L, with R_i = width * D_i: exact integers.
struct GapSums {
  int ones = 0;                // responses placed
  int shared = 0;              // L = min(m, ones + 1)
  double recuperation = 0.0;   // ones / (n - 1)
  bool fewEqualGaps = false;   // L is 1 or 2 and the D_i are the same
  WideSum sumD = 0;
  WideSum sumCC = 0;           // sum of C_i * C_i
  WideSum sumCD = 0;           // sum of C_i * D_i
  WideSum sumDD = 0;           // sum of D_i * D_i
  WideSum sumAbsCD = 0;        // sum of |C_i| * D_i
};

// A time reaches the head of the placement in a state: the bin being examined and whether that
// bin has already discarded a response (2 * bin + used), or the end of the placement.
inline constexpr std::int64_t PlacementEnd = INT64_MAX;

struct WidthWalkEvent {
  std::int64_t width;  // the next width at which the time changes bins
  int time;
};

struct WidthWalk {
  int n = 0;
  std::int64_t width = 0;
  std::int64_t count = 0;                  // bins at this width
  std::vector<std::int64_t> offset;        // t_k - t_0
  std::vector<std::int64_t> bin;           // (t_k - t_0 - 1) div width; -1 at or before t_0
  std::vector<std::int64_t> arrival;       // the state in which time k reaches the head
  std::vector<std::uint8_t> placed;        // time k holds a bin of its own
  std::vector<int> rank;                   // the position in R of a placed time
  std::vector<int> placedTime;             // the time at each position
  std::vector<std::int64_t> gaps;          // D_0 .. D_ones
  std::vector<std::int64_t> freshGaps;     // room for the gaps while the sums change
  std::vector<std::int64_t> baseMagnitude; // |C_i|
  // C_i and |C_i| as high * 2^16 + low with 0 <= low < 2^16, for sums of 32-bit products.
  std::vector<std::int32_t> baseHigh, baseLow, magnitudeHigh, magnitudeLow;
  bool baseSigned = false;                 // some C_i < 0, so that |C_i| is not C_i
  // The width where each time next changes bins: within WheelWidths of the walk's width in a
  // wheel of one slot per width (a list of times per slot, a bit per slot in use), later ones in
  // the heap `events`, nearest width first.
  std::vector<int> slotFirst;              // the first time of each slot, -1 none
  std::vector<int> slotNext;               // the next time in the same slot
  std::vector<std::uint64_t> slotsInUse;
  std::vector<WidthWalkEvent> events;
  std::int64_t nextWidth = 0;              // the nearest of them, 0 none
  std::vector<int> moved;                  // times whose bin changed in the last step
  // The ranks, gaps and sums are brought up to date only when asked for: from time staleFrom on
  // they may be out of date (n: none are), and the gaps of the positions from staleKept on.
  int staleFrom = 0;
  int staleKept = 0;
  GapSums sums;                            // sums.ones always up to date
};

// Room for series of up to maxTimes times, once per run.
void sizeWidthWalk(WidthWalk& walk, int maxTimes);

// The forms of the record's m base intervals that the walk's sums take (|C_i|, the halves of
// C_i), once per record: estimateBaseInterval calls it.
void takeBaseIntervals(WidthWalk& walk, const std::int64_t* wholeBase, int m);

// Places the series of work at width from scratch; the sums are left to bringSumsUpToDate.
// Requires: work.series.count >= 2 and its last time after its first; estimateBaseInterval done;
// width >= 1.
void startWidthWalk(WidthWalk& walk, const ConversionWorkspace& work, std::int64_t width);

// The smallest width above the walk's at which some time changes bins; 0 when none ever does.
// Every width from the walk's up to it binarises as the walk's width does.
std::int64_t nextWalkWidth(const WidthWalk& walk);

// Moves the walk to nextWalkWidth(walk): the bins, the count, the placement and sums.ones.
// Requires: nextWalkWidth(walk) > 0.
void stepWidthWalk(WidthWalk& walk, const ConversionWorkspace& work);

// Brings the ranks, gaps and sums of the walk up to date with its placement.
void bringSumsUpToDate(WidthWalk& walk, const ConversionWorkspace& work);

// The score of width (binarising as the walk's width does) from the walk's sums, bit for bit the
// one binWidthCriterion gives, when every sum the score takes is exact in double at this width
// (below 2^53); false otherwise, with score untouched. Requires: bringSumsUpToDate since the
// last step.
bool scoreFromWalk(const WidthWalk& walk, const ConversionWorkspace& work, std::int64_t width, double& score);

// The same from sums kept from a walk's placement, at a width that binarises as the walk's width
// did when they were taken.
bool scoreFromSums(const GapSums& sums, const ConversionWorkspace& work, std::int64_t width, double& score);
