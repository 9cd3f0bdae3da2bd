/*
 * Checks number reading and the interval series reading that draws on the same NumberReader, by
 * putting small texts in temporary files and comparing the values and statuses that come back. The
 * number tests mainly go through readAll, which gathers integers up to the first result other than
 * Converted, while the record tests call readIntervalSeries on an opened reader and look at its
 * status, record and note. A reader is opened before it is read and closed afterwards, and the
 * directory must outlive that use. Tables of cases run under SCOPED_TRACE, so a failure names its
 * case.
 */
#include "io/number_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "io/interval_series.h"
#include "support/temporary_directory.h"

namespace {

// Kept in 64 bits because readInteger takes its bounds and gives its value in that width, so a
// number just outside 32 bits can still be compared.
constexpr std::int64_t Int32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Highest = std::numeric_limits<std::int32_t>::max();

// Reads numbers in 32-bit range until the first result that is not Converted.
struct Outcome {
  std::vector<std::int64_t> values;
  // The result that ended the loop, so it is never Converted: either the input ran out or a field
  // was refused.
  Conversion last;
};

// Opening is checked with EXPECT_TRUE because the ASSERT macros return without a value and cannot
// be used in a function that returns an Outcome.
Outcome readAll(const std::string& text, std::int64_t lowest = Int32Lowest, std::int64_t highest = Int32Highest) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("numbers.txt"), text);
  auto reader = std::make_unique<NumberReader>();
  EXPECT_TRUE(openNumberReader(*reader, directory.file("numbers.txt")));
  Outcome outcome;
  for (;;) {
    std::int64_t value = 0;
    // The value is looked at only after Converted, so whatever a failing read leaves in it does
    // not reach the outcome.
    outcome.last = readInteger(*reader, lowest, highest, value);
    if (outcome.last != Conversion::Converted) break;
    outcome.values.push_back(value);
  }
  closeNumberReader(*reader);
  return outcome;
}

TEST(NumberReader, ConvertsLikeTheCLibraryWithRangeChecks) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::int64_t> values;
    Conversion last;
  };
  // Reading ends at the first refused field: "12.5 7" gives 12, then the next read meets the point
  // and the 7 is never reached. The text 18446744073709554000 is 2^64 + 2384, so a conversion that
  // wrapped would yield 2384, inside the 32-bit range, and be wrongly accepted.
  const Case cases[] = {
      {"empty", "", {}, Conversion::EndOfInput},
      {"white space only", " \t\r\n\v\f ", {}, Conversion::EndOfInput},
      {"signs and separators", "12\t-7\n+3 \r\n 0", {12, -7, 3, 0}, Conversion::EndOfInput},
      {"fraction stops at the point", "12.5 7", {12}, Conversion::NotConverted},
      {"sign without digits", "4 - 5", {4}, Conversion::NotConverted},
      {"sign at the end", "4 +", {4}, Conversion::NotConverted},
      {"letters", "1 x", {1}, Conversion::NotConverted},
      {"32-bit limits", "2147483647 -2147483648", {2147483647, -2147483648LL}, Conversion::EndOfInput},
      {"just beyond 32 bits", "2147483648", {}, Conversion::NotConverted},
      {"just below 32 bits", "-2147483649", {}, Conversion::NotConverted},
      {"beyond 64 bits does not wrap", "18446744073709554000", {}, Conversion::NotConverted},
      {"very long digit run", std::string(300, '9'), {}, Conversion::NotConverted},
      {"leading zeros", "000000000000000000000000042", {42}, Conversion::EndOfInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome = readAll(c.text);
    EXPECT_EQ(outcome.values, c.values);
    EXPECT_EQ(outcome.last, c.last);
  }
}

TEST(NumberReader, SixteenBitRangeForHeaders) {
  // Both ends of the range are themselves accepted; 32768 is one past the upper end and stops the
  // reading.
  Outcome outcome = readAll("32767 -32768 32768", -32768, 32767);
  EXPECT_EQ(outcome.values, (std::vector<std::int64_t>{32767, -32768}));
  EXPECT_EQ(outcome.last, Conversion::NotConverted);
}

TEST(NumberReader, NumbersAcrossBlockBoundariesReadWhole) {
  // Put a number across every position near the first and second block boundary.
  for (std::size_t offset : {NumberReaderBlockSize - 3, NumberReaderBlockSize - 1, NumberReaderBlockSize,
                             2 * NumberReaderBlockSize - 2}) {
    SCOPED_TRACE(offset);
    // Blanks push the number to the chosen offset. Three bytes before the boundary, "-12" ends one
    // block and "34567" begins the next; one byte before it, the sign stands alone at the end of
    // the block.
    std::string text(offset, ' ');
    text += "-1234567 89";
    Outcome outcome = readAll(text);
    EXPECT_EQ(outcome.values, (std::vector<std::int64_t>{-1234567, 89}));
    EXPECT_EQ(outcome.last, Conversion::EndOfInput);
  }
}

