#include "permutation/permutation_test.h"

#include <vector>

#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/report_file.h"
#include "permutation/lag_series_result.h"
#include "permutation/lag_permutation.h"
#include "permutation/permutation_report.h"
#include "permutation/replication_table.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/series_slot.h"

namespace {

// One record in flight, with the working storage it is computed in.
struct PermutationSlot {
  SeriesSlot head;
  IntervalSeries series;
  std::vector<float> base;
  std::vector<float> shuffled;
  int n = 0;
  ReplicationTable table;
  GeneratorState start;              // the generator where this record's draws begin
  GeneratorState* generator = nullptr;  // the one this record draws from
  RecordTest test;
};

// Whether x[0 .. n-lag-1] or x[lag .. n-1] holds one value only.
bool constantPart(const float* x, int n, int lag) {
  bool leading = true;
  bool trailing = true;
  for (int i = 1; i < n - lag; ++i) {
    leading = leading && x[i] == x[0];
    trailing = trailing && x[lag + i] == x[lag];
  }
  return leading || trailing;
}

}  // namespace

StatusCode runPermutationTest(const std::string& inputPath, const std::string& outputPath, std::int16_t maxLag,
                              std::int16_t replications, GeneratorState& generator, std::int16_t seed,
                              const RecordRunOptions& options) {
  NumberReader reader;
  if (!openNumberReader(reader, inputPath)) return StatusInputUnreadable;
  ReportFile report;
  if (options.classicReport && !openReportFile(report, outputPath, /*followLinks=*/true,
                      options.reportInPlace ? ReportMode::Direct : ReportMode::Replace)) {
    closeNumberReader(reader);
    return StatusOutputUnwritable;
  }
  // Fewer than two replications would put the percentile rows beyond the table.
  int rows = replications;
  if (rows > MaxReplications) rows = MaxReplications;
  if (rows < 2) rows = 2;
  const int highestLag = maxLag > MaxLag ? MaxLag : maxLag;
  const int limit = options.maxTimes > 0 ? options.maxTimes : MaxPermutationTimes;
  writePermutationHeading(report, highestLag, rows);

  RunTally tally = startTally(options);
  const bool parallel = options.threads > 1;
  std::vector<PermutationSlot> slots(static_cast<std::size_t>(slotsFor(options.threads)));
  bool tables = true;
  for (PermutationSlot& slot : slots) {
    slot.series.times.assign(static_cast<std::size_t>(limit < 1 ? 1 : limit), 0);
    slot.base.assign(slot.series.times.size(), 0.0f);
    slot.shuffled.assign(slot.series.times.size(), 0.0f);
    tables = tables && obtainReplicationTable(slot.table, rows);
    slot.generator = parallel ? &slot.start : &generator;
  }
  StatusCode status = StatusBadContent;
  if (tables) {
    seedGenerator(generator, seed);
    long long ordinal = 0;
    long long observation = 0;
    runRecordPipeline(
        slots, options.threads,
        [&](PermutationSlot& slot) {
          if (!readSeriesSlot(reader, slot.series, limit, OverLimit::RefuseAfterHeader, options, ordinal, slot.head)) {
            return false;
          }
          if (slot.head.kind != SlotKind::Record) return true;
          slot.n = makeBaseIntervals<float>(slot.series.times.data(), slot.series.count, slot.base.data(),
                                            options.mergeThreshold);
          // The generator is one stream: each record takes its draws where the one before left it.
          if (parallel) {
            slot.start = generator;
            skipLagCorrelationDraws(generator, slot.n, rows);
          }
          return true;
        },
        [&](PermutationSlot& slot) {
          if (slot.head.kind != SlotKind::Record) return;
          noteMerging(slot.head, slot.series, options.mergeThreshold);
          slot.test = testLagCorrelations(slot.base.data(), slot.n, highestLag, *slot.generator, slot.table,
                                          slot.shuffled.data());
        },
        [&](PermutationSlot& slot) {
          const SlotAction action = settleSeriesSlot(slot.head, tally);
          if (action != SlotAction::Write) return action == SlotAction::Skip;
          writeRecordTest(report, slot.series.subject, ++observation, slot.test);
          if (options.results != nullptr && options.results->lag) {
            LagSeriesResult result;
            result.labels = seriesLabels(slot.head.ordinal, slot.series);
            result.descriptives = describeSeries(slot.series, options.mergeThreshold, slot.head.note.warning);
            result.test = slot.test;
            result.maxLag = highestLag;
            for (int lag = 1; lag <= slot.test.highestLag; ++lag) {
              result.defined[lag - 1] = !constantPart(slot.base.data(), slot.n, lag);
            }
            result.replications = rows;
            result.seed = seed;
            options.results->lag(result);
          }
          // A report that can no longer be written is not worth the rest of the computation.
          if (report.failed) {
            tally.status = StatusOutputUnwritable;
            return false;
          }
          ++tally.written;
          return true;
        });
    status = tally.status;
  }
  for (PermutationSlot& slot : slots) releaseReplicationTable(slot.table);
  closeNumberReader(reader);
  // An interrupted run leaves the earlier report; a report that did not reach the file whole
  // outranks whatever stopped the records.
  if (status == StatusInterrupted) {
    discardReportFile(report);
  } else if (!closeReportFile(report)) {
    status = StatusOutputUnwritable;
  }
  return status;
}
