#include "parameters/conversion.h"

#include "parameters/binarisation/binary_series_line.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/report_file.h"
#include "parameters/series_conversion.h"

namespace {

// Fixed working storage for one call, reused record by record.
struct ConversionRun {
  NumberReader reader;
  ConversionWorkspace work;
};

// Converts and writes every record until the input ends or one fails.
StatusCode convertEveryRecord(ConversionRun& run, ReportFile& temporary) {
  for (;;) {
    const SeriesRead read = readIntervalSeries(run.reader, run.work.series, MaxConversionTimes, OverLimit::FailAtNextTime);
    if (read != SeriesRead::Read) return statusForSeriesRead(read);
    const SeriesConversion conversion = convertSeries(run.work);
    if (!conversion.converted) return StatusBadContent;
    writeBinarySeriesLine(temporary, conversion.line);
    // A file that can no longer be written is not worth the rest of the conversion.
    if (temporary.failed) return StatusOutputUnwritable;
  }
}

}  // namespace

StatusCode convertIntervalsToBinary(const std::string& inputPath, const std::string& temporaryPath,
                                    int mergeThreshold) {
  ConversionRun run;
  run.work.limits.mergeThreshold = mergeThreshold;
  if (!openNumberReader(run.reader, inputPath)) return StatusInputUnreadable;
  ReportFile temporary;
  if (!openReportFile(temporary, temporaryPath, /*followLinks=*/false)) {
    closeNumberReader(run.reader);
    return StatusOutputUnwritable;
  }
  StatusCode status = convertEveryRecord(run, temporary);
  closeNumberReader(run.reader);
  // Lines that did not reach the file outweigh any other failure: the file cannot be trusted.
  if (!closeReportFile(temporary)) status = StatusOutputUnwritable;
  return status;
}
