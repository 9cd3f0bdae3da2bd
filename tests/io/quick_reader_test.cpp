// The quick path of readInteger and of the times loop against the stepwise conversion: the same
// texts read both ways give the same values, results, lines, fields and field texts, wherever the
// block boundary falls.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "io/interval_series.h"
#include "io/number_reader.h"
#include "support/temporary_directory.h"

namespace {

// Everything a read leaves that a note or a later read can see.
struct FieldStep {
  Conversion result = Conversion::EndOfInput;
  std::int64_t value = 0;
  long long consumed = 0;
  long long line = 0;
  int fieldsOnLine = 0;
  long long tokenLine = 0;
  int tokenField = 0;
  bool tokenContinues = false;
  std::string text;

  bool operator==(const FieldStep&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FieldStep& step) {
  return out << "{result " << static_cast<int>(step.result) << ", value " << step.value << ", consumed "
             << step.consumed << ", line " << step.line << "/" << step.fieldsOnLine << ", field "
             << step.tokenLine << ":" << step.tokenField << (step.tokenContinues ? " continued" : "") << ", text '"
             << step.text << "'}";
}

// Reads every field of path with readInteger (quick) or readIntegerStepwise, passing over each
// field that is not converted, until the input ends.
std::vector<FieldStep> readFields(const std::string& path, std::int64_t lowest, std::int64_t highest, bool quick,
                                  long long padding) {
  auto reader = std::make_unique<NumberReader>();
  EXPECT_TRUE(openNumberReader(*reader, path));
  std::vector<FieldStep> steps;
  for (int guard = 0; guard < 1000; ++guard) {
    FieldStep step;
    step.result = quick ? readInteger(*reader, lowest, highest, step.value)
                        : readIntegerStepwise(*reader, lowest, highest, step.value);
    step.consumed = bytesConsumed(*reader) - padding;
    step.line = reader->line;
    step.fieldsOnLine = reader->fieldsOnLine;
    step.tokenLine = reader->tokenLine;
    step.tokenField = reader->tokenField;
    step.tokenContinues = reader->tokenContinues;
    step.text = fieldText(*reader);
    steps.push_back(step);
    if (step.result == Conversion::EndOfInput) break;
    if (step.result == Conversion::NotConverted) skipFieldRest(*reader);
  }
  closeNumberReader(*reader);
  return steps;
}

constexpr std::int64_t Wide = std::numeric_limits<std::int64_t>::max() / 2;

TEST(QuickReader, ReadsEveryFieldAsTheStepwiseConversionDoes) {
  struct Case {
    const char* name;
    std::string text;
    std::int64_t lowest;
    std::int64_t highest;
  };
  const Case cases[] = {
      {"16-bit edges", "32767 -32768 32768 -32769 +32767 0 -0 +0 00032767 65535", Int16Lowest, Int16Highest},
      {"32-bit edges", "2147483647 -2147483648 2147483648 -2147483649 4294967296 -2147483647", Int32Lowest,
       Int32Highest},
      {"eight digits and more", "99999999 100000000 12345678 -87654321 1234567 123456789012", Int32Lowest,
       Int32Highest},
      {"signs", "+5 -5 - + +-5 -+5 --5 5- 5+5 -0", Int32Lowest, Int32Highest},
      {"leading zeros", "0000000000000000000000000042 000000000000000012 0000000000000000012 00000012 0",
       Int32Lowest, Int32Highest},
      {"fractions and exponents", "1200.5 7 1.345 .5 12e3 1,5 3.", Int32Lowest, Int32Highest},
      {"NUL bytes", std::string("12\0 34 \0\0 5\0", 12), Int32Lowest, Int32Highest},
      {"CRLF and other white space", "1\r\n2\r\n\r\n3\r\n\t\v\f 4\n\n", Int32Lowest, Int32Highest},
      {"fields that go straight on", "12-5 3+4 7x 8 9-", Int32Lowest, Int32Highest},
      {"the saturation bound", "576460752303423487 576460752303423488 -576460752303423487 999999999999999999 "
                               "1000000000000000000 12345678901234567890 18446744073709551617",
       -Wide, Wide},
      {"letters and marks", "\xEF\xBB\xBF" "1 subject 1 S01 x9 0x10 \xFF 3", Int32Lowest, Int32Highest},
  };
  TemporaryDirectory directory;
  const std::string path = directory.file("fields.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text alone, then with the block boundary at every place in it and in the margin
    // before it, after white space with a line end now and then, and with or without a tail.
    for (std::size_t shift = 0; shift <= c.text.size() + QuickReadMargin + 2; ++shift) {
      SCOPED_TRACE(shift);
      std::string padding(shift == 0 ? 0 : NumberReaderBlockSize - shift, ' ');
      for (std::size_t i = 60; i < padding.size(); i += 61) padding[i] = '\n';
      const std::string tail = shift % 2 == 0 ? "" : std::string(QuickReadMargin + 8, ' ');
      writeWholeFile(path, padding + c.text + tail);
      const auto padded = static_cast<long long>(padding.size());
      const std::vector<FieldStep> quick = readFields(path, c.lowest, c.highest, true, padded);
      const std::vector<FieldStep> stepwise = readFields(path, c.lowest, c.highest, false, padded);
      ASSERT_EQ(quick, stepwise);
    }
  }
}

// What one read of a record leaves: its result, the record and the note.
struct RecordStep {
  SeriesRead result = SeriesRead::EndOfInput;
  std::vector<std::int32_t> record;  // labels, count and times of a record read
  SeriesProblem problem = SeriesProblem::None;
  long long seriesLine = 0, line = 0;
  int field = 0;
  std::string text;
  long long value = 0, limit = 0;
  bool warning = false;
  long long fieldsLeft = 0;
  bool insideField = false;
  long long consumed = 0;  // within the text; white space after it is not counted

