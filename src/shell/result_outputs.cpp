/*
 * Routes each series' result to CSV files, to the collected results, or to both. openResultOutputs
 * opens the files and hangs a sink of callbacks in settings.run; the run calls them series by
 * series, and finishResultOutputs unhooks the sink and keeps or discards the files. With neither
 * CSV nor collecting, no sink is set and the classic report stands.
 */
#include "shell/result_outputs.h"

#include "output/series_results.h"
#include "shell/notes.h"

namespace {

ReportMode modeFor(const RunSettings& settings) {
  return settings.outputIsStream ? ReportMode::Direct : ReportMode::Replace;
}

// Counts the series whose labels have no id in a column where the table gives ids.
void checkIds(const StudyIds& ids, const SeriesLabels& labels, UnnamedIds& unnamed) {
  std::string id;
  for (int column = 0; column < StudyIdColumns; ++column) {
    const std::int16_t number = labelNumber(labels, column);
    if (findStudyId(ids, column, number, id)) continue;
    // Only the first unnamed series leaves its details; later ones just raise the count. The
    // return makes a series count once, even when several of its columns lack an id.
    if (unnamed.series++ == 0) unnamed = UnnamedIds{1, labels.ordinal, column, number};
    return;
  }
}

}  // namespace

bool openResultOutputs(RunSettings& settings, ResultOutputs& outputs) {
  // Reset first, so that nothing of an earlier run remains when the function returns early.
  settings.run.results = nullptr;
  settings.run.classicReport = true;
  settings.unnamedIds = UnnamedIds{};
  outputs.csv = settings.format == ResultFormat::Csv;
  RunResults* kept = settings.collected;
  if (!outputs.csv && kept == nullptr) return true;
  // A null pointer means that no ids were given: the header gets no id columns and the check for
  // unnamed ids is skipped.
  const StudyIds* ids = settings.ids.given ? &settings.ids : nullptr;
  UnnamedIds* unnamed = &settings.unnamedIds;
  if (kept != nullptr) kept->ids = settings.ids;
  outputs.table = csvTableOf(procedureOf(settings));
  // The bands' columns stand in the tables of the procedures that draw copies.
  const bool surrogates = settings.run.surrogates > 0 && procedureOf(settings) != Procedure::LagCorrelations;
  if (outputs.csv) {
    settings.run.classicReport = false;
    if (!openReportFile(outputs.tableFile, settings.outputPath, /*followLinks=*/true, modeFor(settings))) return false;
    writeCsvHeader(outputs.tableFile, outputs.table, surrogates, ids != nullptr);
    if (!settings.detailsPath.empty()) {
      if (!openReportFile(outputs.detailsFile, settings.detailsPath, /*followLinks=*/true, ReportMode::Replace)) {
        // The table is already open by now, so it is discarded when the details file can't be
        // opened; the two are wanted together or not at all.
        discardReportFile(outputs.tableFile);
        return false;
      }
      writeCsvHeader(outputs.detailsFile, CsvTable::ParameterDetails, surrogates, ids != nullptr);
    }
  }
  ReportFile* table = outputs.csv ? &outputs.tableFile : nullptr;
  ReportFile* details = outputs.detailsFile.file != nullptr ? &outputs.detailsFile : nullptr;
  // The callbacks hold pointers into settings and outputs, so both must stay alive and in place
  // until finishResultOutputs unhooks the sink.
  auto named = [ids, unnamed](const SeriesLabels& labels) {
    if (ids != nullptr) checkIds(*ids, labels, *unnamed);
  };
  outputs.sink.lag = [table, kept, ids, named](const LagSeriesResult& result) {
    named(result.labels);
    if (table != nullptr) writeLagRows(*table, result, ids);
    if (kept != nullptr) kept->lag.push_back(result);
  };
  outputs.sink.entropy = [table, kept, ids, named](const EntropySeriesResult& result) {
    named(result.labels);
    if (table != nullptr) writeEntropyRows(*table, result, ids);
    if (kept != nullptr) kept->entropy.push_back(result);
  };
  outputs.sink.parameters = [table, details, kept, ids, named](const ParametersSeriesResult& result) {
    named(result.labels);
    if (table != nullptr) writeParametersRow(*table, result, ids);
    if (details != nullptr) writeParameterDetailRows(*details, result, ids);
    if (kept != nullptr) kept->parameters.push_back(result);
  };
  const CsvTable kind = outputs.table;
  outputs.sink.leftOut = [table, kind, kept, surrogates, ids, named](const LeftOutSeries& series) {
    // A series can be left out before its labels were read, and then there is nothing to check for
    // ids.
    if (series.labelsRead) named(series.labels);
    // The series comes in as const, so the reason is put into a copy, which the table and the
    // collected results share.
    LeftOutSeries worded = series;
    worded.reason = describeNote(series.diagnostic, {}, ids);
    if (table != nullptr) writeLeftOutRow(*table, kind, worded, surrogates, ids);
    if (kept != nullptr) kept->leftOut.push_back(worded);
  };
  // Hooked in last, when the files are open and the callbacks are filled.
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
      // The close stands before the && so that the second file is closed even when the first one
      // failed.
      whole = closeReportFile(*file) && whole;
    } else {
      discardReportFile(*file);
    }
  }
  // Only success gives way to a failed close; a status that already tells of a failure is kept.
  if (!whole && settings.lastStatus == StatusSuccess) settings.lastStatus = StatusOutputUnwritable;
}
