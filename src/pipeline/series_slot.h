// SeriesSlot: what every procedure's record in flight carries beside its own data (whether it
// is a record, a series left out or the failure that ends the run, its note and its progress),
// and the read and write steps that treat these the same way in every procedure.
#pragma once

#include <cstdint>
#include <vector>

#include "io/interval_series.h"
#include "io/series_input.h"
#include "io/run_progress.h"
#include "io/series_diagnostic.h"
#include "io/status_code.h"
#include "pipeline/run_options.h"

enum class SlotKind {
  Record,   // a series read whole: to be computed and written
  LeftOut,  // a series that keep-going leaves out: only its note is written
  Stop,     // the failure that ends the run: status and note
};

struct SeriesSlot {
  SlotKind kind = SlotKind::Record;
  StatusCode status = StatusSuccess;  // LeftOut and Stop: the status the series would end the run with
  SeriesDiagnostic note;              // a warning of a Record, or why a series failed
  SeriesDiagnostic merging;           // a Record's warning that most of its intervals merge, if any
  InputLook look;                     // LeftOut and Stop: what the input looks like, when a table may explain it
  RunProgress progress;
  long long ordinal = 0;              // the series' place in the input, from 1
};

// The run as the write stage sees it: its status so far and the diagnostics it fills.
struct RunTally {
  StatusCode status = StatusSuccess;
  bool keepGoing = false;
  RunDiagnostics* diagnostics = nullptr;
  SeriesResultSink* results = nullptr;
  long long written = 0;             // records written whole
};

// A fresh tally for a run with these options.
RunTally startTally(const RecordRunOptions& options);

// Reads the next series (of the file or in memory) into series and describes it in head; false
// at the end of the input.
// A series that fails to read is LeftOut when keepGoing holds and the next record can still be
// found, otherwise Stop; when options.front asks for a stop, the slot is a Stop with
// StatusInterrupted and nothing is read. When a table may explain the failure, head.look says
// what the input looks like. ordinal counts the series begun. beyond: as readIntervalSeries takes it.
bool readSeriesSlot(SeriesInput& input, IntervalSeries& series, int limit, OverLimit overLimit,
                    const RecordRunOptions& options, long long& ordinal, SeriesSlot& head,
                    std::vector<std::int32_t>* beyond = nullptr);

// A record's computation starts here: head.merging is the warning when most of the series'
// intervals merge at mergeThreshold (problem None otherwise), located at the series.
void noteMerging(SeriesSlot& head, const IntervalSeries& series, int mergeThreshold);

enum class SlotAction {
  Write,  // a record: the procedure writes it
  Skip,   // nothing to write; the run goes on
  Stop,   // nothing more may be written
};

// The write stage's first step for every slot: notes a record's warnings, a series left out, or
// the failure that ends the run (which becomes the run's status), and the first look at the input.
SlotAction settleSeriesSlot(const SeriesSlot& head, RunTally& tally);

// A record whose computation failed with status and note: left out with keep-going (Skip),
// else the run ends with that status (Stop), the note kept either way.
SlotAction failRecord(SeriesSlot& head, RunTally& tally, StatusCode status, const SeriesDiagnostic& note);

// The working state of a run is sized for this many slots: one without threads, else a few per thread.
int slotsFor(int threads);
