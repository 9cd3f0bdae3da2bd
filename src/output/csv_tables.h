// The tidy CSV tables of our own format: one observation per row, one variable per column, every
// row with the series' subject, condition, task and ordinal. Writers only format result records.
#pragma once

#include <string>
#include <vector>

#include "parameters/parameters_series_result.h"
#include "approximate_entropy/entropy_series_result.h"
#include "base/procedure.h"
#include "io/report_file.h"
#include "io/series_labels.h"
#include "lag_correlations/lag_series_result.h"

enum class CsvTable {
  LagCorrelations,     // a row per series and lag
  ApproximateEntropy,  // a row per series and embedding length
  Parameters,          // a row per series
  ParameterDetails,    // a row per series, statistic, lag or run length, and model
};

// The table a procedure's rows go in (the details table is the parameters' second one).
CsvTable csvTableOf(Procedure procedure);

// The column names of a table, in order; its header row is these names. With surrogates the
// tables of approximate entropy and the parameters, and the details table, carry the columns of
// the shuffled copies' bands too (before the descriptives); the others are the same either way.
const std::vector<std::string>& csvColumns(CsvTable table, bool surrogates = false);

void writeCsvHeader(ReportFile& file, CsvTable table, bool surrogates = false);
void writeLagRows(ReportFile& file, const LagSeriesResult& result);
void writeEntropyRows(ReportFile& file, const EntropySeriesResult& result);
void writeParametersRow(ReportFile& file, const ParametersSeriesResult& result);
void writeParameterDetailRows(ReportFile& file, const ParametersSeriesResult& result);
// The row writers add the bands' columns when the result says copies were drawn.
// A series left out: one row with its labels, status and reason, every value NA (the bands' too,
// with surrogates). The details table has no row for it.
void writeLeftOutRow(ReportFile& file, CsvTable table, const LeftOutSeries& series, bool surrogates = false);
