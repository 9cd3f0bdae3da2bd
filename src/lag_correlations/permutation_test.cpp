#include "lag_correlations/permutation_test.h"

#include <vector>

#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/series_input.h"
#include "io/report_file.h"
#include "lag_correlations/lag_series_result.h"
#include "lag_correlations/lag_permutation.h"
#include "lag_correlations/permutation_report.h"
#include "lag_correlations/replication_table.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/record_run.h"
#include "pipeline/series_slot.h"

namespace {

// One record in flight, with the working storage it is computed in: the base intervals in
// 32-bit floats and in double, and the table of the run's precision.
struct PermutationSlot {
  SeriesSlot head;
  IntervalSeries series;
  std::vector<float> base;
  std::vector<double> exactBase;
  std::vector<float> shuffled;
  std::vector<double> shuffledExact;
  int n = 0;
  ReplicationTable table;
  ReplicationTableDouble tableExact;
  GeneratorState start;              // the generator where this record's draws begin
  GeneratorState* generator = nullptr;  // the one this record draws from
  RecordTest test;
  PrecisionGap gap;                  // a float test's largest gap to its double r
  SeriesDescriptives descriptives;   // for our own formats, when they ask for results
};

// The warning for a float test whose r lies off its double value somewhere, placed at its series.
SeriesDiagnostic precisionNote(const SeriesSlot& head, const PrecisionGap& gap) {
  SeriesDiagnostic note = head.note;
  note.problem = SeriesProblem::FloatPrecision;
  note.ordinal = head.ordinal;
  note.line = 0;
  note.field = 0;
  note.text.clear();
  note.threshold = 0;
  note.value = gap.lag;
  note.limit = gap.more;
  note.measured = gap.observed;
  note.exact = gap.exact;
  note.warning = true;
  return note;
}

}  // namespace

LagRunShape lagRunShape(int maxLag, int replications, const RecordRunOptions& options) {
  LagRunShape shape;
  shape.replications = replications;
  shape.maxLag = maxLag;
  if (!options.lagValuesAsGiven) {
    if (shape.replications > MaxReplications) shape.replications = MaxReplications;
    if (shape.maxLag > MaxLag) shape.maxLag = MaxLag;
  }
  if (shape.replications > MaxGivenReplications) shape.replications = MaxGivenReplications;
  // Fewer than two replications would put the percentile rows beyond the table.
  if (shape.replications < 2) shape.replications = 2;
  // A series of at most `limit` times has at most limit - 1 base intervals and is tested up to
  // lag limit - 3.
  const int limit = options.maxTimes > 0 ? options.maxTimes : MaxPermutationTimes;
  const int testable = shape.maxLag < limit - 3 ? shape.maxLag : limit - 3;
  shape.columns = testable > ReplicationColumns ? testable : ReplicationColumns;
  shape.tableBytes = options.lagInDouble ? replicationTableBytes<double>(shape.replications, shape.columns)
                                         : replicationTableBytes<float>(shape.replications, shape.columns);
  return shape;
}

int replicationTablesInFlight(const LagRunShape& shape, int wanted) {
  const long long fit = shape.tableBytes > 0 ? MaxReplicationStorage / shape.tableBytes : wanted;
  const long long tables = fit < wanted ? fit : wanted;
  return tables < 1 ? 1 : static_cast<int>(tables);
}

