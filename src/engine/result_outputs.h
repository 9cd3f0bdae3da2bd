// ResultOutputs: a run's results in our own formats beside (or instead of) the classic report:
// tidy CSV tables written as the series come (to files, to text in memory), and the records kept.
#pragma once

#include <string>

#include "engine/analysis.h"
#include "io/report_file.h"
#include "output/csv_tables.h"
#include "pipeline/series_sink.h"

struct ResultOutputs {
  CsvTable table = CsvTable::Parameters;
  bool surrogates = false;  // the tables carry the bands' columns
  ReportFile csvFile;       // at csvPath, when given
  ReportFile detailsFile;   // the parameters' long table at detailsPath, when given
  ReportFile csvText;       // the outcome's csvText, with csvInMemory
  ReportFile detailsText;   // the outcome's detailsText, with csvInMemory and the third procedure
  SeriesResultSink sink;
};

// Opens what the request asks for and points the sink at it; the texts and the records kept go
// into outcome, which must stay where it is until finishResultOutputs. False when a file cannot
// be opened (nothing is left open): the run then ends with status 2.
bool openResultOutputs(const AnalysisRequest& request, AnalysisOutcome& outcome, ResultOutputs& outputs);

// Whether the run writes anything through the sink.
bool sinkInUse(const AnalysisRequest& request);

// Puts the files in place (keep) or throws them and the texts away; a file that could not be
// written whole turns a successful status into 2.
void finishResultOutputs(ResultOutputs& outputs, AnalysisOutcome& outcome, bool keep);
