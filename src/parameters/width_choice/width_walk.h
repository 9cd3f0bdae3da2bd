// WidthWalk: the placement of one series' responses in bins and the exact sums of its score, kept
// from one width to the next while the width grows, so that a step costs only the times that move.
#pragma once

#include <cstdint>

#include "parameters/width_choice/width_walk_state.h"

struct ConversionWorkspace;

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
