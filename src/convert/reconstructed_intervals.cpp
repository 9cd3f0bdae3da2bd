#include "convert/reconstructed_intervals.h"

int reconstructIntervals(const std::int32_t* times, int n, std::int64_t width, int count, double* reconstructed) {
  (void)n;  // bounded by the count, as in binariseSeries
  const std::int64_t first = times[0];
  // The bin of a time beyond the next edge, (time - first - 1) div width, from the reciprocal:
  // the product lies within one of the quotient, and one comparison each way corrects it.
  const double reciprocal = 1.0 / static_cast<double>(width);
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
      const std::int64_t offset = time - first - 1;
      bin = static_cast<std::int64_t>(static_cast<double>(offset) * reciprocal);
      if (bin * width > offset) --bin;
      if ((bin + 1) * width <= offset) ++bin;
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
