#include "parameters/width_choice/bin_changes.h"

#include <algorithm>

#include "parameters/binarisation/bin_quotients.h"

// Every comparison that the binarisation makes (and the bin count) follows from the natural bins
// of the times. A time a = t - t0 >= 1 units after the first lies in natural bin b for the widths
// changeWidth(a, b + 1) .. changeWidth(a, b) - 1.

std::int64_t binChangeAbove(const std::int32_t* times, int n, std::int64_t width) {
  const WidthDivisor divisor = divisorOf(width);
  std::int64_t next = 0;
  for (int k = 1; k < n; ++k) {
    const std::int64_t a = std::int64_t{times[k]} - times[0];
    if (a <= 0) continue;
    const std::int64_t bin = naturalBin(a, divisor);
    if (bin < 1) continue;
    const std::int64_t change = changeWidth(a, bin);
    if (next == 0 || change < next) next = change;
  }
  return next;
}

std::int64_t binChangeBelow(const std::int32_t* times, int n, std::int64_t width) {
  const WidthDivisor divisor = divisorOf(width);
  std::int64_t next = 0;
  for (int k = 1; k < n; ++k) {
    const std::int64_t a = std::int64_t{times[k]} - times[0];
    if (a <= 0) continue;
    next = std::max(next, changeWidth(a, naturalBin(a, divisor) + 1) - 1);
  }
  return next;
}
