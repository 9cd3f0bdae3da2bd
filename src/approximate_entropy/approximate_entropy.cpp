/*
 * Computes the approximate entropy of each interval series and writes one report line per series.
 * runApproximateEntropy opens the input and the report, sets up reusable slots and hands
 * runRecordPipeline three steps: one reads a series into a slot, one computes its line and any
 * surrogate bands there, and one settles the slot and writes it. A slot carries all of a record's
 * data from step to step. The computing step touches nothing shared that it changes except the
 * pool of surrogate scratch, while the tally and the report belong to the writing step.
 */
#include "approximate_entropy/approximate_entropy.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "approximate_entropy/entropy_arguments.h"
#include "approximate_entropy/entropy_line.h"
#include "approximate_entropy/entropy_report.h"
#include "approximate_entropy/entropy_series_result.h"
#include "approximate_entropy/entropy_surrogates.h"
#include "io/base_intervals.h"
#include "io/interval_series.h"
#include "io/series_input.h"
#include "io/report_file.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/record_run.h"
#include "pipeline/scratch_pool.h"
#include "pipeline/series_slot.h"
#include "surrogates/surrogate_stream.h"

namespace {

// One record in flight: its times, its base intervals and its line.
struct EntropySlot {
  SeriesSlot head;
  IntervalSeries series;
  std::vector<std::int64_t> base;
  // The base intervals in use; base itself keeps its full size, so its length says nothing about
  // this record.
  int n = 0;
  EntropyLine line;
  // Entry k belongs to length firstLength + k. Entries from line.valueCount on are not this
  // record's and must not be read.
  SurrogateSummary surrogates[MaxEmbeddingLength];  // with surrogates asked for: each length's band
  EntropySeriesResult result;                       // a line computed whole, when our own formats ask for it
};

// Why a line failed, for the note: the length that failed and the base intervals it had.
SeriesDiagnostic lineFailure(const EntropyArguments& arguments, const EntropyLine& line, int n) {
  SeriesDiagnostic note;
  // Two problems are enough, because the line turns every failing code other than an unmatched
  // template into one and the same status.
  note.problem = line.status == StatusNoMatch ? SeriesProblem::TemplateUnmatched : SeriesProblem::TooShortForLength;
  note.value = n;
  // Values are computed in length order and stop at the first failure, so the count leads to the
  // length that failed: from first length 2 with two values computed (2 and 3), it is 4.
  note.limit = arguments.firstLength + line.valueCount;
  return note;
}

EntropySeriesResult seriesResult(const EntropyArguments& arguments, const EntropySlot& slot, int mergeThreshold,
                                 int surrogates, int surrogateSeed) {
  EntropySeriesResult result;
  result.labels = seriesLabels(slot.head.ordinal, slot.series);
  result.descriptives = describeSeries(slot.series, mergeThreshold, slot.head.note.warning);
  result.line = slot.line;
  result.firstLength = arguments.firstLength;
  result.lastLength = arguments.lastLength;
  result.tolerance = arguments.tolerance;
  result.toleranceUnits = matchingDistance(arguments.tolerance, slot.base.data(), slot.n);
  for (int k = 0; k < slot.line.valueCount; ++k) {
    const int m = arguments.firstLength + k;
    // Undoes the normalisation by ln(n - m). With n = 101 and m = 1 the factor is ln 100, about
    // 4.605, so a value of 0.3 becomes about 1.38. The logarithm is finite only while n is above
    // m.
    result.plainValues[k] = slot.line.values[k] * std::log(static_cast<double>(slot.n - m));
  }
  result.surrogateCount = surrogates;
  result.surrogateSeed = surrogateSeed;
  // Without surrogates the result keeps its default bands, so nothing left in the slot is passed
  // on as this record's.
  for (int k = 0; k < slot.line.valueCount && surrogates > 0; ++k) result.surrogates[k] = slot.surrogates[k];
  return result;
}

}  // namespace

