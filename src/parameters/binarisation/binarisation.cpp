/*
 * Counts the bins a record needs, then fills them in a single pass over bins and times together.
 */
#include "parameters/binarisation/binarisation.h"

#include "parameters/binarisation/bin_quotients.h"

std::int64_t binCount(const std::int32_t* times, int n, std::int64_t width) {
  return binsForSpan(std::int64_t{times[n - 1]} - std::int64_t{times[0]}, width);
}

int binariseSeries(const std::int32_t* times, int n, std::int64_t width, int count, BinValue* bins) {
  (void)n;  // bounded by the count: the last time is reached only in the last bin
  std::int64_t lower = times[0];
  std::int64_t upper = lower + width;
  int next = 1;
  int ones = 0;
  for (int bin = 0; bin < count; ++bin) {
    // Drops a time that shares a bin already passed. Times 0, 3, 4, 10 at width 4 give 1, 0, 1: 4
    // is dropped at the second bin, and 10 waits for the third.
    if (times[next] <= lower) ++next;
    const std::int64_t time = times[next];
    if (lower < time && time <= upper) {
      bins[bin] = 1;
      ++next;
      ++ones;
    } else {
      bins[bin] = 0;
    }
    lower = upper;
    upper = upper + width;
  }
  return ones;
}

double seriesRecuperation(int ones, int n) { return static_cast<double>(ones) / static_cast<double>(n - 1); }
