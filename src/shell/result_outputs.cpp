#include "shell/result_outputs.h"

#include "output/series_results.h"
#include "shell/notes.h"

namespace {

ReportMode modeFor(const RunSettings& settings) {
  return settings.outputIsStream ? ReportMode::Direct : ReportMode::Replace;
}

}  // namespace

bool openResultOutputs(RunSettings& settings, ResultOutputs& outputs) {
  settings.run.results = nullptr;
  settings.run.classicReport = true;
  outputs.csv = settings.format == ResultFormat::Csv;
  RunResults* kept = settings.collected;
  if (!outputs.csv && kept == nullptr) return true;
  outputs.table = csvTableOf(procedureOf(settings));
  // The bands' columns stand in the tables of the procedures that draw copies.
  const bool surrogates = settings.run.surrogates > 0 && procedureOf(settings) != Procedure::LagCorrelations;
  if (outputs.csv) {
    settings.run.classicReport = false;
    if (!openReportFile(outputs.tableFile, settings.outputPath, /*followLinks=*/true, modeFor(settings))) return false;
    writeCsvHeader(outputs.tableFile, outputs.table, surrogates);
    if (!settings.detailsPath.empty()) {
      if (!openReportFile(outputs.detailsFile, settings.detailsPath, /*followLinks=*/true, ReportMode::Replace)) {
        discardReportFile(outputs.tableFile);
        return false;
      }
      writeCsvHeader(outputs.detailsFile, CsvTable::ParameterDetails, surrogates);
    }
  }
  ReportFile* table = outputs.csv ? &outputs.tableFile : nullptr;
  ReportFile* details = outputs.detailsFile.file != nullptr ? &outputs.detailsFile : nullptr;
  outputs.sink.lag = [table, kept](const LagSeriesResult& result) {
    if (table != nullptr) writeLagRows(*table, result);
    if (kept != nullptr) kept->lag.push_back(result);
  };
  outputs.sink.entropy = [table, kept](const EntropySeriesResult& result) {
    if (table != nullptr) writeEntropyRows(*table, result);
    if (kept != nullptr) kept->entropy.push_back(result);
  };
  outputs.sink.parameters = [table, details, kept](const ParametersSeriesResult& result) {
    if (table != nullptr) writeParametersRow(*table, result);
    if (details != nullptr) writeParameterDetailRows(*details, result);
    if (kept != nullptr) kept->parameters.push_back(result);
  };
  const CsvTable kind = outputs.table;
  outputs.sink.leftOut = [table, kind, kept, surrogates](const LeftOutSeries& series) {
    LeftOutSeries worded = series;
    worded.reason = describeNote(series.diagnostic);
    if (table != nullptr) writeLeftOutRow(*table, kind, worded, surrogates);
    if (kept != nullptr) kept->leftOut.push_back(worded);
  };
  settings.run.results = &outputs.sink;
  return true;
}

void finishResultOutputs(RunSettings& settings, ResultOutputs& outputs, bool keep) {
  settings.run.results = nullptr;
  settings.run.classicReport = true;
  if (!outputs.csv) return;
  bool whole = true;
  for (ReportFile* file : {&outputs.tableFile, &outputs.detailsFile}) {
    if (keep) {
      whole = closeReportFile(*file) && whole;
    } else {
      discardReportFile(*file);
    }
  }
  if (!whole && settings.lastStatus == StatusSuccess) settings.lastStatus = StatusOutputUnwritable;
}
