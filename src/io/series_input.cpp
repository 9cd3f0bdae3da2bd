/*
 * Feeds a run its series record by record, from a number reader or from a span of series in
 * memory; openSeriesInput fixes the choice in inMemory and every later call branches on it.
 * Opening comes first, then one readSeries per record, with skipRestOfSeries to get past a record
 * that was refused. The span only refers to the caller's storage, which must outlive the reading.
 */
#include "io/series_input.h"

#include <string>

bool openSeriesInput(SeriesInput& input, const SeriesSource& source) {
  input.inMemory = source.inMemory;
  input.next = 0;
  input.bytesRead = 0;
  input.bytesTotal = 0;
  if (!source.inMemory) return openNumberReader(input.reader, source.path);
  input.series = source.series;
  // The total is known before reading: series of 10 and 20 times give 48 + 88 = 136 bytes.
  for (const SeriesInMemory& each : input.series) input.bytesTotal += seriesInMemoryBytes(each);
  return true;
}

void closeSeriesInput(SeriesInput& input) {
  if (!input.inMemory) closeNumberReader(input.reader);
}

SeriesRead readSeriesInMemory(const SeriesInMemory& source, IntervalSeries& series, int limit, OverLimit overLimit,
                              SeriesDiagnostic* diagnostic, std::vector<std::int32_t>* beyond) {
  SeriesDiagnostic unused;
  SeriesDiagnostic& note = diagnostic != nullptr ? *diagnostic : unused;
  note = SeriesDiagnostic{};
  // -1 means the record's end is unknown. The return for an oversized count leaves it so, which
  // makes skipRestOfSeries answer false.
  series.fieldsLeft = -1;
  series.insideField = false;
  series.line = 0;
  const std::size_t size = source.times.size();
  // The file's count is a 16-bit field: a larger one is text out of its range, and the record's
  // end cannot be found from it.
  if (size > static_cast<std::size_t>(Int16Highest)) {
    note.problem = SeriesProblem::HeaderOutOfRange;
    note.text = std::to_string(size);
    return SeriesRead::Malformed;
  }
  series.subject = source.subject;
  series.condition = source.condition;
  series.task = source.task;
  // The size check above keeps this narrowing lossless.
  series.count = static_cast<std::int16_t>(size);
  note.labelsRead = true;
  note.subject = series.subject;
  note.condition = series.condition;
  note.task = series.task;
  const int count = series.count;
  auto tooManyTimes = [&] {
    note.problem = SeriesProblem::TooManyTimes;
    // One caller runs after placeRecordTime has been handed the same note, so the flag is cleared
    // explicitly: this problem is a failure.
    note.warning = false;
    note.value = count;
    note.limit = limit;
    note.neededTimes = count;
    note.timesLimit = limit;
  };
  // No time is copied here: with 500 times and a limit of 300, fieldsLeft becomes 500.
  if (count > limit && overLimit == OverLimit::RefuseAfterHeader) {
    tooManyTimes();
    series.fieldsLeft = count;
    return SeriesRead::TooLong;
  }
  // Only with a beyond vector and FailAtNextTime is an overlong series taken whole; it still ends
  // as Malformed.
  const bool readBeyond = beyond != nullptr && overLimit == OverLimit::FailAtNextTime && count > limit;
  if (!readBeyond && count > limit) {
    // The times up to the limit are read as the file's would be; the one after it fails.
    for (int i = 0; i < limit; ++i) series.times[static_cast<std::size_t>(i)] = source.times[static_cast<std::size_t>(i)];
    tooManyTimes();
    series.fieldsLeft = count - limit;
    return SeriesRead::Malformed;
  }
  // The vector only grows, so its size may exceed this record's excess: 500 times against 300 need
  // 200 places, and a longer earlier record may have left more.
  if (readBeyond && beyond->size() < static_cast<std::size_t>(count - limit)) {
    beyond->resize(static_cast<std::size_t>(count - limit));
  }
  bool decreasing = false;
  std::int32_t previous = 0;
  for (int i = 0; i < count; ++i) {
    (void)placeRecordTime(series, beyond, i, limit, source.times[static_cast<std::size_t>(i)], previous, decreasing,
                          note);
  }
  if (readBeyond) {
    tooManyTimes();
    // Zero rather than -1: nothing is left to pass over, and skipRestOfSeries can still succeed.
    series.fieldsLeft = 0;
    return SeriesRead::Malformed;
  }
  return SeriesRead::Read;
}

SeriesRead readSeries(SeriesInput& input, IntervalSeries& series, int limit, OverLimit overLimit,
                      SeriesDiagnostic* diagnostic, std::vector<std::int32_t>* beyond) {
  if (!input.inMemory) return readIntervalSeries(input.reader, series, limit, overLimit, diagnostic, beyond);
  if (input.next >= input.series.size()) {
    if (diagnostic != nullptr) *diagnostic = SeriesDiagnostic{};
    return SeriesRead::EndOfInput;
  }
  // The position moves on before the record is judged, so a refused series is not met again, and
  // its bytes count as read in full.
  const SeriesInMemory& source = input.series[input.next++];
  input.bytesRead += seriesInMemoryBytes(source);
  return readSeriesInMemory(source, series, limit, overLimit, diagnostic, beyond);
}

bool skipRestOfSeries(SeriesInput& input, IntervalSeries& series) {
  if (!input.inMemory) return skipRestOfSeries(input.reader, series);
  // The series in memory was taken whole: passing over it only needs its end to be known.
  if (series.fieldsLeft < 0) return false;
  // Back to -1, so a second skip of the same record returns false.
  series.fieldsLeft = -1;
  series.insideField = false;
  return true;
}

long long inputBytesRead(const SeriesInput& input) {
  return input.inMemory ? input.bytesRead : bytesConsumed(input.reader);
}

long long inputBytesTotal(const SeriesInput& input) { return input.inMemory ? input.bytesTotal : input.reader.fileSize; }
