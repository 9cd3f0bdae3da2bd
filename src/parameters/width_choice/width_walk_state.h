// WidthWalk, the walk's record: the placement of one series' responses in bins, the widths at
// which its times next change bins, and the exact sums of its score; sized once per run.
#pragma once

#include <cstdint>
#include <vector>

#include "parameters/width_choice/exact_sums.h"

// The wheel of the walk's next changes: one slot per width, WheelWidths of them, so that the times
// of a slot all change at the one width of the window (the walk's width, plus less than
// WheelWidths) that falls there.
inline constexpr std::int64_t WheelWidths = 4096;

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
  std::vector<std::int64_t> arrival;       // the state in which time k reaches the head (placement.h)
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