  bool operator==(const RecordStep&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RecordStep& step) {
  out << "{result " << static_cast<int>(step.result) << ", record";
  for (std::int32_t number : step.record) out << " " << number;
  return out << ", problem " << static_cast<int>(step.problem) << " series line " << step.seriesLine << " at "
             << step.line << ":" << step.field << " '" << step.text << "' value " << step.value << " limit "
             << step.limit << (step.warning ? " warning" : "") << ", fields left " << step.fieldsLeft
             << (step.insideField ? " inside" : "") << ", consumed " << step.consumed << "}";
}

std::vector<RecordStep> readRecords(const std::string& path, std::size_t textSize, long long padding, int limit,
                                    OverLimit overLimit) {
  auto reader = std::make_unique<NumberReader>();
  auto series = std::make_unique<IntervalSeries>();
  EXPECT_TRUE(openNumberReader(*reader, path));
  std::vector<RecordStep> steps;
  for (int guard = 0; guard < 8; ++guard) {
    SeriesDiagnostic note;
    RecordStep step;
    step.result = readIntervalSeries(*reader, *series, limit, overLimit, &note);
    if (step.result == SeriesRead::Read) {
      step.record = {series->subject, series->condition, series->task, series->count};
      step.record.insert(step.record.end(), series->times.begin(), series->times.begin() + series->count);
    }
    step.problem = note.problem;
    step.seriesLine = note.seriesLine;
    step.line = note.line;
    step.field = note.field;
    step.text = note.text;
    step.value = note.value;
    step.limit = note.limit;
    step.warning = note.warning;
    step.fieldsLeft = series->fieldsLeft;
    step.insideField = series->insideField;
    step.consumed = std::min(bytesConsumed(*reader) - padding, static_cast<long long>(textSize));
    steps.push_back(step);
    // Past a failing record as keep-going passes over it.
    if (step.result != SeriesRead::Read && !skipRestOfSeries(*reader, *series)) break;
  }
  closeNumberReader(*reader);
  return steps;
}

TEST(QuickReader, ReadsRecordsAndTheirNotesAsTheStepwiseConversionDoes) {
  struct Case {
    const char* name;
    std::string text;  // shorter than QuickReadMargin, so that alone it is read stepwise
    int limit;
    OverLimit overLimit;
  };
  const auto refuse = OverLimit::RefuseAfterHeader;
  const auto fail = OverLimit::FailAtNextTime;
  const Case cases[] = {
      {"a plain record", "1 2 3 4 0 500 900 1400\n", 10, refuse},
      {"a time that decreases", "1 2 3 4 0 500 400 900\n", 10, refuse},
      {"a fraction", "1 2 3 3 100 1.345 300 7", 10, refuse},
      {"a fraction straight after a time", "1 2 3 3 1200.5 7 8 9", 10, refuse},
      {"a fraction in the last time", "1 2 3 2 5 6.5 1 1 1 1", 10, refuse},
      {"a word", "1 2 3 3 0 late 9\n", 10, refuse},
      {"a time beyond 32 bits", "1 2 3 2 0 4294967296", 10, refuse},
      {"times missing", "1 2 3 5 0 100\n200\n", 10, refuse},
      {"a negative count", "1 2 -3 -1 5 1 1 1 0", 10, refuse},
      {"a label beyond 16 bits", "1 2 40000 1 0\n", 10, refuse},
      {"CRLF", "1 2\r\n3 2 10\r\n20\r\n", 10, refuse},
      {"two records on a line", "1 2 3 2 10 20 4 5 6 1 7", 10, refuse},
      {"a NUL byte after a time", std::string("1 2 3 1 7\0 8 1 1 1 0", 20), 10, refuse},
      {"leading zeros past 18 digits", "1 2 3 1 00000000000000000000042", 10, refuse},
      {"above the limit, refused", "1 2 3 3 10 20 30 4 4 4 0", 2, refuse},
      {"above the limit, at the next time", "1 2 3 3 10 20 30 4 4 4 0", 2, fail},
  };
  TemporaryDirectory directory;
  const std::string path = directory.file("records.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LT(c.text.size(), QuickReadMargin);
    writeWholeFile(path, c.text);
    const std::vector<RecordStep> stepwise = readRecords(path, c.text.size(), 0, c.limit, c.overLimit);
    // Blanks after the text put every field on the quick path; blanks before it move the block
    // boundary to every place in the text and in the margin before it.
    for (std::size_t shift = 0; shift <= c.text.size() + QuickReadMargin + 2; ++shift) {
      SCOPED_TRACE(shift);
      const std::string padding(shift == 0 ? 0 : NumberReaderBlockSize - shift, ' ');
      writeWholeFile(path, padding + c.text + std::string(QuickReadMargin + 8, ' '));
      ASSERT_EQ(readRecords(path, c.text.size(), static_cast<long long>(padding.size()), c.limit, c.overLimit),
                stepwise);
    }
  }
}

}  // namespace