TEST(NumberReader, ADirectoryFailsToReadRatherThanEnding) {
  TemporaryDirectory directory;
  auto reader = std::make_unique<NumberReader>();
  ASSERT_TRUE(openNumberReader(*reader, directory.path.string()));
  std::int64_t value = 0;
  // A failed read gives the same status as a true end of input, so a caller must look at
  // readFailed to tell them apart. readIntervalSeries reports the difference itself, as
  // ReadFailure.
  EXPECT_EQ(readInteger(*reader, 0, 10, value), Conversion::EndOfInput);
  EXPECT_TRUE(reader->readFailed);
  closeNumberReader(*reader);
  IntervalSeries series;
  ASSERT_TRUE(openNumberReader(*reader, directory.path.string()));
  EXPECT_EQ(readIntervalSeries(*reader, series, 500, OverLimit::FailAtNextTime), SeriesRead::ReadFailure);
  closeNumberReader(*reader);
}

TEST(IntervalSeriesReader, RecordBoundariesAndLimits) {
  struct Case {
    const char* name;
    std::string text;
    int limit;
    // Decides the status when the count exceeds the limit: "1 2 3 4 0 100 200 300" with limit 3
    // gives TooLong under RefuseAfterHeader and Malformed under FailAtNextTime.
    OverLimit overLimit;
    std::vector<SeriesRead> results;  // in turn until the first result that is not Read
  };
  const auto refuse = OverLimit::RefuseAfterHeader;
  const auto fail = OverLimit::FailAtNextTime;
  // A record is three labels, a count and that many times, with line ends counting as plain white
  // space. Input that stops inside a record is Malformed; EndOfInput is for input that stops
  // between records.
  const Case cases[] = {
      {"two records on one line", "1 2 3 2 0 500 4 5 6 1 7\n", 10, refuse,
       {SeriesRead::Read, SeriesRead::Read, SeriesRead::EndOfInput}},
      {"a record split over lines", "1\n2\n3\n2\n0\n500\n\n\n", 10, refuse, {SeriesRead::Read, SeriesRead::EndOfInput}},
      {"count zero passes", "1 2 3 0", 10, refuse, {SeriesRead::Read, SeriesRead::EndOfInput}},
      {"negative count", "1 2 3 -1 5", 10, refuse, {SeriesRead::Malformed}},
      {"three header numbers", "1 2 3", 10, refuse, {SeriesRead::Malformed}},
      {"count above the times present", "1 2 3 4 0 100 200", 10, refuse, {SeriesRead::Malformed}},
      {"trailing text", "1 2 3 1 0 end", 10, refuse, {SeriesRead::Read, SeriesRead::Malformed}},
      {"count at the limit", "1 2 3 3 0 100 200", 3, refuse, {SeriesRead::Read, SeriesRead::EndOfInput}},
      {"count above the limit, refused after the header", "1 2 3 4 0 100 200 300", 3, refuse, {SeriesRead::TooLong}},
      {"count above the limit, failing at the next time", "1 2 3 4 0 100 200 300", 3, fail, {SeriesRead::Malformed}},
      {"header number beyond 16 bits", "1 2 40000 1 0", 10, refuse, {SeriesRead::Malformed}},
      {"time beyond 32 bits", "1 2 3 1 4294967296", 10, refuse, {SeriesRead::Malformed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    writeWholeFile(directory.file("in.txt"), c.text);
    auto reader = std::make_unique<NumberReader>();
    auto series = std::make_unique<IntervalSeries>();
    ASSERT_TRUE(openNumberReader(*reader, directory.file("in.txt")));
    std::vector<SeriesRead> results;
    for (;;) {
      SeriesRead result = readIntervalSeries(*reader, *series, c.limit, c.overLimit);
      results.push_back(result);
      // The longest expected list has three results, so stopping at six turns a reader that keeps
      // returning Read into a failed comparison instead of an endless loop.
      if (result != SeriesRead::Read || results.size() > 5) break;
    }
    closeNumberReader(*reader);
    EXPECT_EQ(results, c.results);
  }
}

// A record over the limit read whole for what else it needs: its times after the limit go to
// beyond, its note names the times it needs, and the next record is read as ever; a failure
// after the limit is named with the limit beside it, with the limit's status (Malformed).
TEST(IntervalSeriesReader, ARecordOverTheLimitIsReadWholeIntoBeyond) {
  struct Case {
    const char* name;
    std::string text;
    SeriesProblem problem;
    std::vector<std::int32_t> beyond;  // the times after the limit of 3
    // Also what skipRestOfSeries is expected to return: false when the input ended inside the
    // failing record, leaving nothing to go on to.
    bool nextRecordRead;
  };
  const Case cases[] = {
      {"read to its end", "1 2 3 6 0 100 200 300 400 500\n7 8 9 1 5\n", SeriesProblem::TooManyTimes, {300, 400, 500},
       true},
      {"a word after the limit", "1 2 3 6 0 100 200 300 late 500\n7 8 9 1 5\n", SeriesProblem::TimeNotNumber, {300},
       true},
      {"the file ends after the limit", "1 2 3 6 0 100 200 300", SeriesProblem::TimesMissing, {300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    writeWholeFile(directory.file("in.txt"), c.text);
    auto reader = std::make_unique<NumberReader>();
    auto series = std::make_unique<IntervalSeries>();
    ASSERT_TRUE(openNumberReader(*reader, directory.file("in.txt")));
    std::vector<std::int32_t> beyond;
    SeriesDiagnostic note;
    EXPECT_EQ(readIntervalSeries(*reader, *series, 3, OverLimit::FailAtNextTime, &note, &beyond), SeriesRead::Malformed);
    EXPECT_EQ(note.problem, c.problem);
    // The count in the header sets this, not the times found, so it is 6 even where the file ends
    // after four times.
    EXPECT_EQ(note.neededTimes, 6);
    EXPECT_EQ(note.timesLimit, 3);
    EXPECT_EQ(std::vector<std::int32_t>(series->times.begin(), series->times.begin() + 3),
              (std::vector<std::int32_t>{0, 100, 200}));
    // Beyond may hold more than the case lists, and only the leading part is compared. The size
    // must be asserted first, since the iterator range below would otherwise run past the end.
    ASSERT_GE(beyond.size(), c.beyond.size());
    EXPECT_EQ(std::vector<std::int32_t>(beyond.begin(), beyond.begin() + static_cast<long>(c.beyond.size())), c.beyond);
    // Must come before the next read, to pass over what is left of the failing record: after
    // "late" the 500 is still unread, and the next record starts at 7.
    EXPECT_EQ(skipRestOfSeries(*reader, *series), c.nextRecordRead);
    if (c.nextRecordRead) {
      EXPECT_EQ(readIntervalSeries(*reader, *series, 3, OverLimit::FailAtNextTime, &note, &beyond), SeriesRead::Read);
      EXPECT_EQ(series->subject, 7);
      // The same note is passed again, so this shows that the 6 from the earlier record does not
      // linger once a record fits the limit.
      EXPECT_EQ(note.neededTimes, 0);
    }
    closeNumberReader(*reader);
  }
}

}  // namespace

namespace {

// Random runs of digits (with leading zeros, signs, and runs longer than eight), each read as the
// C library would: the value when it lies in range, else not converted.
TEST(NumberReader, DigitRunsOfEveryLengthReadAsTheirValue) {
  // A fixed start makes the sequence repeatable. It must not be zero, because the shifts and
  // exclusive ors would then yield zero for ever.
  std::uint64_t state = 88172645463325252ULL;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int round = 0; round < 300; ++round) {
    std::string text;
    std::vector<std::string> fields;
    const int count = 1 + static_cast<int>(next() % 40);
    for (int i = 0; i < count; ++i) {
      std::string field;
      if (next() % 5 == 0) field += next() % 2 ? '-' : '+';
      const int digits = 1 + static_cast<int>(next() % 24);
      // Each of the first three digits has a one in three chance of being taken modulo 1, which
      // forces a zero and makes leading zeros common.
      for (int d = 0; d < digits; ++d) field += static_cast<char>('0' + next() % (d < 3 && next() % 3 == 0 ? 1 : 10));
      fields.push_back(field);
      text += field + std::string(1 + next() % 3, " \n\t"[next() % 3]);
    }
    // These bounds are -2^62 and 2^62 - 1, wider than the 2^59 at which the expected values stop,
    // so the cut-off tested here is not the range passed in.
    const Outcome outcome = readAll(text, std::numeric_limits<std::int64_t>::min() / 2,
                                    std::numeric_limits<std::int64_t>::max() / 2);
    std::vector<std::int64_t> expected;
    for (const std::string& field : fields) {
      // Values up to 2^59 are read exactly; the ranges here hold every such value.
      const bool negative = field[0] == '-';
      const std::string digits = field.substr(field[0] == '-' || field[0] == '+' ? 1 : 0);
      const std::size_t significant = digits.find_first_not_of('0');
      // A run of zeros keeps a single "0", as substr would throw on npos. The length test that
      // follows must come before stoull, which throws on runs too long for 64 bits; the generator
      // makes up to 24 digits.
      const std::string kept = significant == std::string::npos ? "0" : digits.substr(significant);
      // More than 18 significant digits is at least 10^18, beyond 2^59.
      if (kept.size() > 18 || std::stoull(kept) >= (std::uint64_t{1} << 59)) break;
      const std::uint64_t magnitude = std::stoull(kept);
      expected.push_back(negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude));
    }
    SCOPED_TRACE(text);
    EXPECT_EQ(outcome.values, expected);
    // A shorter expected list means the loop above broke off at a field that is too large, which
    // is where readAll should have stopped as well.
    EXPECT_EQ(outcome.last, expected.size() == fields.size() ? Conversion::EndOfInput : Conversion::NotConverted);
  }
}

}  // namespace
