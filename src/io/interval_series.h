// IntervalSeries: one record of the interval data file (labels, count and cumulative times).
// readIntervalSeries reads the next record with each procedure's own limit on the count.
#pragma once

#include <cstdint>
#include <vector>

#include "io/number_reader.h"
#include "io/series_diagnostic.h"
#include "io/status_code.h"

// The largest series any procedure accepts by default (approximate entropy); the others have
// lower limits, and a run may raise them (--max-times).
inline constexpr int MaxSeriesTimes = 1000;

struct IntervalSeries {
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
  std::int16_t count = 0;
  std::vector<std::int32_t> times = std::vector<std::int32_t>(MaxSeriesTimes);  // room sized once per run
  long long line = 0;         // the input line the header starts on
  // After a failed read: the fields of this record still to be passed over to reach the next
  // one (-1: the record's end cannot be found), and whether the failing field is half read.
  long long fieldsLeft = -1;
  bool insideField = false;
};

enum class SeriesRead {
  Read,          // the record is filled in: count (0 to the limit) times were all converted
  EndOfInput,    // the file ended before the first header field: the normal end
  Malformed,     // fewer than four header fields, a negative count, or a time not converted (status 3)
  TooLong,       // count above the limit, found directly after the header (status 4)
  ReadFailure,   // the file could not be read for a reason other than its end (status 1)
};

// The status with which a procedure ends after a read: 0 for Read and EndOfInput, 3 for
// Malformed, 4 for TooLong, 1 for ReadFailure.
StatusCode statusForSeriesRead(SeriesRead read);

// How a procedure treats a count above its limit.
enum class OverLimit {
  RefuseAfterHeader,  // TooLong before any time is read (approximate entropy, lag correlations)
  FailAtNextTime,     // Malformed once the time after the limit is due (the conversion)
};

// Reads one record: the header (four integers in signed 16-bit range), count times in signed
// 32-bit range, then the white space after them. With diagnostic given, a result other than Read
// (and EndOfInput) leaves there what failed and where, and a Read record whose times decrease
// leaves a warning (problem DecreasingTime, warning true); otherwise problem is None. The
// ordinal is the caller's to set. Requires: 0 <= limit <= series.times.size().
// With beyond given (FailAtNextTime), a record over the limit is still read to its end, its times
// after the first `limit` into beyond (grown when short), so that what else it would need can be
// found: it is Malformed with problem TooManyTimes, or, when a later time fails, with that
// failure; either way the note carries the times it needs (neededTimes) and the record's end is
// known as for any failed time.
SeriesRead readIntervalSeries(NumberReader& reader, IntervalSeries& series, int limit, OverLimit overLimit,
                              SeriesDiagnostic* diagnostic = nullptr, std::vector<std::int32_t>* beyond = nullptr);

// Puts a record's time number i where it belongs (the record's room below limit, beyond from it)
// and, for the first time below the time before it, leaves the decreasing-time warning in note;
// true then, so that the file's reader can add where that time stands. Both readers use it.
inline bool placeRecordTime(IntervalSeries& series, std::vector<std::int32_t>* beyond, int i, int limit,
                            std::int32_t current, std::int32_t& previous, bool& decreasing, SeriesDiagnostic& note) {
  if (i < limit) {
    series.times[static_cast<std::size_t>(i)] = current;
  } else {
    (*beyond)[static_cast<std::size_t>(i - limit)] = current;
  }
  const bool firstDecrease = i > 0 && !decreasing && current < previous;
  if (firstDecrease) {
    decreasing = true;
    note.problem = SeriesProblem::DecreasingTime;
    note.warning = true;
    note.value = current;
    note.limit = previous;
  }
  previous = current;
  return firstDecrease;
}

// After a Malformed or TooLong read whose record end is known (every time field can still be
// counted), passes over the rest of the record and the white space after it: true when the
// next record can be read. False when the end is not known or the input ends first.
bool skipRestOfSeries(NumberReader& reader, IntervalSeries& series);
