// BinarySeries: one record of the binary-series file (labels, count, recuperation and values).
// readBinarySeries reads the next record whole or says why not; it never stores past MaxSeriesValues.
#pragma once

#include <cstdint>
#include <vector>

#include "io/number_reader.h"

inline constexpr int MaxSeriesValues = 10000;

struct BinarySeries {
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
  std::int32_t interval = 0;  // the bin width; the conversion writes widths beyond 16 bits
  std::int32_t count = 0;
  double recuperation = 0.0;
  std::vector<std::int16_t> values = std::vector<std::int16_t>(MaxSeriesValues);  // room sized once per run
};

enum class SeriesReadResult {
  Read,         // every field and all count values were converted (count 0 included)
  EndOfInput,   // the input ended before the first number of a record: the normal end
  FormatError,  // the record cannot be read whole (status 3)
};

// Reads "subject condition task interval count recuperation" and count values, then the white
// space after them. A header field or value that is not a number in range (subject, condition,
// task, count and values 16-bit, interval 32-bit), the end of the input inside a record, a
// negative count and a count above valueLimit give FormatError. A valueLimit above 32767 (a run
// with a raised bin limit) lets the count reach it. A read failure of the file shows as EndOfInput
// or FormatError with reader.readFailed set. Requires: valueLimit <= series.values.size().
SeriesReadResult readBinarySeries(NumberReader& reader, BinarySeries& series, int valueLimit = MaxSeriesValues);
