// The changes of bins: the widths next to a given one at which some time moves to another bin;
// between two of them every width binarises alike.
#pragma once

#include <cstdint>

#include "parameters/width_choice/whole_quotient.h"

// The smallest width at which a time `offset` units after the first lies below natural bin `bin`,
// where it moves from that bin to the one below: (offset - 1) div bin + 1, the offset over the bin
// rounded up. None (0) for bin 0, which a time after the first never leaves.
// Requires: offset >= 1 and offset - 1 below 2^53, bin >= 0.
inline std::int64_t changeWidth(std::int64_t offset, std::int64_t bin) {
  return bin >= 1 ? wholeQuotient(offset - 1, bin) + 1 : 0;
}

// The widths next to `width` at which some time t > t0 moves to another bin (and so the bins,
// their count, the recuperation and the fill may change): the smallest one above it (0 when
// none), and the largest one below it (0 when none). Every width strictly between `width` and
// either of them binarises exactly as `width` does. Requires: n >= 1, width >= 1.
std::int64_t binChangeAbove(const std::int32_t* times, int n, std::int64_t width);
std::int64_t binChangeBelow(const std::int32_t* times, int n, std::int64_t width);
