#include "parameters/parameters_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "parameters/width_choice/bin_width_search.h"
#include "parameters/binarisation/binary_series_line.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/series_conversion.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/dependency_writers.h"
#include "parameters/dependency/observed_statistics.h"
#include "parameters/parameters_series_result.h"
#include "parameters/parameters_surrogates.h"
#include "io/series_input.h"
#include "io/report_file.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/record_run.h"
#include "pipeline/scratch_pool.h"
#include "pipeline/series_slot.h"
#include "surrogates/surrogate_stream.h"

namespace {

// What a record's conversion and statistics came to.
enum class RecordOutcome {
  Analysed,         // converted and analysed
  ConversionFailed, // no width: the conversion ends with status 3
  StatisticsFailed, // converted, but its line would not be read whole or is shorter than 11 values
};

// Room for a record's text, once per slot: a beautified block takes about 2.5 kB.
constexpr std::size_t RecordTextRoom = 8192;

// One record in flight: its conversion workspace, the line as read back, and its statistics.
struct ParametersSlot {
  SeriesSlot head;
  ConversionWorkspace work;
  SeriesConversion conversion;
  BinarySeries series;
  RecordOutcome outcome = RecordOutcome::Analysed;
  SeriesDiagnostic failure;
  int ones = 0;
  ObservedStatistics observed;
  DependencyResult result;
  ParametersSurrogates surrogates;  // with surrogates asked for: the bands of the series
  std::string text;  // the record's block or line of the report, formatted with the statistics
  explicit ParametersSlot(ConversionLimits limits) : work(limits) { text.reserve(RecordTextRoom); }
};

// The record as the statistics would read it back from its line: the recuperation through its
// three written decimals, the width and the count checked against the ranges the reader takes.
bool readBack(const BinarySeriesLine& line, int valueLimit, BinarySeries& series, int& ones,
              SeriesDiagnostic& failure) {
  if (line.interval > Int32Highest) {
    failure.problem = SeriesProblem::WidthOutOfRange;
    failure.value = line.interval;
    return false;
  }
  series.subject = line.subject;
  series.condition = line.condition;
  series.task = line.task;
  series.interval = static_cast<std::int32_t>(line.interval);
  series.count = line.count;
  char text[64];
  (void)std::snprintf(text, sizeof text, "%.3f", line.recuperation);
  series.recuperation = std::strtod(text, nullptr);
  ones = 0;
  for (int bin = 0; bin < line.count; ++bin) {
    series.values[static_cast<std::size_t>(bin)] = line.bins[bin];
    ones += line.bins[bin] == 1 ? 1 : 0;
  }
  if (line.count > valueLimit || line.count < MinSeriesValues) {
    failure.problem = SeriesProblem::TooFewBins;
    failure.value = line.count;
    failure.limit = MinSeriesValues;
    return false;
  }
  return true;
}

// Why a series has no width: too few base intervals, no span, or a searched width's bins.
SeriesDiagnostic conversionFailure(const ConversionWorkspace& work) {
  SeriesDiagnostic note;
  const IntervalSeries& series = work.series;
  const long long span =
      series.count >= 1 ? std::int64_t{series.times[series.count - 1]} - std::int64_t{series.times[0]} : 0;
  if (series.count < 3 || work.baseCount < 2) {
    note.problem = SeriesProblem::TooFewTimes;
    note.value = series.count;
    note.threshold = work.limits.mergeThreshold;
  } else if (span <= 0) {
    note.problem = SeriesProblem::NoSpan;
  } else {
    note.problem = SeriesProblem::TooManyBins;
    note.value = span;
    note.limit = work.limits.maxBins;
  }
  return note;
}

// What stops a series once limits admit its search (a bin limit above `needed`, which its search
// reached at `searched`): too few bins, or a width beyond the binary-series file; None when
// nothing does. Every width the scan may choose lies below the end of its range and so has at
// least the bins of the range's last width: only where those are too few, or the width too wide,
// is the choice made again under that limit, without bins.
SeriesProblem problemOnceAdmitted(ConversionWorkspace& work, std::int64_t needed, std::int64_t searched,
                                  SeriesDiagnostic& note) {
  const std::int32_t* times = work.series.times.data();
  const int n = work.series.count;
  const ScanRange range = scanRange(searched < MinBinWidth ? MinBinWidth : searched);
  if (binCount(times, n, range.hi - 1) >= MinSeriesValues && range.hi - 1 <= Int32Highest) return SeriesProblem::None;
  const int limit = work.limits.maxBins;
  work.limits.maxBins = static_cast<int>(needed + 1);
  const std::optional<std::int64_t> chosen = chooseBinWidth(work);
  work.limits.maxBins = limit;
  if (!chosen) return SeriesProblem::None;  // not met: the search went through above
  const std::int64_t count = binCount(times, n, *chosen);
  if (*chosen > Int32Highest) {
    note.value = *chosen;
    return SeriesProblem::WidthOutOfRange;
  }
  if (count < MinSeriesValues) {
    note.value = count;
    note.limit = MinSeriesValues;
    return SeriesProblem::TooFewBins;
  }
  return SeriesProblem::None;
}

// The smallest --max-bins with which the search of a series goes through, beside the limit in
// force, when its search stops at that limit; and, when the series would fail even then, that
// failure as the note's problem.
void addBinsNeeded(ConversionWorkspace& work, SeriesDiagnostic& note) {
  std::int64_t searched = 0;
  const std::int64_t needed = binsSearchNeeds(work, &searched);
  if (needed >= work.limits.maxBins) {
    note.neededBins = needed + 1;
    note.binsLimit = work.limits.maxBins;
  }
  const std::int64_t admitting = needed >= work.limits.maxBins ? needed : work.limits.maxBins - 1;
  SeriesDiagnostic later;
  const SeriesProblem problem = problemOnceAdmitted(work, admitting, searched, later);
  if (problem == SeriesProblem::None) return;
  note.problem = problem;
  note.value = later.value;
  note.limit = later.limit;
}

// A series over the times limit, read whole (its first times in `first`, the rest in beyond):
// what the conversion would then need, in a workspace of its own sized for the longest such
// series met so far. Adds the bins its search needs to the note, or, when it would fail for a
// reason no limit lifts, puts that reason in the note beside the times it needs.
void diagnoseLongSeries(const IntervalSeries& first, const std::vector<std::int32_t>& beyond,
                        const ConversionLimits& runLimits, std::unique_ptr<ConversionWorkspace>& wide,
                        SeriesDiagnostic& note) {
  const int count = first.count;
  const int maxTimes = runLimits.maxTimes;
  if (!wide || wide->limits.maxTimes < count) {
    ConversionLimits limits = runLimits;
    limits.maxTimes = count;
    limits.maxBins = 1;  // the search without a limit places its widths without bins
    wide = std::make_unique<ConversionWorkspace>(limits);
  }
  ConversionWorkspace& work = *wide;
  work.limits.maxBins = runLimits.maxBins;
  work.limits.mergeThreshold = runLimits.mergeThreshold;
  work.series.subject = first.subject;
  work.series.condition = first.condition;
  work.series.task = first.task;
  work.series.count = first.count;
  for (int i = 0; i < count; ++i) {
    work.series.times[static_cast<std::size_t>(i)] =
        i < maxTimes ? first.times[static_cast<std::size_t>(i)] : beyond[static_cast<std::size_t>(i - maxTimes)];
  }
  if (binsSearchNeeds(work) > 0) {
    addBinsNeeded(work, note);
    return;
  }
  const SeriesDiagnostic later = conversionFailure(work);  // no limit lifts it
  note.problem = later.problem;
  note.value = later.value;
  note.limit = later.limit;
  note.threshold = later.threshold;
}

ParametersSeriesResult seriesResult(const ParametersSlot& slot, const RecordRunOptions& run) {
  const int mergeThreshold = run.mergeThreshold;
  ParametersSeriesResult result;
  result.labels = seriesLabels(slot.head.ordinal, slot.work.series);
  result.descriptives = describeSeries(slot.work.series, mergeThreshold, slot.head.note.warning);
  result.binWidth = slot.conversion.line.interval;
  result.binCount = slot.conversion.line.count;
  result.binsCapped = slot.conversion.binsCapped;
  result.ones = slot.ones;
  result.recuperation = slot.series.recuperation;
  result.observed = slot.observed;
  result.models = slot.result;
  result.surrogateCount = run.surrogates;
  result.surrogateSeed = run.surrogateSeed;
  if (run.surrogates > 0) result.surrogates = slot.surrogates;
  return result;
}

}  // namespace

