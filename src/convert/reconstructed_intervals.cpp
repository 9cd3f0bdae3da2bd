#include "convert/reconstructed_intervals.h"

int reconstructIntervals(const std::int32_t* times, int n, std::int64_t width, int count, double* reconstructed) {
  (void)n;  // bounded by the count, as in binariseSeries
  const std::int64_t first = times[0];
  std::int64_t bin = 0;
  std::int64_t lastOne = -1;
  int next = 1;
  int ones = 0;
  while (bin < count) {
    const std::int64_t lower = first + bin * width;
    if (times[next] <= lower) ++next;
    const std::int64_t time = times[next];
    if (time <= lower) {
      ++bin;  // still discarding older responses: an empty bin
      continue;
    }
    if (time > lower + width) {
      // Nothing left to discard, so every bin before the one holding this time stays empty.
      bin = (time - first - 1) / width;
      if (bin >= count) break;
    }
    reconstructed[ones++] = static_cast<double>(width * (bin - lastOne));
    lastOne = bin;
    ++next;
    ++bin;
  }
  reconstructed[ones] = static_cast<double>(width * (count - lastOne));
  return ones;
}
