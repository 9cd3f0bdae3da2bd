#include "permutation/lag_permutation.h"

#include "permutation/lag_correlation.h"

PercentileRows percentileRows(int replications) {
  PercentileRows rows;
  rows.low = replications / 40;
  if (rows.low < 1) rows.low = 1;
  rows.mid = replications / 2;
  if (rows.mid < 1) rows.mid = 1;
  rows.high = 39 * replications / 40;
  return rows;
}

namespace {

void shuffleCopy(const float* base, int n, GeneratorState& generator, float* shuffled) {
  for (int k = 0; k < n; ++k) shuffled[k] = base[k];
  const std::int16_t bound = static_cast<std::int16_t>(n);
  for (int k = 0; k < n; ++k) {
    const int j = randomBelow(generator, bound);
    const float kept = shuffled[k];
    shuffled[k] = shuffled[j];
    shuffled[j] = kept;
  }
}

// Sorts the lag's column and reads the three points, the probability and the deviation from it.
LagTest summariseLag(ReplicationTable& table, int column, float observed, const PercentileRows& rows) {
  const int replications = table.rows;
  sortReplicationColumn(table, column, 0, replications - 1);
  int pos = 0;
  for (int q = 0; q < replications; ++q) {
    if (!(replicationValue(table, q, column) > observed)) pos = q;
  }
  LagTest test;
  test.observed = observed;
  test.low = replicationValue(table, rows.low, column);
  test.mid = replicationValue(table, rows.mid, column);
  test.high = replicationValue(table, rows.high, column);
  test.probability = static_cast<float>(pos) / static_cast<float>(replications);
  const float fromMid = observed - test.mid;
  test.deviation = fromMid * fromMid;
  return test;
}

}  // namespace

RecordTest testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTable& table, float* shuffled) {
  RecordTest result;
  result.highestLag = maxLag < n - 2 ? maxLag : n - 2;
  const std::int16_t length = static_cast<std::int16_t>(n);
  const std::int16_t highestLag = static_cast<std::int16_t>(result.highestLag);
  float observed[MaxLag] = {};
  if (highestLag >= 1) lagCorrelations(base, length, highestLag, observed);
  for (int q = 0; q < table.rows; ++q) {
    shuffleCopy(base, n, generator, shuffled);
    // The row holds all ten columns; the lags in use are written straight into it.
    if (highestLag >= 1) lagCorrelations(shuffled, length, highestLag, &replicationValue(table, q, 0));
  }
  const PercentileRows rows = percentileRows(table.rows);
  for (int lag = 1; lag <= result.highestLag; ++lag) {
    result.lags[lag - 1] = summariseLag(table, lag - 1, observed[lag - 1], rows);
  }
  return result;
}
