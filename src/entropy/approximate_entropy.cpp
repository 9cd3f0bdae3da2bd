#include "entropy/approximate_entropy.h"

#include <cstdint>

#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/run_progress.h"
#include "io/report_file.h"
#include "entropy/entropy_arguments.h"
#include "entropy/entropy_line.h"
#include "entropy/entropy_report.h"

namespace {

// The longest series this procedure reads, and so at most 999 base intervals.
constexpr int EntropyMaxTimes = 1000;

// The working storage of one call: the reader's block, one record and its base intervals,
// reused for every record.
struct EntropyWorkspace {
  NumberReader reader;
  IntervalSeries series;
  std::int64_t base[EntropyMaxTimes - 1];
  EntropyLine line;
};

// Reads and writes every record; returns the status of the first record that fails, or 0.
StatusCode processRecords(const EntropyArguments& arguments, EntropyWorkspace& work, ReportFile& report) {
  for (long long seriesDone = 1;; ++seriesDone) {
    SeriesRead read = readIntervalSeries(work.reader, work.series, EntropyMaxTimes, OverLimit::RefuseAfterHeader);
    if (read != SeriesRead::Read) return statusForSeriesRead(read);
    int n = makeBaseIntervals<std::int64_t>(work.series.times, work.series.count, work.base);
    computeEntropyLine(arguments, work.series.subject, work.series.condition, work.series.task, work.base, n,
                       work.line);
    writeEntropyLine(report, work.line);
    reportProgress({seriesDone, bytesConsumed(work.reader), work.reader.fileSize});
    if (work.line.status != StatusSuccess) return work.line.status;
    // A report that can no longer be written makes the rest of the run useless.
    if (report.failed) return StatusOutputUnwritable;
  }
}

}  // namespace

StatusCode runApproximateEntropy(const std::string& inputPath, const std::string& outputPath,
                                 std::int16_t firstLength, std::int16_t lastLength, double tolerance) {
  EntropyArguments arguments = normaliseEntropyArguments(firstLength, lastLength, tolerance);
  EntropyWorkspace work;
  if (!openNumberReader(work.reader, inputPath)) return StatusInputUnreadable;
  ReportFile report;
  if (!openReportFile(report, outputPath)) {
    closeNumberReader(work.reader);
    return StatusOutputUnwritable;
  }
  StatusCode status = processRecords(arguments, work, report);
  closeNumberReader(work.reader);
  // A report that lost lines is the failure to tell, whatever stopped the reading.
  if (!closeReportFile(report)) return StatusOutputUnwritable;
  return status;
}
