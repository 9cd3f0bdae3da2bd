/*
 * Opens the input and then the report, checks after a written record whether its file still takes
 * output, and closes both at the end with the run's final status.
 */
#include "pipeline/record_run.h"

StatusCode openRecordRun(SeriesInput& input, ReportFile& report, const SeriesSource& source,
                         const std::string& outputPath, const RecordRunOptions& options) {
  if (!openSeriesInput(input, source)) return StatusInputUnreadable;
  // Without classicReport the report is left untouched and opening still succeeds.
  if (options.classicReport && !openReportFile(report, outputPath, /*followLinks=*/true,
                                               options.reportInPlace ? ReportMode::Direct : ReportMode::Replace)) {
    // The input is already open here, so it has to be closed before the failure goes back.
    closeSeriesInput(input);
    return StatusOutputUnwritable;
  }
  return StatusSuccess;
}

bool finishWrittenRecord(RunTally& tally, const ReportFile& file) {
  // A file that can no longer be written is not worth the rest of the computation.
  if (file.failed) {
    tally.status = StatusOutputUnwritable;
    return false;
  }
  ++tally.written;
  return true;
}

StatusCode closeRecordRun(SeriesInput& input, ReportFile& report, StatusCode status) {
  closeSeriesInput(input);
  if (status == StatusInterrupted) {
    discardReportFile(report);
    return status;
  }
  if (!closeReportFile(report)) return StatusOutputUnwritable;
  return status;
}