std::size_t recordWorkingBytes(int maxTimes, int maxBins) {
  return static_cast<std::size_t>(maxTimes) * WorkingBytesPerTime + static_cast<std::size_t>(maxBins) * WorkingBytesPerBin +
         WorkingBytesPerRecord;
}

int recordsInFlight(int maxTimes, int maxBins, int threads) {
  const std::size_t fit = RecordsWorkingBytes / recordWorkingBytes(maxTimes, maxBins);
  const int wanted = slotsFor(threads);
  if (fit < 1) return 1;
  return fit < static_cast<std::size_t>(wanted) ? static_cast<int>(fit) : wanted;
}

ParametersStatus runParametersStages(const SeriesSource& source, const std::string& temporaryPath,
                                     const std::string& outputPath, AnalysisOptions& options,
                                     const RecordRunOptions& run) {
  ParametersStatus status;
  SeriesInput input;
  if (!openSeriesInput(input, source)) {
    status.conversion = StatusInputUnreadable;
    return status;
  }
  ReportFile temporary;
  if (!openReportFile(temporary, temporaryPath, /*followLinks=*/false)) {
    closeSeriesInput(input);
    status.conversion = StatusOutputUnwritable;
    return status;
  }
  // The report's text is kept aside until the conversion has ended, since a failed conversion
  // leaves the report as it was.
  ReportFile report;
  const bool reportOpen =
      !run.classicReport ||
      openReportFile(report, outputPath, /*followLinks=*/true, run.reportInPlace ? ReportMode::Spooled : ReportMode::Held);
  AnalysisOptions effective = options;
  if (reportOpen) {
    if (effective.beautified != 0) {
      writeDependencyHeader(report);
    } else if (effective.allOutput != 0) {
      switchAllSectionsOn(effective);
    }
  }

  ConversionLimits limits;
  if (run.maxTimes > 0) limits.maxTimes = run.maxTimes;
  if (run.maxBins > 0) limits.maxBins = run.maxBins;
  limits.mergeThreshold = run.mergeThreshold;
  const int valueLimit = 2 * limits.maxBins > MaxSeriesValues ? 2 * limits.maxBins : MaxSeriesValues;
  const int slotCount = recordsInFlight(limits.maxTimes, limits.maxBins, run.threads);
  std::vector<ParametersSlot> slots;
  slots.reserve(static_cast<std::size_t>(slotCount));
  for (int i = 0; i < slotCount; ++i) {
    slots.emplace_back(limits);
    slots.back().series.values.assign(static_cast<std::size_t>(limits.maxBins), 0);
  }

  // The copies' storage, one piece per computation that can run at once.
  ScratchPool<ParametersSurrogateScratch> surrogateRoom;
  if (run.surrogates > 0) {
    fillScratchPool(surrogateRoom, run.threads < static_cast<int>(slots.size()) ? run.threads
                                                                              : static_cast<int>(slots.size()),
                    parametersSurrogateScratch(limits, valueLimit, run.surrogates));
  }

  RunTally conversionTally = startTally(run);
  // Notes of the statistics stage count only when the conversion ends well; they wait here.
  RunDiagnostics statisticsNotes;
  RunTally statisticsTally = startTally(run);
  statisticsTally.diagnostics = &statisticsNotes;
  statisticsTally.results = nullptr;
  bool statisticsStopped = !reportOpen;
  if (!reportOpen) status.dependency = StatusOutputUnwritable;
  long long ordinal = 0;
  // A series over the times limit is read whole, to tell what else it needs; the times after the
  // limit and the workspace that takes the whole series are the run's, used on the reading stage.
  std::vector<std::int32_t> beyond;
  std::unique_ptr<ConversionWorkspace> wide;

  runRecordPipeline(
      slots, run.threads, run.front,
      [&](ParametersSlot& slot) {
        if (!readSeriesSlot(input, slot.work.series, limits.maxTimes, OverLimit::FailAtNextTime, run, ordinal,
                            slot.head, &beyond)) {
          return false;
        }
        SeriesDiagnostic& note = slot.head.note;
        if (slot.head.kind != SlotKind::Record && note.problem == SeriesProblem::TooManyTimes && note.neededTimes > 0) {
          diagnoseLongSeries(slot.work.series, beyond, limits, wide, note);
        }
        return true;
      },
      [&](ParametersSlot& slot) {
        if (slot.head.kind != SlotKind::Record) return;
        noteMerging(slot.head, slot.work.series, run.mergeThreshold);
        slot.outcome = RecordOutcome::Analysed;
        slot.failure = SeriesDiagnostic{};
        slot.conversion = convertSeries(slot.work);
        if (!slot.conversion.converted) {
          slot.outcome = RecordOutcome::ConversionFailed;
          slot.failure = conversionFailure(slot.work);
          if (slot.failure.problem == SeriesProblem::TooManyBins) addBinsNeeded(slot.work, slot.failure);
          return;
        }
        if (!readBack(slot.conversion.line, valueLimit, slot.series, slot.ones, slot.failure)) {
          slot.outcome = RecordOutcome::StatisticsFailed;
          return;
        }
        slot.observed = computeObservedStatistics(slot.series);
        slot.result = fitDependencyModels(slot.observed);
        if (run.surrogates > 0) {
          GeneratorState stream = surrogateGenerator(run.surrogateSeed, slot.head.ordinal);
          const int piece = borrowScratch(surrogateRoom);
          slot.surrogates = summariseParametersSurrogates(slot.work.series, run.mergeThreshold, slot.observed,
                                                          slot.result, run.surrogates, valueLimit, stream,
                                                          surrogateRoom.pieces[static_cast<std::size_t>(piece)]);
          returnScratch(surrogateRoom, piece);
        }
        // Formatting is the greater part of the writing: it is done here, on the record's thread,
        // and the write stage only puts the text in order. A run without the classic report
        // formats none.
        slot.text.clear();
        if (!run.classicReport) return;
        ReportFile text = memoryReport(slot.text);
        if (effective.beautified != 0) {
          writeBeautifiedRecord(text, slot.series, slot.observed, slot.result);
        } else {
          writeNumericRecord(text, effective, slot.series, slot.observed, slot.result);
        }
      },
      [&](ParametersSlot& slot) {
        const SlotAction action = settleSeriesSlot(slot.head, conversionTally);
        if (action != SlotAction::Write) return action == SlotAction::Skip;
        if (slot.outcome == RecordOutcome::ConversionFailed) {
          return failRecord(slot.head, conversionTally, StatusBadContent, slot.failure) == SlotAction::Skip;
        }
        writeBinarySeriesLine(temporary, slot.conversion.line);
        if (!finishWrittenRecord(conversionTally, temporary)) return false;
        if (statisticsStopped) return true;
        SeriesSlot statisticsHead = slot.head;
        statisticsHead.note.warning = false;
        statisticsHead.merging = SeriesDiagnostic{};
        if (slot.outcome == RecordOutcome::StatisticsFailed) {
          if (failRecord(statisticsHead, statisticsTally, StatusBadContent, slot.failure) == SlotAction::Stop) {
            statisticsStopped = true;
            status.dependency = statisticsTally.status;
          }
          // Left out or ending the run, the series gets its row (this stage's tally has no sink).
          if (run.results != nullptr && run.results->leftOut) {
            run.results->leftOut(leftOutSeries(statisticsHead.note, StatusBadContent));
          }
          return true;
        }
        writeReportBytes(report, slot.text.data(), slot.text.size());
        if (run.results != nullptr && run.results->parameters) run.results->parameters(seriesResult(slot, run));
        if (report.failed) {
          statisticsStopped = true;
          status.dependency = StatusOutputUnwritable;
        }
        return true;
      });

  closeSeriesInput(input);
  status.conversion = conversionTally.status;
  // Lines that did not reach the file outweigh any other failure: the file cannot be trusted.
  if (!closeReportFile(temporary)) status.conversion = StatusOutputUnwritable;
  if (status.conversion != StatusSuccess) {
    discardReportFile(report);
    return status;
  }
  if (reportOpen) {
    options = effective;
    if (!closeReportFile(report)) status.dependency = StatusOutputUnwritable;
  }
  if (run.diagnostics != nullptr) {
    run.diagnostics->seriesLeftOut += statisticsNotes.seriesLeftOut;
    for (const SeriesDiagnostic& note : statisticsNotes.notes) addNote(*run.diagnostics, note);
  }
  return status;
}
