// testLagCorrelations: one record's permutation test, the observed lag correlations of its base
// intervals against those of shuffled copies, summarised per lag as a plain result record.
#pragma once

#include <cstdint>
#include <vector>

#include "lag_correlations/lag_correlation.h"
#include "lag_correlations/replication_table.h"
#include "random/generator.h"

// The classic run's highest lag; a run that asks for more lags has them as given.
inline constexpr int MaxLag = ReplicationColumns;
static_assert(MaxLag <= MaxCorrelationLag);

// The three rows of a sorted column reported as its confidence points.
struct PercentileRows {
  int low = 0;   // R / 40, at least 1
  int mid = 0;   // R / 2, at least 1
  int high = 0;  // 39 * R / 40
};

// Requires: 2 <= replications <= MaxGivenReplications, so that every row lies in the table.
PercentileRows percentileRows(int replications);

// One lag of one record. The classic test computes every value in 32-bit floats (held here
// exactly as doubles); a test in double precision computes them in double.
struct LagTest {
  double observed = 0.0;     // r of the base intervals
  double low = 0.0;          // the sorted shuffled values in the three rows
  double mid = 0.0;
  double high = 0.0;
  double probability = 0.0;  // pos / R, pos the highest row whose value is not above r (0 if none)
  double deviation = 0.0;    // (r - mid) * (r - mid)
  double exact = 0.0;        // r of the base intervals computed in double (equal to r in a double test)
  bool defined = true;       // false: the leading or the trailing values are all equal, so r is 0 by rule
};

struct RecordTest {
  int highestLag = 0;          // the smaller of the maximum lag and n - 2; at most 0: no lags tested
  std::vector<LagTest> lags;   // lags[k] for lag k + 1, k < highestLag (as many entries, or none)
};

// Tests base[0 .. n-1] at lags 1 to the smaller of maxLag and n - 2 against table.rows shuffled
// copies. Every copy starts from the base intervals in input order and exchanges each position k
// in turn with one drawn by randomBelow(n) from the whole copy: table.rows * n draws, made even
// when no lag is tested. shuffled is working room for n values; the table's columns in use are
// overwritten and sorted. The float kind computes as the classic test, bit for bit, and leaves
// each lag's exact at 0 (exactLagCorrelations fills it); the double kind computes the same
// formulas in double, with the same draws, and sets exact to r. result's storage is reused: it
// allocates only when it holds fewer lags than the record tests.
// Requires: 1 <= n <= 32767, maxLag <= table.columns, 2 <= table.rows.
void testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator, ReplicationTable& table,
                         float* shuffled, RecordTest& result);
void testLagCorrelations(const double* base, int n, int maxLag, GeneratorState& generator,
                         ReplicationTableDouble& table, double* shuffled, RecordTest& result);

// As above, into a fresh record.
RecordTest testLagCorrelations(const float* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTable& table, float* shuffled);
RecordTest testLagCorrelations(const double* base, int n, int maxLag, GeneratorState& generator,
                               ReplicationTableDouble& table, double* shuffled);

// Sets lags[k].exact of every tested lag to the correlation of the base intervals in double.
// Requires: exactBase holds the record's n base intervals, test.highestLag <= n - 2.
void exactLagCorrelations(const double* exactBase, int n, RecordTest& test);

// The lag where a float test's r lies farthest from its exact value, when that is more than
// the tolerance: lag 0 when no lag does. `more` counts the other lags beyond the tolerance.
struct PrecisionGap {
  int lag = 0;
  double observed = 0.0;
  double exact = 0.0;
  int more = 0;
};
inline constexpr double PrecisionTolerance = 0.01;
PrecisionGap largestPrecisionGap(const RecordTest& test, double tolerance = PrecisionTolerance);

// Moves generator over exactly the draws that testLagCorrelations makes for a record of n base
// intervals with `replications` rows (replications * n draws below n), without shuffling: a
// record's test can then start from the state this leaves for the record after it, and give the
// same result as in one serial run. Requires: 1 <= n <= 32767, replications >= 0.
void skipLagCorrelationDraws(GeneratorState& generator, int n, int replications);
