#include "parameters/dependency/binary_series.h"

#include <cstdint>

SeriesReadResult readBinarySeries(NumberReader& reader, BinarySeries& series, int valueLimit) {
  struct HeaderField {
    std::int64_t lowest;
    std::int64_t highest;
  };
  const std::int64_t countHighest = valueLimit > Int16Highest ? valueLimit : Int16Highest;
  const HeaderField integerFields[5] = {{Int16Lowest, Int16Highest},
                                        {Int16Lowest, Int16Highest},
                                        {Int16Lowest, Int16Highest},
                                        {Int32Lowest, Int32Highest},
                                        {Int16Lowest, countHighest}};
  std::int64_t header[5] = {};
  for (int field = 0; field < 5; ++field) {
    Conversion result = readInteger(reader, integerFields[field].lowest, integerFields[field].highest, header[field]);
    if (result == Conversion::EndOfInput && field == 0) return SeriesReadResult::EndOfInput;
    if (result != Conversion::Converted) return SeriesReadResult::FormatError;
  }
  double recuperation = 0.0;
  if (readReal(reader, recuperation) != Conversion::Converted) return SeriesReadResult::FormatError;

  series.subject = static_cast<std::int16_t>(header[0]);
  series.condition = static_cast<std::int16_t>(header[1]);
  series.task = static_cast<std::int16_t>(header[2]);
  series.interval = static_cast<std::int32_t>(header[3]);
  series.count = static_cast<std::int32_t>(header[4]);
  series.recuperation = recuperation;
  // A negative count reads no values and can never be whole; a count beyond the storage is
  // refused before any value is stored.
  if (series.count < 0 || series.count > valueLimit) return SeriesReadResult::FormatError;

  // Once a value fails, every later read would fail on the same text: the record fails whole.
  for (int k = 0; k < series.count; ++k) {
    std::int64_t value = 0;
    if (readInteger(reader, Int16Lowest, Int16Highest, value) != Conversion::Converted) {
      return SeriesReadResult::FormatError;
    }
    series.values[k] = static_cast<std::int16_t>(value);
  }
  skipWhiteSpace(reader);
  return SeriesReadResult::Read;
}
