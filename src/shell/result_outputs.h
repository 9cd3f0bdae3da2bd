// ResultOutputs: the run's results in our own formats beside (or instead of) the classic report:
// tidy CSV tables written as the series come, and the records kept for writers of the whole run.
#pragma once

#include "io/report_file.h"
#include "output/csv_tables.h"
#include "pipeline/series_sink.h"
#include "shell/run_settings.h"

struct ResultOutputs {
  bool csv = false;
  CsvTable table = CsvTable::Parameters;
  ReportFile tableFile;    // the CSV at outputPath
  ReportFile detailsFile;  // the parameters' long table at detailsPath, when asked for
  SeriesResultSink sink;
};

// Opens what settings ask for and points settings.run at the sink (and, for CSV, turns the classic
// report off). False when a file cannot be opened: the run then ends with status 2.
bool openResultOutputs(RunSettings& settings, ResultOutputs& outputs);

// Puts the files in place (keep) or throws them away; a file that could not be written whole
// turns a successful status into 2.
void finishResultOutputs(RunSettings& settings, ResultOutputs& outputs, bool keep);
