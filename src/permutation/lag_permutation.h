// testLagCorrelations: one record's permutation test, the observed lag correlations of its base
// intervals against those of shuffled copies, summarised per lag as a plain result record.
#pragma once

#include <cstdint>

#include "permutation/lag_correlation.h"
#include "permutation/replication_table.h"
#include "random/generator.h"

inline constexpr int MaxLag = ReplicationColumns;
static_assert(MaxLag <= MaxCorrelationLag);

// The three rows of a sorted column reported as its confidence points.
struct PercentileRows {
  int low = 0;   // R / 40, at least 1
  int mid = 0;   // R / 2, at least 1
  int high = 0;  // 39 * R / 40
};

// Requires: 2 <= replications <= MaxReplications, so that every row lies in the table.
PercentileRows percentileRows(int replications);

// One lag of one record.
struct LagTest {
  float observed = 0.0f;     // r of the base intervals
  float low = 0.0f;          // the sorted shuffled values in the three rows
  float mid = 0.0f;
  float high = 0.0f;
  float probability = 0.0f;  // pos / R, pos the highest row whose value is not above r (0 if none)
  float deviation = 0.0f;    // (r - mid) * (r - mid)
};

struct RecordTest {
  int highestLag = 0;  // the smaller of the maximum lag and n - 2; at most 0: no lags tested
  LagTest lags[MaxLag];  // lags[k] for lag k + 1, k < highestLag
};

// Tests base[0 .. n-1] at lags 1 to the smaller of maxLag and n - 2 against table.rows shuffled
// copies. Every copy starts from the base intervals in input order and exchanges each position k
// in turn with one drawn by randomBelow(n) from the whole copy: table.rows * n draws, made even
// when no lag is tested. shuffled is working room for n values; the table's columns in use are
// overwritten and sorted. Requires: 1 <= n <= 32767, maxLag <= MaxLag, 2 <= table.rows.
RecordTest testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTable& table, float* shuffled);

// Moves generator over exactly the draws that testLagCorrelations makes for a record of n base
// intervals with `replications` rows (replications * n draws below n), without shuffling: a
// record's test can then start from the state this leaves for the record after it, and give the
// same result as in one serial run. Requires: 1 <= n <= 32767, replications >= 0.
void skipLagCorrelationDraws(GeneratorState& generator, int n, int replications);
