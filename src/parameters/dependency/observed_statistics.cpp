#include "parameters/dependency/observed_statistics.h"

namespace {

// count / denominator in double, 0 where the denominator is not positive.
double ratio(std::int64_t count, std::int64_t denominator) {
  return denominator > 0 ? static_cast<double>(count) / static_cast<double>(denominator) : 0.0;
}

}  // namespace

ObservedStatistics computeObservedStatistics(const BinarySeries& series) {
  ObservedStatistics statistics;
  const int n = series.count;
  const std::int16_t* x = series.values.data();

  // Lag products P_k, for a 0/1 series the pairs k apart that are both 1.
  for (int k = 1; k <= LagCount; ++k) {
    std::int64_t product = 0;
    for (int t = 0; t + k < n; ++t) product += std::int64_t{x[t]} * x[t + k];
    statistics.observedAutocorrelation[k - 1] = ratio(product, n - k);
  }

  // Window products W_m, all ten lengths in one pass: the product of the window of length m
  // starting at s extends that of length m - 1. Unsigned, so that products of values other
  // than 0 and 1 wrap instead of overflowing.
  std::uint64_t window[LagCount] = {};
  for (int s = 0; s < n; ++s) {
    std::uint64_t product = 1;
    for (int m = 1; m <= LagCount && s + m <= n; ++m) {
      product *= static_cast<std::uint64_t>(static_cast<std::int64_t>(x[s + m - 1]));
      window[m - 1] += product;
    }
  }
  for (int m = 1; m <= LagCount; ++m) {
    statistics.observedRun[m - 1] = ratio(static_cast<std::int64_t>(window[m - 1]), n - m + 1);
  }

  statistics.runRows = LagCount;
  for (int m = MinRunRows + 1; m <= LagCount; ++m) {
    if (statistics.observedRun[m - 1] < RunCutoff) {
      statistics.runRows = m - 1;
      break;
    }
  }

  std::int64_t changes = 0;
  for (int t = 1; t < n; ++t) {
    std::int64_t earlier = x[t - 1];
    std::int64_t later = x[t];
    changes += earlier * (1 - later) + (1 - earlier) * later;
    ++statistics.transitionCount[earlier == 1 ? 1 : 0][later == 1 ? 1 : 0];
  }
  statistics.changeCount = changes;
  statistics.observedAIndex = ratio(changes, n - 1);

  const std::int32_t(&c)[2][2] = statistics.transitionCount;
  statistics.stayZero = ratio(c[0][0], std::int64_t{c[0][0]} + c[0][1]);
  statistics.stayOne = ratio(c[1][1], std::int64_t{c[1][1]} + c[1][0]);
  return statistics;
}