StatusCode runPermutationTest(const SeriesSource& source, const std::string& outputPath, std::int16_t maxLag,
                              std::int16_t replications, GeneratorState& generator, std::int16_t seed,
                              const RecordRunOptions& options) {
  SeriesInput input;
  ReportFile report;
  const StatusCode opened = openRecordRun(input, report, source, outputPath, options);
  if (opened != StatusSuccess) return opened;
  const LagRunShape shape = lagRunShape(maxLag, replications, options);
  const int rows = shape.replications;
  const int highestLag = shape.maxLag;
  const bool inDouble = options.lagInDouble;
  const int limit = options.maxTimes > 0 ? options.maxTimes : MaxPermutationTimes;
  writePermutationHeading(report, highestLag, rows, inDouble);

  RunTally tally = startTally(options);
  // Large tables keep fewer records in flight, so that all of them fit the run's storage.
  const int slotCount = replicationTablesInFlight(shape, slotsFor(options.threads));
  const bool parallel = options.threads > 1 && slotCount > 1;
  std::vector<PermutationSlot> slots(static_cast<std::size_t>(slotCount));
  bool tables = shape.tableBytes <= MaxReplicationStorage;
  const std::size_t room = static_cast<std::size_t>(limit < 1 ? 1 : limit);
  for (PermutationSlot& slot : slots) {
    if (!tables) break;
    slot.series.times.assign(room, 0);
    slot.base.assign(room, 0.0f);
    slot.exactBase.assign(room, 0.0);
    if (inDouble) {
      slot.shuffledExact.assign(room, 0.0);
      tables = obtainReplicationTable(slot.tableExact, rows, shape.columns);
    } else {
      slot.shuffled.assign(room, 0.0f);
      tables = obtainReplicationTable(slot.table, rows, shape.columns);
    }
    slot.test.lags.reserve(static_cast<std::size_t>(shape.columns));
    slot.generator = parallel ? &slot.start : &generator;
  }
  // The result record our own formats read, its storage reused from series to series.
  LagSeriesResult result;
  result.test.lags.reserve(static_cast<std::size_t>(shape.columns));
  StatusCode status = StatusBadContent;
  if (tables) {
    seedGenerator(generator, seed);
    long long ordinal = 0;
    long long observation = 0;
    runRecordPipeline(
        slots, options.threads, options.front,
        [&](PermutationSlot& slot) {
          if (!readSeriesSlot(input, slot.series, limit, OverLimit::RefuseAfterHeader, options, ordinal, slot.head)) {
            return false;
          }
          if (slot.head.kind != SlotKind::Record) return true;
          // The threshold (at most 1000000) and every interval below 2^24 are exact in a float, so
          // the two forms merge the same intervals and hold the same number of base intervals.
          slot.n = makeBaseIntervals<float>(slot.series.times.data(), slot.series.count, slot.base.data(),
                                            options.mergeThreshold);
          makeBaseIntervals<double>(slot.series.times.data(), slot.series.count, slot.exactBase.data(),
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
          if (inDouble) {
            testLagCorrelations(slot.exactBase.data(), slot.n, highestLag, *slot.generator, slot.tableExact,
                                slot.shuffledExact.data(), slot.test);
          } else {
            testLagCorrelations(slot.base.data(), slot.n, highestLag, *slot.generator, slot.table,
                                slot.shuffled.data(), slot.test);
            exactLagCorrelations(slot.exactBase.data(), slot.n, slot.test);
          }
          slot.gap = inDouble ? PrecisionGap{} : largestPrecisionGap(slot.test);
          if (options.results != nullptr && options.results->lag) {
            slot.descriptives = describeSeries(slot.series, options.mergeThreshold, slot.head.note.warning);
            if (slot.gap.lag > 0) {
              slot.descriptives.warnings += slot.descriptives.warnings.empty() ? "" : "; ";
              slot.descriptives.warnings += "32-bit r inexact";
            }
          }
        },
        [&](PermutationSlot& slot) {
          const SlotAction action = settleSeriesSlot(slot.head, tally);
          if (action != SlotAction::Write) return action == SlotAction::Skip;
          writeRecordTest(report, slot.series.subject, ++observation, slot.test);
          if (slot.gap.lag > 0 && tally.diagnostics != nullptr) {
            addNote(*tally.diagnostics, precisionNote(slot.head, slot.gap));
          }
          if (options.results != nullptr && options.results->lag) {
            result.labels = seriesLabels(slot.head.ordinal, slot.series);
            result.descriptives = slot.descriptives;
            result.test = slot.test;
            // Lags above 10 that no series within the run's longest series can reach get no row.
            result.maxLag = highestLag > MaxLag ? shape.columns : highestLag;
            result.replications = rows;
            result.seed = seed;
            result.inDouble = inDouble;
            options.results->lag(result);
          }
          return finishWrittenRecord(tally, report);
        });
    status = tally.status;
  }
  for (PermutationSlot& slot : slots) {
    releaseReplicationTable(slot.table);
    releaseReplicationTable(slot.tableExact);
  }
  return closeRecordRun(input, report, status);
}
