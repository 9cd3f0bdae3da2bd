#include "pipeline/record_run.h"

StatusCode openRecordRun(NumberReader& reader, ReportFile& report, const std::string& inputPath,
                         const std::string& outputPath, const RecordRunOptions& options) {
  if (!openNumberReader(reader, inputPath)) return StatusInputUnreadable;
  if (options.classicReport && !openReportFile(report, outputPath, /*followLinks=*/true,
                                               options.reportInPlace ? ReportMode::Direct : ReportMode::Replace)) {
    closeNumberReader(reader);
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

StatusCode closeRecordRun(NumberReader& reader, ReportFile& report, StatusCode status) {
  closeNumberReader(reader);
  if (status == StatusInterrupted) {
    discardReportFile(report);
    return status;
  }
  if (!closeReportFile(report)) return StatusOutputUnwritable;
  return status;
}
