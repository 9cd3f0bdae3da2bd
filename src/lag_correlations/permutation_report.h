// The permutation-test report: its heading, and each record's lag lines closed by a line holding
// a single blank. Writers only format; every value comes computed in a RecordTest.
#pragma once

#include <cstdint>

#include "io/report_file.h"
#include "lag_correlations/lag_permutation.h"

// The heading with the maximum lag and the number of replications in force for the call; a test
// in double precision has one more line after the replications, saying so.
void writePermutationHeading(ReportFile& report, int maxLag, int replications, bool inDouble = false);

// One line per tested lag, then " \n" (also when no lag was tested).
void writeRecordTest(ReportFile& report, std::int16_t subject, long long observation, const RecordTest& test);
