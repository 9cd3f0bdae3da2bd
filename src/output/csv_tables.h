// The tidy CSV tables of our own format: one observation per row, one variable per column, every
// row with the series' subject, condition, task and ordinal (and the study's ids, when given).
// Writers only format result records.
#pragma once

#include <string>
#include <vector>

#include "parameters/parameters_series_result.h"
#include "approximate_entropy/entropy_series_result.h"
#include "base/procedure.h"
#include "io/report_file.h"
#include "io/series_labels.h"
#include "io/study_ids.h"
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
// With ids, every table has subject_id, condition_id and task_id after series.
std::vector<std::string> csvColumns(CsvTable table, bool surrogates = false, bool ids = false);

// The writers below take ids (the study's ids table) when the run has one: the header and every
// row then carry the ids columns, NA where the table gives a number no id.
void writeCsvHeader(ReportFile& file, CsvTable table, bool surrogates = false, bool ids = false);
void writeLagRows(ReportFile& file, const LagSeriesResult& result, const StudyIds* ids = nullptr);
void writeEntropyRows(ReportFile& file, const EntropySeriesResult& result, const StudyIds* ids = nullptr);
void writeParametersRow(ReportFile& file, const ParametersSeriesResult& result, const StudyIds* ids = nullptr);
void writeParameterDetailRows(ReportFile& file, const ParametersSeriesResult& result, const StudyIds* ids = nullptr);
// The row writers add the bands' columns when the result says copies were drawn.
// A series left out: one row with its labels, status and reason, every value NA (the bands' too,
// with surrogates). The details table has no row for it.
void writeLeftOutRow(ReportFile& file, CsvTable table, const LeftOutSeries& series, bool surrogates = false,
                     const StudyIds* ids = nullptr);
