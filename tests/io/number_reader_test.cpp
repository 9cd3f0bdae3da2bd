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

constexpr std::int64_t Int32Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Highest = std::numeric_limits<std::int32_t>::max();

// Reads numbers in 32-bit range until the first result that is not Converted.
struct Outcome {
  std::vector<std::int64_t> values;
  Conversion last;
};

Outcome readAll(const std::string& text, std::int64_t lowest = Int32Lowest, std::int64_t highest = Int32Highest) {
  TemporaryDirectory directory;
  writeWholeFile(directory.file("numbers.txt"), text);
  auto reader = std::make_unique<NumberReader>();
  EXPECT_TRUE(openNumberReader(*reader, directory.file("numbers.txt")));
  Outcome outcome;
  for (;;) {
    std::int64_t value = 0;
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
  Outcome outcome = readAll("32767 -32768 32768", -32768, 32767);
  EXPECT_EQ(outcome.values, (std::vector<std::int64_t>{32767, -32768}));
  EXPECT_EQ(outcome.last, Conversion::NotConverted);
}

TEST(NumberReader, NumbersAcrossBlockBoundariesReadWhole) {
  // Put a number across every position near the first and second block boundary.
  for (std::size_t offset : {NumberReaderBlockSize - 3, NumberReaderBlockSize - 1, NumberReaderBlockSize,
                             2 * NumberReaderBlockSize - 2}) {
    SCOPED_TRACE(offset);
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
    OverLimit overLimit;
    std::vector<SeriesRead> results;  // in turn until the first result that is not Read
  };
  const auto refuse = OverLimit::RefuseAfterHeader;
  const auto fail = OverLimit::FailAtNextTime;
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
      if (result != SeriesRead::Read || results.size() > 5) break;
    }
    closeNumberReader(*reader);
    EXPECT_EQ(results, c.results);
  }
}

}  // namespace
