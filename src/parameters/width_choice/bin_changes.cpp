#include "parameters/width_choice/bin_changes.h"

#include <algorithm>

#include "parameters/width_choice/whole_quotient.h"

// A time t > t0 lies in bin ceil((t - t0) / w), counted from 1, and every comparison that the
// binarisation makes (and the bin count, the bin of the last time) follows from these bins. The
// bin c = ceil(a / w) of a = t - t0 holds for the widths ceil(a / c) .. ceil(a / (c - 1)) - 1.

std::int64_t binChangeAbove(const std::int32_t* times, int n, std::int64_t width) {
  std::int64_t next = 0;
  for (int k = 1; k < n; ++k) {
    const std::int64_t a = std::int64_t{times[k]} - times[0];
    if (a <= 0) continue;
    const std::int64_t bin = wholeQuotient(a - 1, width) + 1;  // ceil(a / width)
    if (bin <= 1) continue;
    const std::int64_t change = wholeQuotient(a - 1, bin - 1) + 1;  // ceil(a / (bin - 1))
    if (next == 0 || change < next) next = change;
  }
  return next;
}

std::int64_t binChangeBelow(const std::int32_t* times, int n, std::int64_t width) {
  std::int64_t next = 0;
  for (int k = 1; k < n; ++k) {
    const std::int64_t a = std::int64_t{times[k]} - times[0];
    if (a <= 0) continue;
    const std::int64_t bin = wholeQuotient(a - 1, width) + 1;
    next = std::max(next, wholeQuotient(a - 1, bin));
  }
  return next;
}
