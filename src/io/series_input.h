// SeriesInput: a series source opened for reading, record by record: the interval data file
// through its NumberReader, or the next series held in memory, each with the same limits and notes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "io/interval_series.h"
#include "io/number_reader.h"
#include "io/series_diagnostic.h"
#include "io/series_source.h"

struct SeriesInput {
  bool inMemory = false;
  NumberReader reader;                     // the file's, when not inMemory
  std::span<const SeriesInMemory> series;  // when inMemory
  std::size_t next = 0;                    // the series in memory read next
  long long bytesRead = 0;                 // in memory: the bytes a binary file of the series read would hold
  long long bytesTotal = 0;                // in memory: those of every series
};

// The bytes a binary interval file would give a series in memory: its labels and count, and its times.
inline long long seriesInMemoryBytes(const SeriesInMemory& series) {
  return 8 + 4 * static_cast<long long>(series.times.size());
}

// Opens the file (false when it cannot be opened) or takes the series in memory (always true).
bool openSeriesInput(SeriesInput& input, const SeriesSource& source);
// Closes the file; safe to call twice.
void closeSeriesInput(SeriesInput& input);

// readIntervalSeries over either source. A series in memory has no lines: its notes leave line,
// field and seriesLine 0. One of more than 32767 times fails as the file's count would
// (HeaderOutOfRange, the count as text), and the run cannot pass over it.
SeriesRead readSeries(SeriesInput& input, IntervalSeries& series, int limit, OverLimit overLimit,
                      SeriesDiagnostic* diagnostic = nullptr, std::vector<std::int32_t>* beyond = nullptr);

// One series in memory read as readIntervalSeries reads the file's record of the same labels and
// times (a pure function of it): Read, TooLong or Malformed.
SeriesRead readSeriesInMemory(const SeriesInMemory& source, IntervalSeries& series, int limit, OverLimit overLimit,
                              SeriesDiagnostic* diagnostic = nullptr, std::vector<std::int32_t>* beyond = nullptr);

// skipRestOfSeries over either source: true when the next series can be read.
bool skipRestOfSeries(SeriesInput& input, IntervalSeries& series);

// How far the input has been read, and its whole size (0 when unknown), in bytes.
long long inputBytesRead(const SeriesInput& input);
long long inputBytesTotal(const SeriesInput& input);
