#include "io/interval_series.h"

#include <cstdint>

namespace {

SeriesRead failure(const NumberReader& reader, SeriesRead otherwise) {
  return reader.readFailed ? SeriesRead::ReadFailure : otherwise;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text without the "..." that marks a field cut short for a note.
std::string uncut(const std::string& text) {
  return text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0 ? text.substr(0, text.size() - 3) : text;
}

// Whether text is an optional sign and digits only: a whole number, though maybe out of range.
bool isWholeNumberText(const std::string& field) {
  const std::string text = uncut(field);
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return false;
  }
  return true;
}

// Whether text is a number written with a decimal point or an exponent, such as 1.345 or 2e3.
bool isRealNumberText(const std::string& field) {
  const std::string text = uncut(field);
  std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  bool digits = false;
  bool marked = false;
  while (i < text.size() && isDigit(text[i])) digits = ++i > 0;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    marked = true;
    ++i;
    while (i < text.size() && isDigit(text[i])) digits = ++i > 0;
  }
  if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    marked = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == exponentStart) return false;
  }
  return digits && marked && i == text.size();
}

// Fills the place and text of the field that failed.
void locateField(NumberReader& reader, SeriesDiagnostic& diagnostic, SeriesProblem problem) {
  diagnostic.problem = problem;
  diagnostic.warning = false;
  diagnostic.line = reader.tokenLine;
  diagnostic.field = reader.tokenField;
  diagnostic.text = fieldText(reader);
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

SeriesRead readIntervalSeries(NumberReader& reader, IntervalSeries& series, int limit, OverLimit overLimit,
                              SeriesDiagnostic* diagnostic, std::vector<std::int32_t>* beyond) {
  SeriesDiagnostic unused;
  SeriesDiagnostic& note = diagnostic != nullptr ? *diagnostic : unused;
  note = SeriesDiagnostic{};
  series.fieldsLeft = -1;
  series.insideField = false;
  std::int64_t header[4] = {};
  for (int field = 0; field < 4; ++field) {
    Conversion result = readInteger(reader, Int16Lowest, Int16Highest, header[field]);
    if (field == 0) {
      series.line = reader.line;
      note.seriesLine = reader.line;
    }
    if (result == Conversion::EndOfInput && field == 0) return failure(reader, SeriesRead::EndOfInput);
    if (result == Conversion::Converted) continue;
    if (reader.readFailed) {
      note.problem = SeriesProblem::ReadFailure;
      return SeriesRead::ReadFailure;
    }
    if (result == Conversion::EndOfInput) {
      note.problem = SeriesProblem::HeaderCut;
      note.line = reader.line;
      note.value = field;
      return SeriesRead::Malformed;
    }
    if (diagnostic != nullptr) {
      locateField(reader, note, SeriesProblem::HeaderNotNumber);
      if (bytesConsumed(reader) <= 3 + 1 && note.text.rfind("\\xEF\\xBB\\xBF", 0) == 0) {
        note.problem = SeriesProblem::ByteOrderMark;
      } else if (isWholeNumberText(note.text)) {
        note.problem = SeriesProblem::HeaderOutOfRange;
      }
    }
    return SeriesRead::Malformed;
  }
  series.subject = static_cast<std::int16_t>(header[0]);
  series.condition = static_cast<std::int16_t>(header[1]);
  series.task = static_cast<std::int16_t>(header[2]);
  series.count = static_cast<std::int16_t>(header[3]);
  note.labelsRead = true;
  note.subject = series.subject;
  note.condition = series.condition;
  note.task = series.task;
  if (series.count < 0) {
    note.problem = SeriesProblem::CountNegative;
    note.line = reader.tokenLine;
    note.field = reader.tokenField;
    note.value = series.count;
  }
  if (series.count > limit && overLimit == OverLimit::RefuseAfterHeader) {
    note.problem = SeriesProblem::TooManyTimes;
    note.value = series.count;
    note.limit = limit;
    note.neededTimes = series.count;
    note.timesLimit = limit;
    series.fieldsLeft = series.count;
    return SeriesRead::TooLong;
  }
  // Once a time fails, every later read fails on the same text: the record fails as a whole.
  bool decreasing = false;
  std::int32_t previous = 0;
  // The times are read through a cursor held apart from the reader; it goes back into the reader
  // before every other read and before every return.
  QuickCursor at = quickCursor(reader);
  const bool readBeyond = beyond != nullptr && overLimit == OverLimit::FailAtNextTime && series.count > limit;
  if (readBeyond && beyond->size() < static_cast<std::size_t>(series.count - limit)) {
    beyond->resize(static_cast<std::size_t>(series.count - limit));
  }
  // A failure after the limit keeps the status the limit gives (3) and names the limit too.
  auto overLimitToo = [&](SeriesRead read) {
    if (!readBeyond) return read;
    note.neededTimes = series.count;
    note.timesLimit = limit;
    return SeriesRead::Malformed;
  };
  for (int i = 0; i < series.count; ++i) {
    if (i >= limit && !readBeyond) {
      putCursor(reader, at);
      note.problem = SeriesProblem::TooManyTimes;
      note.warning = false;
      note.value = series.count;
      note.limit = limit;
      note.neededTimes = series.count;
      note.timesLimit = limit;
      series.fieldsLeft = series.count - i;
      return failure(reader, SeriesRead::Malformed);
    }
    std::int64_t time = 0;
    if (!readQuickInteger(reader, at, Int32Lowest, Int32Highest, time)) {
      putCursor(reader, at);
      const Conversion result = readIntegerStepwise(reader, Int32Lowest, Int32Highest, time);
      at = quickCursor(reader);
      if (result != Conversion::Converted) {
        note.warning = false;
        if (reader.readFailed) {
          note.problem = SeriesProblem::ReadFailure;
          return overLimitToo(SeriesRead::ReadFailure);
        }
        if (result == Conversion::EndOfInput) {
          note.problem = SeriesProblem::TimesMissing;
          note.line = reader.line;
          note.value = i;
          note.limit = series.count;
          return overLimitToo(SeriesRead::Malformed);
        }
        // Text that goes straight on from the time before ("1.5" read as 1, then ".5") belongs to
        // that time's field, so the failing one has not begun.
        series.fieldsLeft = series.count - i - (reader.tokenContinues ? 0 : 1);
        series.insideField = true;
        if (diagnostic != nullptr) {
          locateField(reader, note, SeriesProblem::TimeNotNumber);
          if (isWholeNumberText(note.text)) {
            note.problem = SeriesProblem::TimeOutOfRange;
          } else if (isRealNumberText(note.text)) {
            note.problem = SeriesProblem::TimeNotWhole;
          }
          note.value = i + 1;
        }
        return overLimitToo(SeriesRead::Malformed);
      }
    }
    if (placeRecordTime(series, beyond, i, limit, static_cast<std::int32_t>(time), previous, decreasing, note)) {
      note.line = reader.tokenLine;
      note.field = reader.tokenField;
    }
  }
  putCursor(reader, at);
  skipWhiteSpace(reader);
  if (series.count < 0) return SeriesRead::Malformed;
  if (readBeyond) {
    const SeriesRead read = failure(reader, SeriesRead::Malformed);
    if (read == SeriesRead::ReadFailure) {
      note.problem = SeriesProblem::ReadFailure;
      return overLimitToo(read);
    }
    note.problem = SeriesProblem::TooManyTimes;
    note.warning = false;
    note.line = 0;
    note.field = 0;
    note.text.clear();
    note.value = series.count;
    note.limit = limit;
    series.fieldsLeft = 0;
    series.insideField = false;
    return overLimitToo(read);
  }
  return failure(reader, SeriesRead::Read);
}

bool skipRestOfSeries(NumberReader& reader, IntervalSeries& series) {
  if (series.fieldsLeft < 0) return false;
  // The failing field was read up to its first bad byte; pass over the rest of it.
  if (series.insideField) skipFieldRest(reader);
  for (long long left = series.fieldsLeft; left > 0; --left) {
    if (!skipField(reader)) return false;
  }
  skipWhiteSpace(reader);
  series.fieldsLeft = -1;
  series.insideField = false;
  return !reader.readFailed;
}
