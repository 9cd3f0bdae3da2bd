#include "permutation/lag_permutation.h"

#include "permutation/lag_correlation.h"
#include "random/bounded_draws.h"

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
void exchangeByDraws(float* x, const std::int16_t* draws, int first, int count) {
  for (int k = first; k < first + count; ++k) {
    const int j = draws[k - first];
    const float kept = x[k];
    x[k] = x[j];
    x[j] = kept;
  }
}

void shuffleCopy(const float* base, int n, GeneratorState& generator, float* shuffled) {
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
void correlateCopiesInBlocks(const float* base, int n, int highestLag, GeneratorState& generator,
                             ReplicationTable& table) {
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
    lagCorrelationsOfCopies(block, length, static_cast<std::int16_t>(highestLag), r);
    for (int c = 0; c < copies; ++c) {
      for (int lag = 1; lag <= highestLag; ++lag) {
        replicationValue(table, first + c, lag - 1) = r[c * MaxCorrelationLag + lag - 1];
      }
    }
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
  if (highestLag < 1) {
    // Nothing to correlate: only the draws of the copies count, for the records after this one.
    skipLagCorrelationDraws(generator, n, table.rows);
  } else if (n <= BlockLength) {
    correlateCopiesInBlocks(base, n, highestLag, generator, table);
  } else {
    for (int q = 0; q < table.rows; ++q) {
      shuffleCopy(base, n, generator, shuffled);
      // The row holds all ten columns; the lags in use are written straight into it.
      lagCorrelations(shuffled, length, highestLag, &replicationValue(table, q, 0));
    }
  }
  const PercentileRows rows = percentileRows(table.rows);
  for (int lag = 1; lag <= result.highestLag; ++lag) {
    result.lags[lag - 1] = summariseLag(table, lag - 1, observed[lag - 1], rows);
  }
  return result;
}

void skipLagCorrelationDraws(GeneratorState& generator, int n, int replications) {
  skipDrawsBelow(generator, static_cast<std::int16_t>(n), std::int64_t{replications} * n);
}
