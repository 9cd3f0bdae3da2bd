#include "parameters/dependency/dependency_report.h"

#include <memory>

#include "io/number_reader.h"
#include "io/report_file.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/dependency_writers.h"
#include "parameters/dependency/observed_statistics.h"

namespace {

// The working storage of one run, reused record by record.
struct DependencyRun {
  NumberReader reader;
  ReportFile report;
  BinarySeries series;
};

// Reads, computes and writes records until the input ends or a record fails; the status of
// the reading side (a failed write is judged by the caller).
StatusCode reportEveryRecord(DependencyRun& run, const AnalysisOptions& options) {
  for (;;) {
    SeriesReadResult read = readBinarySeries(run.reader, run.series);
    // A whole record is reported even when the read after it fails; the next read says so.
    if (read != SeriesReadResult::Read && run.reader.readFailed) return StatusInputUnreadable;
    if (read == SeriesReadResult::EndOfInput) return StatusSuccess;
    // The statistics need at least 11 values; a shorter series ends the run like a bad record.
    if (read == SeriesReadResult::FormatError || run.series.count < MinSeriesValues) return StatusBadContent;
    const ObservedStatistics observed = computeObservedStatistics(run.series);
    const DependencyResult result = fitDependencyModels(observed);
    if (options.beautified != 0) {
      writeBeautifiedRecord(run.report, run.series, observed, result);
    } else {
      writeNumericRecord(run.report, options, run.series, observed, result);
    }
    if (run.report.failed) return StatusOutputUnwritable;
  }
}

}  // namespace

StatusCode runDependencyStatistics(const std::string& binaryPath, const std::string& outputPath,
                                   AnalysisOptions& options) {
  // 84 kB of buffers and values: on the heap, and the call's own, so that runs at once share nothing.
  const std::unique_ptr<DependencyRun> storage = std::make_unique<DependencyRun>();
  DependencyRun& run = *storage;
  if (!openNumberReader(run.reader, binaryPath)) return StatusInputUnreadable;
  if (!openReportFile(run.report, outputPath, /*followLinks=*/true, ReportMode::Replace)) {
    closeNumberReader(run.reader);
    return StatusOutputUnwritable;
  }
  if (options.beautified != 0) {
    writeDependencyHeader(run.report);
  } else if (options.allOutput != 0) {
    switchAllSectionsOn(options);
  }
  StatusCode status = reportEveryRecord(run, options);
  closeNumberReader(run.reader);
  // A report that lost bytes is the failure that matters most, whatever the reading said.
  if (!closeReportFile(run.report)) status = StatusOutputUnwritable;
  return status;
}
