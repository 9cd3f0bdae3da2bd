#include "lag_correlations/lag_permutation.h"

#include "lag_correlations/lag_correlation.h"
#include "random/bounded_draws.h"

#include <cmath>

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

// The longest series whose copies are shuffled and correlated CopyLanes at a time; longer ones
// (beyond the procedure's own limit) go copy by copy.
constexpr int BlockLength = 950;
constexpr int DrawChunk = 1024;

// Exchanges position k, for k = first .. first + count - 1, with position draws[k - first].
template <typename Value>
void exchangeByDraws(Value* x, const std::int16_t* draws, int first, int count) {
  for (int k = first; k < first + count; ++k) {
    const int j = draws[k - first];
    const Value kept = x[k];
    x[k] = x[j];
    x[j] = kept;
  }
}

template <typename Value>
void shuffleCopy(const Value* base, int n, GeneratorState& generator, Value* shuffled) {
  for (int k = 0; k < n; ++k) shuffled[k] = base[k];
  const std::int16_t bound = static_cast<std::int16_t>(n);
  std::int16_t draws[DrawChunk];
  for (int first = 0; first < n; first += DrawChunk) {
    const int count = n - first < DrawChunk ? n - first : DrawChunk;
    drawManyBelow(generator, bound, count, draws);
    exchangeByDraws(shuffled, draws, first, count);
  }
}

// The rows of the table, CopyLanes copies at a time side by side: the copies of a block draw in
// turn, then exchange position k of every copy before position k + 1 of any, so that the copies'
// exchanges overlap.
// Lags above those the side-by-side sums hold are taken copy by copy, from each copy gathered
// out of the block into `shuffled`.
void correlateCopiesInBlocks(const float* base, int n, int highestLag, GeneratorState& generator,
                             ReplicationTable& table, float* shuffled) {
  const int together = highestLag < MaxCorrelationLag ? highestLag : MaxCorrelationLag;
  alignas(32) float block[BlockLength * CopyLanes];
  std::int16_t draws[CopyLanes][BlockLength];
  float r[CopyLanes * MaxCorrelationLag];
  const std::int16_t length = static_cast<std::int16_t>(n);
  for (int first = 0; first < table.rows; first += CopyLanes) {
    const int copies = table.rows - first < CopyLanes ? table.rows - first : CopyLanes;
    for (int c = 0; c < copies; ++c) drawManyBelow(generator, length, n, draws[c]);
    // Lanes beyond the last copy of a short block stay unshuffled; their sums are not used.
    for (int c = copies; c < CopyLanes; ++c) {
      for (int k = 0; k < n; ++k) draws[c][k] = static_cast<std::int16_t>(k);
    }
    for (int k = 0; k < n; ++k) {
      for (int c = 0; c < CopyLanes; ++c) block[k * CopyLanes + c] = base[k];
    }
    for (int k = 0; k < n; ++k) {
      float* here = block + k * CopyLanes;
      for (int c = 0; c < CopyLanes; ++c) {
        float* there = block + draws[c][k] * CopyLanes + c;
        const float kept = here[c];
        here[c] = *there;
        *there = kept;
      }
    }
    lagCorrelationsOfCopies(block, length, static_cast<std::int16_t>(together), r);
    for (int c = 0; c < copies; ++c) {
      for (int lag = 1; lag <= together; ++lag) {
        replicationValue(table, first + c, lag - 1) = r[c * MaxCorrelationLag + lag - 1];
      }
      if (highestLag <= together) continue;
      for (int k = 0; k < n; ++k) shuffled[k] = block[k * CopyLanes + c];
      for (int lag = together + 1; lag <= highestLag; ++lag) {
        replicationValue(table, first + c, lag - 1) = correlationAtLag(shuffled, length, static_cast<std::int16_t>(lag));
      }
    }
  }
}

// Sorts the lag's column and reads the three points, the probability and the deviation from it,
// each in the table's own precision.
template <typename Value>
void summariseLag(ReplicationTableOf<Value>& table, int column, Value observed, const PercentileRows& rows,
                  LagTest& test) {
  const int replications = table.rows;
  sortReplicationColumn(table, column, 0, replications - 1);
  int pos = 0;
  for (int q = 0; q < replications; ++q) {
    if (!(replicationValue(table, q, column) > observed)) pos = q;
  }
  const Value mid = replicationValue(table, rows.mid, column);
  const Value fromMid = observed - mid;
  const Value deviation = fromMid * fromMid;
  test.observed = observed;
  test.low = replicationValue(table, rows.low, column);
  test.mid = mid;
  test.high = replicationValue(table, rows.high, column);
  test.probability = static_cast<Value>(pos) / static_cast<Value>(replications);
  test.deviation = deviation;
}

// Whether x[0 .. n-lag-1] or x[lag .. n-1] holds one value only.
template <typename Value>
bool constantPart(const Value* x, int n, int lag) {
  bool leading = true;
  bool trailing = true;
  for (int i = 1; i < n - lag; ++i) {
    leading = leading && x[i] == x[0];
    trailing = trailing && x[lag + i] == x[lag];
  }
  return leading || trailing;
}

