/*
 * Formats finished permutation-test results as fixed-width text: the heading once per run, then
 * one block of lines per record.
 */
#include "lag_correlations/permutation_report.h"

void writePermutationHeading(ReportFile& report, int maxLag, int replications, bool inDouble) {
  writeReport(report, "         PERMUTATION STATISTIC ON LAG CORRELATION ($Revision: 2.1 $)\n");
  writeReport(report, "         ----------------------------------------------------------\n\n");
  writeReport(report, " Lags from 1 to %d\n", maxLag);
  writeReport(report, " Number of replications per test = %6d\n", replications);
  if (inDouble) writeReport(report, " Correlations computed in double precision\n");
  writeReport(report, " Subject                            Confidence interval\n");
  // Ends without a newline, since the next call completes this row of column titles.
  writeReport(report, " Observation Lag      r    P == .025 P = 0.500 P == .975");
  writeReport(report, " Probability Deviation\n");
  writeReport(report, " ----------------------------------------------");
  writeReport(report, "-------------------------------\n");
}

// Field widths are minimums, so an observation above 999999 shifts its line right instead of being
// cut.
void writeRecordTest(ReportFile& report, std::int16_t subject, long long observation, const RecordTest& test) {
  // Lags count from 1 but entries from 0, so lags needs at least highestLag entries; 8 base
  // intervals in a 10-lag run give lines for lags 1 to 6.
  for (int lag = 1; lag <= test.highestLag; ++lag) {
    const LagTest& line = test.lags[static_cast<std::size_t>(lag - 1)];
    // The observation number is a long long so that it keeps counting past 32767 records.
    writeReport(report, "%6d%6lld%4d%10.4f%10.4f%10.4f%10.4f%10.4f%10.4f\n", subject, observation, lag,
                line.observed, line.low, line.mid, line.high, line.probability, line.deviation);
  }
  writeReport(report, " \n");
}
