/*
 * Carries each series through a run as a slot whose kind decides what becomes of it. The read step
 * fills the head with kind, status, note and progress, the computation may add a merging warning,
 * and the write step settles the head into the tally. A failed series travels as a slot like the
 * others, so it is reported in its turn. Settling changes the tally without a lock, so it belongs
 * in the serial write stage.
 */
#include "pipeline/series_slot.h"

#include "io/input_look.h"
#include "io/series_labels.h"

RunTally startTally(const RecordRunOptions& options) {
  RunTally tally;
  tally.keepGoing = options.keepGoing;
  tally.diagnostics = options.diagnostics;
  tally.results = options.results;
  return tally;
}

bool readSeriesSlot(SeriesInput& input, IntervalSeries& series, int limit, OverLimit overLimit,
                    const RecordRunOptions& options, long long& ordinal, SeriesSlot& head,
                    std::vector<std::int32_t>* beyond) {
  // Slots are reused, so whatever the previous record left in the head has to go first.
  head = SeriesSlot{};
  if (stopRequested(options.front)) {
    head.kind = SlotKind::Stop;
    head.status = StatusInterrupted;
    // True although nothing was read: the Stop slot must reach the write stage, which sets the
    // run's status, while false would pass for a normal end of input.
    return true;
  }
  const SeriesRead read = readSeries(input, series, limit, overLimit, &head.note, beyond);
  head.progress.bytesRead = inputBytesRead(input);
  head.progress.bytesTotal = inputBytesTotal(input);
  if (read == SeriesRead::EndOfInput) return false;
  // Counted before the result is judged, so a failed series keeps its number: when the second of
  // three fails and is left out, the next is still 3.
  head.ordinal = ++ordinal;
  head.note.ordinal = head.ordinal;
  head.progress.seriesDone = head.ordinal;
  if (read == SeriesRead::Read) return true;
  if (!input.inMemory && tableMayExplain(head.note.problem)) head.look = lookAtInput(input.reader, head.note);
  head.status = statusForSeriesRead(read);
  // The skip comes last because it moves the input: it is tried only with keepGoing and after
  // something other than a read failure, and when it fails the slot becomes a Stop.
  head.kind = options.keepGoing && read != SeriesRead::ReadFailure && skipRestOfSeries(input, series)
                  ? SlotKind::LeftOut
                  : SlotKind::Stop;
  // Skipping may have consumed more input, so the count is taken again.
  head.progress.bytesRead = inputBytesRead(input);
  return true;
}

void noteMerging(SeriesSlot& head, const IntervalSeries& series, int mergeThreshold) {
  head.merging = mergingWarning(series, mergeThreshold);
  if (head.merging.problem == SeriesProblem::None) return;
  SeriesDiagnostic& merging = head.merging;
  merging.ordinal = head.ordinal;
  merging.labelsRead = true;
  merging.subject = series.subject;
  merging.condition = series.condition;
  merging.task = series.task;
  merging.seriesLine = head.note.seriesLine;
}

SlotAction settleSeriesSlot(const SeriesSlot& head, RunTally& tally) {
  if (tally.diagnostics != nullptr && head.ordinal > tally.diagnostics->seriesRead) {
    tally.diagnostics->seriesRead = head.ordinal;
  }
  if (tally.diagnostics != nullptr && head.look.examined && !tally.diagnostics->look.examined) {
    tally.diagnostics->look = head.look;
  }
  switch (head.kind) {
    case SlotKind::Record:
      if (tally.diagnostics != nullptr) {
        if (head.note.warning) addNote(*tally.diagnostics, head.note);
        if (head.merging.problem != SeriesProblem::None) addNote(*tally.diagnostics, head.merging);
      }
      return SlotAction::Write;
    case SlotKind::LeftOut:
      if (tally.diagnostics != nullptr) countLeftOut(*tally.diagnostics, head.note);
      if (tally.results != nullptr && tally.results->leftOut) tally.results->leftOut(leftOutSeries(head.note, head.status));
      return SlotAction::Skip;
    case SlotKind::Stop:
      tally.status = head.status;
      if (tally.diagnostics != nullptr && head.note.problem != SeriesProblem::None) {
        addNote(*tally.diagnostics, head.note);
      }
      // The series that ends the run gets the row keep-going would give it, so that our formats
      // show where and why the run stopped; a stop that was asked for is no series' failure.
      if (head.status != StatusInterrupted && tally.results != nullptr && tally.results->leftOut) {
        tally.results->leftOut(leftOutSeries(head.note, head.status));
      }
      return SlotAction::Stop;
  }
  return SlotAction::Stop;
}

SlotAction failRecord(SeriesSlot& head, RunTally& tally, StatusCode status, const SeriesDiagnostic& note) {
  // Works on a copy: the computation's note supplies the problem, and head.note, still holding the
  // labels and line from reading, supplies the place before it is overwritten.
  SeriesDiagnostic located = note;
  located.ordinal = head.ordinal;
  located.labelsRead = head.note.labelsRead;
  located.subject = head.note.subject;
  located.condition = head.note.condition;
  located.task = head.note.task;
  located.seriesLine = head.note.seriesLine;
  head.note = located;
  head.status = status;
  head.kind = tally.keepGoing ? SlotKind::LeftOut : SlotKind::Stop;
  return settleSeriesSlot(head, tally);
}

// With 4 records per thread, 8 threads get 32 slots.
int slotsFor(int threads) { return threads <= 1 ? 1 : threads * RecordsInFlightPerThread; }
