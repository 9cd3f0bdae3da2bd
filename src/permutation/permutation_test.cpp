#include "permutation/permutation_test.h"

#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/run_progress.h"
#include "permutation/lag_permutation.h"
#include "permutation/permutation_report.h"
#include "permutation/replication_table.h"

namespace {

constexpr int MaxPermutationTimes = 950;

// Fixed working storage for one call, reused record by record.
struct PermutationWork {
  NumberReader reader;
  IntervalSeries series;
  float base[MaxPermutationTimes];
  float shuffled[MaxPermutationTimes];
};

// The record loop: reads, tests and writes every record until the input ends or one fails.
StatusCode testEveryRecord(PermutationWork& work, ReportFile& report, int maxLag, GeneratorState& generator,
                           ReplicationTable& table) {
  for (long long observation = 1;; ++observation) {
    const SeriesRead read = readIntervalSeries(work.reader, work.series, MaxPermutationTimes, OverLimit::RefuseAfterHeader);
    if (read != SeriesRead::Read) return statusForSeriesRead(read);
    const int n = makeBaseIntervals<float>(work.series.times, work.series.count, work.base);
    const RecordTest test = testLagCorrelations(work.base, n, maxLag, generator, table, work.shuffled);
    writeRecordTest(report, work.series.subject, observation, test);
    reportProgress({observation, bytesConsumed(work.reader), work.reader.fileSize});
    // A report that can no longer be written is not worth the rest of the computation.
    if (report.failed) return StatusOutputUnwritable;
  }
}

}  // namespace

StatusCode runPermutationTest(const std::string& inputPath, const std::string& outputPath, std::int16_t maxLag,
                              std::int16_t replications, GeneratorState& generator, std::int16_t seed) {
  PermutationWork work;
  if (!openNumberReader(work.reader, inputPath)) return StatusInputUnreadable;
  ReportFile report;
  if (!openReportFile(report, outputPath)) {
    closeNumberReader(work.reader);
    return StatusOutputUnwritable;
  }
  // Fewer than two replications would put the percentile rows beyond the table.
  int rows = replications;
  if (rows > MaxReplications) rows = MaxReplications;
  if (rows < 2) rows = 2;
  const int highestLag = maxLag > MaxLag ? MaxLag : maxLag;
  writePermutationHeading(report, highestLag, rows);

  StatusCode status = StatusBadContent;
  ReplicationTable table;
  if (obtainReplicationTable(table, rows)) {
    seedGenerator(generator, seed);
    status = testEveryRecord(work, report, highestLag, generator, table);
  }
  releaseReplicationTable(table);
  closeNumberReader(work.reader);
  // A report that did not reach the file whole outranks whatever stopped the records.
  if (!closeReportFile(report)) status = StatusOutputUnwritable;
  return status;
}
