/*
 * Sets up a run's own outputs and feeds them. openResultOutputs opens the tables asked for, writes
 * their headers and fills the sink with callbacks; each result passed to the sink then goes to the
 * file, the text in memory and the kept records, whichever are in use. finishResultOutputs comes
 * last and closes or discards the files. The callbacks hold plain pointers into outputs, outcome
 * and the request, so all three must stay in place while the sink is used.
 */
#include "engine/result_outputs.h"

#include "output/series_results.h"
#include "shell/wording/notes.h"

namespace {

// Counts the series whose labels have no id in a column where the table gives ids.
void checkIds(const StudyIds& ids, const SeriesLabels& labels, UnnamedIds& unnamed) {
  std::string id;
  // Stops at the first column without an id, so a series counts once even when several of its
  // labels are unnamed.
  for (int column = 0; column < StudyIdColumns; ++column) {
    const std::int16_t number = labelNumber(labels, column);
    if (findStudyId(ids, column, number, id)) continue;
    // The first such series fills the whole record, its place included; later ones only raise the
    // count.
    if (unnamed.series++ == 0) unnamed = UnnamedIds{1, labels.ordinal, column, number};
    return;
  }
}

}  // namespace

bool sinkInUse(const AnalysisRequest& request) {
  // A details path counts only for the procedure that has a details table; with another one it
  // opens nothing.
  return !request.csvPath.empty() || request.csvInMemory || request.keepResults ||
         (!request.detailsPath.empty() && request.procedure == Procedure::Parameters);
}

bool openResultOutputs(const AnalysisRequest& request, AnalysisOutcome& outcome, ResultOutputs& outputs) {
  // Returns with the sink's callbacks unset, so sinkInUse tells whether they may be expected.
  if (!sinkInUse(request)) return true;
  // Null stands for no ids given, and the row writers and describeNote receive it as such.
  const StudyIds* ids = request.ids.given ? &request.ids : nullptr;
  const bool withIds = ids != nullptr;
  UnnamedIds* unnamed = &outcome.unnamedIds;
  if (request.keepResults) outcome.results.ids = request.ids;
  outputs.table = csvTableOf(request.procedure);
  // The bands' columns stand in the tables of the procedures that draw copies.
  outputs.surrogates = request.surrogates > 0 && request.procedure != Procedure::LagCorrelations;
  const bool details = request.procedure == Procedure::Parameters;
  if (!request.csvPath.empty()) {
    if (!openReportFile(outputs.csvFile, request.csvPath, /*followLinks=*/true,
                        request.reportToStream ? ReportMode::Direct : ReportMode::Replace)) {
      return false;
    }
    writeCsvHeader(outputs.csvFile, outputs.table, outputs.surrogates, withIds);
  }
  if (details && !request.detailsPath.empty()) {
    if (!openReportFile(outputs.detailsFile, request.detailsPath, /*followLinks=*/true, ReportMode::Replace)) {
      // The main table may already be open with its header written, so it is thrown away before
      // the failure is told.
      discardReportFile(outputs.csvFile);
      return false;
    }
    writeCsvHeader(outputs.detailsFile, CsvTable::ParameterDetails, outputs.surrogates, withIds);
  }
  if (request.csvInMemory) {
    outputs.csvText = memoryReport(outcome.csvText);
    writeCsvHeader(outputs.csvText, outputs.table, outputs.surrogates, withIds);
    if (details && request.detailsInMemory) {
      outputs.detailsText = memoryReport(outcome.detailsText);
      writeCsvHeader(outputs.detailsText, CsvTable::ParameterDetails, outputs.surrogates, withIds);
    }
  }
  // An output that was not opened leaves a null slot, which the callbacks skip; one loop thus
  // serves the file and the text alike.
  ReportFile* tables[2] = {outputs.csvFile.file != nullptr ? &outputs.csvFile : nullptr,
                           outputs.csvText.text != nullptr ? &outputs.csvText : nullptr};
  ReportFile* detailTables[2] = {outputs.detailsFile.file != nullptr ? &outputs.detailsFile : nullptr,
                                 outputs.detailsText.text != nullptr ? &outputs.detailsText : nullptr};
  RunResults* kept = request.keepResults ? &outcome.results : nullptr;
  auto named = [ids, unnamed](const SeriesLabels& labels) {
    if (ids != nullptr) checkIds(*ids, labels, *unnamed);
  };
  outputs.sink.lag = [tables, kept, ids, named](const LagSeriesResult& result) {
    named(result.labels);
    for (ReportFile* table : tables) {
      if (table != nullptr) writeLagRows(*table, result, ids);
    }
    if (kept != nullptr) kept->lag.push_back(result);
  };
  outputs.sink.entropy = [tables, kept, ids, named](const EntropySeriesResult& result) {
    named(result.labels);
    for (ReportFile* table : tables) {
      if (table != nullptr) writeEntropyRows(*table, result, ids);
    }
    if (kept != nullptr) kept->entropy.push_back(result);
  };
  outputs.sink.parameters = [tables, detailTables, kept, ids, named](const ParametersSeriesResult& result) {
    named(result.labels);
    for (ReportFile* table : tables) {
      if (table != nullptr) writeParametersRow(*table, result, ids);
    }
    for (ReportFile* table : detailTables) {
      if (table != nullptr) writeParameterDetailRows(*table, result, ids);
    }
    if (kept != nullptr) kept->parameters.push_back(result);
  };
  const CsvTable kind = outputs.table;
  const bool surrogates = outputs.surrogates;
  outputs.sink.leftOut = [tables, kind, kept, surrogates, ids, named](const LeftOutSeries& series) {
    // Labels that were never read must not be counted as lacking an id.
    if (series.labelsRead) named(series.labels);
    // The series comes in as const, so the reason is worded in a copy; the tables and the kept
    // record then carry the same text.
    LeftOutSeries worded = series;
    worded.reason = describeNote(series.diagnostic, {}, ids);
    for (ReportFile* table : tables) {
      if (table != nullptr) writeLeftOutRow(*table, kind, worded, surrogates, ids);
    }
    if (kept != nullptr) kept->leftOut.push_back(worded);
  };
  return true;
}

void finishResultOutputs(ResultOutputs& outputs, AnalysisOutcome& outcome, bool keep) {
  bool whole = true;
  for (ReportFile* file : {&outputs.csvFile, &outputs.detailsFile}) {
    if (keep) {
      // The close stands before && so that it runs even when the first file has already failed;
      // the other way round, the details file would stay open.
      whole = closeReportFile(*file) && whole;
    } else {
      discardReportFile(*file);
    }
  }
  if (!keep) {
    outcome.csvText.clear();
    outcome.detailsText.clear();
  }
  // Only a success is replaced: a run that had already failed keeps its own status.
  if (!whole && outcome.status == StatusSuccess) outcome.status = StatusOutputUnwritable;
}
