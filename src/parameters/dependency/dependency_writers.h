// The dependency report's writing steps: the beautified heading and record block, and the numeric
// line whose groups the section switches select. Writers only format what was computed.
#pragma once

#include "io/report_file.h"
#include "parameters/dependency/analysis_options.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/observed_statistics.h"

// The three heading lines and an empty line, once at the top of a beautified report.
void writeDependencyHeader(ReportFile& report);

// One record's block: labels, estimates, the autocorrelation table (10 rows), the run table
// (runRows rows), the A-index line and the totals, ending with an empty line.
void writeBeautifiedRecord(ReportFile& report, const BinarySeries& series, const ObservedStatistics& observed,
                           const DependencyResult& result);

// One record's line: the five labels, then each group whose switch in options is on, in the
// report's group order (not the switches' order), then the line end.
void writeNumericRecord(ReportFile& report, const AnalysisOptions& options, const BinarySeries& series,
                        const ObservedStatistics& observed, const DependencyResult& result);
