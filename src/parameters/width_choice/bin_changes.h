// The changes of bins: the widths next to a given one at which some time moves to another bin;
// between two of them every width binarises alike.
#pragma once

#include <cstdint>

// The widths next to `width` at which some time t > t0 moves to another bin (and so the bins,
// their count, the recuperation and the fill may change): the smallest one above it (0 when
// none), and the largest one below it (0 when none). Every width strictly between `width` and
// either of them binarises exactly as `width` does. Requires: n >= 1, width >= 1.
std::int64_t binChangeAbove(const std::int32_t* times, int n, std::int64_t width);
std::int64_t binChangeBelow(const std::int32_t* times, int n, std::int64_t width);