// Room for the lags a record tests, reused from record to record.
void sizeLags(RecordTest& result, int n, int maxLag) {
  result.highestLag = maxLag < n - 2 ? maxLag : n - 2;
  result.lags.resize(static_cast<std::size_t>(result.highestLag > 0 ? result.highestLag : 0));
  for (LagTest& lag : result.lags) lag = LagTest{};
}

// The copies one by one, for records too long for the blocks and for every test in double.
template <typename Value>
void correlateCopiesOneByOne(const Value* base, int n, int highestLag, GeneratorState& generator,
                             ReplicationTableOf<Value>& table, Value* shuffled) {
  for (int q = 0; q < table.rows; ++q) {
    shuffleCopy(base, n, generator, shuffled);
    // The row holds all the table's columns; the lags in use are written straight into it.
    allLagCorrelations(shuffled, n, highestLag, &replicationValue(table, q, 0));
  }
}

// The observed correlations, computed in the table's first row before any copy fills it, and
// kept in the result (a float is held exactly as a double).
template <typename Value>
void observeLags(const Value* base, int n, ReplicationTableOf<Value>& table, RecordTest& result) {
  Value* row = &replicationValue(table, 0, 0);
  allLagCorrelations(base, n, result.highestLag, row);
  for (int lag = 1; lag <= result.highestLag; ++lag) result.lags[static_cast<std::size_t>(lag - 1)].observed = row[lag - 1];
}

template <typename Value>
void summariseLags(const Value* base, int n, ReplicationTableOf<Value>& table, RecordTest& result) {
  const PercentileRows rows = percentileRows(table.rows);
  for (int lag = 1; lag <= result.highestLag; ++lag) {
    LagTest& line = result.lags[static_cast<std::size_t>(lag - 1)];
    summariseLag(table, lag - 1, static_cast<Value>(line.observed), rows, line);
    line.defined = !constantPart(base, n, lag);
  }
}

}  // namespace

void testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator, ReplicationTable& table,
                         float* shuffled, RecordTest& result) {
  sizeLags(result, n, maxLag);
  const int highestLag = result.highestLag;
  if (highestLag < 1) {
    // Nothing to correlate: only the draws of the copies count, for the records after this one.
    skipLagCorrelationDraws(generator, n, table.rows);
    return;
  }
  observeLags(base, n, table, result);
  if (n <= BlockLength) {
    correlateCopiesInBlocks(base, n, highestLag, generator, table, shuffled);
  } else {
    correlateCopiesOneByOne(base, n, highestLag, generator, table, shuffled);
  }
  summariseLags(base, n, table, result);
}

void testLagCorrelations(const double* base, int n, int maxLag, GeneratorState& generator,
                         ReplicationTableDouble& table, double* shuffled, RecordTest& result) {
  sizeLags(result, n, maxLag);
  if (result.highestLag < 1) {
    skipLagCorrelationDraws(generator, n, table.rows);
    return;
  }
  observeLags(base, n, table, result);
  correlateCopiesOneByOne(base, n, result.highestLag, generator, table, shuffled);
  summariseLags(base, n, table, result);
  for (LagTest& line : result.lags) line.exact = line.observed;
}

RecordTest testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTable& table, float* shuffled) {
  RecordTest result;
  testLagCorrelations(base, n, maxLag, generator, table, shuffled, result);
  return result;
}

RecordTest testLagCorrelations(const double* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTableDouble& table, double* shuffled) {
  RecordTest result;
  testLagCorrelations(base, n, maxLag, generator, table, shuffled, result);
  return result;
}

void exactLagCorrelations(const double* exactBase, int n, RecordTest& test) {
  for (int lag = 1; lag <= test.highestLag; ++lag) {
    test.lags[static_cast<std::size_t>(lag - 1)].exact = correlationAtLag(exactBase, n, lag);
  }
}

PrecisionGap largestPrecisionGap(const RecordTest& test, double tolerance) {
  PrecisionGap gap;
  double widest = tolerance;
  int beyond = 0;
  for (int lag = 1; lag <= test.highestLag; ++lag) {
    const LagTest& line = test.lags[static_cast<std::size_t>(lag - 1)];
    const double difference = std::fabs(line.observed - line.exact);
    if (!(difference > tolerance)) continue;
    ++beyond;
    if (difference > widest || gap.lag == 0) {
      widest = difference;
      gap.lag = lag;
      gap.observed = line.observed;
      gap.exact = line.exact;
    }
  }
  gap.more = beyond > 0 ? beyond - 1 : 0;
  return gap;
}

void skipLagCorrelationDraws(GeneratorState& generator, int n, int replications) {
  skipDrawsBelow(generator, static_cast<std::int16_t>(n), std::int64_t{replications} * n);
}
