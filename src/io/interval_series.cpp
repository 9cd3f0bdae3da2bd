#include "io/interval_series.h"

#include <cstdint>

namespace {


SeriesRead failure(const NumberReader& reader, SeriesRead otherwise) {
  return reader.readFailed ? SeriesRead::ReadFailure : otherwise;
}

}  // namespace

StatusCode statusForSeriesRead(SeriesRead read) {
  switch (read) {
    case SeriesRead::Read:
    case SeriesRead::EndOfInput: return StatusSuccess;
    case SeriesRead::Malformed: return StatusBadContent;
    case SeriesRead::TooLong: return StatusTooLong;
    case SeriesRead::ReadFailure: return StatusInputUnreadable;
  }
  return StatusBadContent;
}

SeriesRead readIntervalSeries(NumberReader& reader, IntervalSeries& series, int limit, OverLimit overLimit) {
  std::int64_t header[4] = {};
  for (int field = 0; field < 4; ++field) {
    Conversion result = readInteger(reader, Int16Lowest, Int16Highest, header[field]);
    if (result == Conversion::EndOfInput && field == 0) return failure(reader, SeriesRead::EndOfInput);
    if (result != Conversion::Converted) return failure(reader, SeriesRead::Malformed);
  }
  series.subject = static_cast<std::int16_t>(header[0]);
  series.condition = static_cast<std::int16_t>(header[1]);
  series.task = static_cast<std::int16_t>(header[2]);
  series.count = static_cast<std::int16_t>(header[3]);
  if (series.count > limit && overLimit == OverLimit::RefuseAfterHeader) return SeriesRead::TooLong;
  // Once a time fails, every later read fails on the same text: the record fails as a whole.
  for (int i = 0; i < series.count; ++i) {
    if (i >= limit) return failure(reader, SeriesRead::Malformed);
    std::int64_t time = 0;
    if (readInteger(reader, Int32Lowest, Int32Highest, time) != Conversion::Converted) {
      return failure(reader, SeriesRead::Malformed);
    }
    series.times[i] = static_cast<std::int32_t>(time);
  }
  skipWhiteSpace(reader);
  if (series.count < 0) return SeriesRead::Malformed;
  return failure(reader, SeriesRead::Read);
}