StatusCode runApproximateEntropy(const SeriesSource& source, const std::string& outputPath,
                                 std::int16_t firstLength, std::int16_t lastLength, double tolerance,
                                 const RecordRunOptions& options) {
  const EntropyArguments arguments = normaliseEntropyArguments(firstLength, lastLength, tolerance);
  SeriesInput input;
  ReportFile report;
  const StatusCode opened = openRecordRun(input, report, source, outputPath, options);
  if (opened != StatusSuccess) return opened;
  const int limit = options.maxTimes > 0 ? options.maxTimes : EntropyMaxTimes;
  std::vector<EntropySlot> slots(static_cast<std::size_t>(slotsFor(options.threads)));
  for (EntropySlot& slot : slots) {
    // The buffers get their full size once, before any record is read. Base needs no more room
    // than times, since 1000 times make at most 999 intervals.
    slot.series.times.assign(static_cast<std::size_t>(limit < 1 ? 1 : limit), 0);
    slot.base.assign(slot.series.times.size(), 0);
  }
  // The copies' storage, one piece per computation that can run at once.
  ScratchPool<EntropySurrogateScratch> surrogateRoom;
  if (options.surrogates > 0) {
    // The smaller of threads and slots bounds what can run at once: 4 threads over 8 slots need 4
    // pieces. Each piece is sized for the longest series allowed, whichever record borrows it.
    fillScratchPool(surrogateRoom, options.threads < static_cast<int>(slots.size()) ? options.threads
                                                                                    : static_cast<int>(slots.size()),
                    entropySurrogateScratch(static_cast<int>(slots.front().base.size()), options.surrogates));
  }
  RunTally tally = startTally(options);
  long long ordinal = 0;
  runRecordPipeline(
      slots, options.threads, options.front,
      [&](EntropySlot& slot) {
        // The limit is the one that sized the slot's buffers, so the two must change together or a
        // long series would overrun them.
        return readSeriesSlot(input, slot.series, limit, OverLimit::RefuseAfterHeader, options, ordinal, slot.head);
      },
      [&](EntropySlot& slot) {
        // A slot without a record has nothing to compute; the writing step still sees it and
        // decides what its kind means for the run.
        if (slot.head.kind != SlotKind::Record) return;
        noteMerging(slot.head, slot.series, options.mergeThreshold);
        slot.n = makeBaseIntervals<std::int64_t>(slot.series.times.data(), slot.series.count, slot.base.data(),
                                                 options.mergeThreshold);
        computeEntropyLine(arguments, slot.series.subject, slot.series.condition, slot.series.task, slot.base.data(),
                           slot.n, slot.line);
        if (options.surrogates > 0 && slot.line.status == StatusSuccess && slot.line.valueCount > 0) {
          // The generator starts from the seed and the record's ordinal, not from a state shared
          // between slots, so the bands do not depend on which thread computes a series or when.
          GeneratorState stream = surrogateGenerator(options.surrogateSeed, slot.head.ordinal);
          // The piece must be returned once the summary is made, or later computations would find
          // one fewer in the pool.
          const int piece = borrowScratch(surrogateRoom);
          summariseEntropySurrogates(arguments, slot.line, slot.base.data(), slot.n, options.surrogates, stream,
                                     surrogateRoom.pieces[static_cast<std::size_t>(piece)], slot.surrogates);
          returnScratch(surrogateRoom, piece);
        }
        // The result is built here rather than in the writing step, which then merely hands it
        // over. A failed line gets none.
        if (slot.line.status == StatusSuccess && options.results != nullptr && options.results->entropy) {
          slot.result = seriesResult(arguments, slot, options.mergeThreshold, options.surrogates, options.surrogateSeed);
        }
      },
      [&](EntropySlot& slot) {
        const SlotAction action = settleSeriesSlot(slot.head, tally);
        // Returning true lets the run go on to the next record and false ends it, so a skipped
        // series continues and any other refusal stops.
        if (action != SlotAction::Write) return action == SlotAction::Skip;
        if (slot.line.status != StatusSuccess) {
          // Without keep-going the failing line stands as far as it was computed, as it always has.
          if (!tally.keepGoing) writeEntropyLine(report, slot.line);
          const StatusCode status = slot.line.status;
          if (failRecord(slot.head, tally, status, lineFailure(arguments, slot.line, slot.n)) == SlotAction::Skip) {
            return true;
          }
          // A failed write, perhaps of the partial line above, outranks the series' own failure in
          // the returned status.
          if (report.failed) tally.status = StatusOutputUnwritable;
          return false;
        }
        writeEntropyLine(report, slot.line);
        // This condition has to match the one under which the computing step filled slot.result,
        // or the callback would receive another record's result.
        if (options.results != nullptr && options.results->entropy) options.results->entropy(slot.result);
        return finishWrittenRecord(tally, report);
      });
  return closeRecordRun(input, report, tally.status);
}
