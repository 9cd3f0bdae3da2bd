// makeBaseIntervals: merges every interval shorter than MergeThreshold into the one before it.
// Each procedure picks the numeric type in which intervals are compared and summed.
#pragma once

#include <cstdint>

inline constexpr int MergeThreshold = 100;

// Fills base[0 .. m-1] from times[0 .. n-1] and returns m. Each interval is the exact difference
// of two consecutive times converted to Value; the comparison with the threshold (100 unless a run
// chooses another) and the running sum are in Value. With fewer than two times there is no interval: it returns 1 with base[0] = 0.
// Requires: base has room for n - 1 values (at least 1).
template <typename Value>
int makeBaseIntervals(const std::int32_t* times, int n, Value* base, int threshold = MergeThreshold) {
  if (n < 2) {
    base[0] = Value(0);
    return 1;
  }
  int m = 0;
  Value running = static_cast<Value>(std::int64_t{times[1]} - std::int64_t{times[0]});
  for (int i = 2; i < n; ++i) {
    Value interval = static_cast<Value>(std::int64_t{times[i]} - std::int64_t{times[i - 1]});
    if (interval >= Value(threshold)) {
      base[m++] = running;
      running = interval;
    } else {
      running = running + interval;
    }
  }
  base[m++] = running;
  return m;
}
