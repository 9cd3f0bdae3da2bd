/*
 * Feeds small scratch files to the number reader and checks what is converted, what is refused and
 * what text is left unread. The record tests call readBinarySeries until it returns something
 * other than Read, so one file can show several good records followed by a clean end or a format
 * error. The tests of single real numbers call readReal once and then look into the reader's block
 * to see where it stopped. Each file needs an open reader first, and the position inside that
 * reader carries over from call to call.
 */
#include "parameters/dependency/binary_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

using R = SeriesReadResult;

// The value must bring its own separator, as in " 1", because nothing is put between the copies.
std::string repeatedValues(int count, const char* value) {
  std::string text;
  for (int i = 0; i < count; ++i) text += value;
  return text;
}

// Reads the file record by record until a result other than Read, collecting the results and counts.
struct ReadTrace {
  std::vector<R> results;
  std::vector<int> counts;
};

// The results hold one entry more than the counts when reading ends normally, since the final
// EndOfInput or FormatError is recorded without a count.
ReadTrace traceReads(const std::string& path) {
  // Being static, the series is reused by later calls, so values of an earlier case are still in
  // it when the next file is read.
  static BinarySeries series;
  ReadTrace trace;
  NumberReader reader;
  // An ASSERT macro cannot be used here because it returns without a value, and this function
  // returns a trace.
  EXPECT_TRUE(openNumberReader(reader, path));
  // The bound ends the test even if the reader kept answering Read at the end of the file; the
  // longest case needs 3 turns.
  for (int guard = 0; guard < 10; ++guard) {
    R result = readBinarySeries(reader, series);
    trace.results.push_back(result);
    if (result != R::Read) break;
    trace.counts.push_back(series.count);
  }
  closeNumberReader(reader);
  return trace;
}

TEST(BinarySeriesReading, RecordBoundariesAndFailures) {
  const std::string twelve = " 0 1 1 1 0 1 1 0 0 1 1 1";
  struct Case {
    const char* name;
    std::string text;
    std::vector<R> results;
    std::vector<int> counts;
  };
  // Line ends count as plain white space, so a record may span lines or share one. The end of the
  // file is clean only before a record's first field; after that it is a format error. The count
  // 65537 is chosen with care: cut to 16 bits it would become 1, and the single value that follows
  // would make a wrong record look whole. The interval has a wider range than the labels: 123456
  // is accepted, 2147483648 is not.
  const Case cases[] = {
      {"empty file", "", {R::EndOfInput}, {}},
      {"only white space", " \n\t\n\n", {R::EndOfInput}, {}},
      {"trailing blank lines", "1 1 1 100 12 0.667" + twelve + "\n\n\n  \n", {R::Read, R::EndOfInput}, {12}},
      {"no line end at all", "1 1 1 100 12 0.667" + twelve, {R::Read, R::EndOfInput}, {12}},
      {"record split over lines", "1 1 1\n100 12\n0.667 0 1 1\n1 0 1 1 0 0 1 1 1\n", {R::Read, R::EndOfInput}, {12}},
      {"records sharing a line", "1 1 1 100 3 0.5 0 1 1 2 1 1 100 2 0.5 1 0\n", {R::Read, R::Read, R::EndOfInput}, {3, 2}},
      {"count zero is whole", "1 1 1 100 0 0.0\n", {R::Read, R::EndOfInput}, {0}},
      {"count larger than the values present", "1 1 1 100 13 0.667" + twelve + "\n", {R::FormatError}, {}},
      {"count -1", "1 1 1 100 -1 0.667" + twelve + "\n", {R::FormatError}, {}},
      {"file ends after the first field", "1\n", {R::FormatError}, {}},
      {"file ends inside the header", "1 1 1 100 12\n", {R::FormatError}, {}},
      {"header field not a number", "1 x 1 100 12 0.667" + twelve, {R::FormatError}, {}},
      {"first field not a number", "x 1 1 100 12 0.667" + twelve, {R::FormatError}, {}},
      {"recuperation not a number", "1 1 1 100 12 ." + twelve, {R::FormatError}, {}},
      {"value not a number", "1 1 1 100 3 0.5 0 y 1\n", {R::FormatError}, {}},
      {"failure after a good record", "1 1 1 100 3 0.5 0 1 1\n2 1 1 100 3 0.5 0 1\n", {R::Read, R::FormatError}, {3}},
      {"subject beyond 16 bits", "32768 1 1 100 1 0.5 1\n", {R::FormatError}, {}},
      {"task at the 16-bit bounds", "-32768 1 32767 100 1 0.5 1\n", {R::Read, R::EndOfInput}, {1}},
      {"count beyond 16 bits", "1 1 1 100 65537 0.5 1\n", {R::FormatError}, {}},
      {"value beyond 16 bits", "1 1 1 100 2 0.5 1 40000\n", {R::FormatError}, {}},
      {"interval beyond 16 bits", "1 1 1 123456 1 0.5 1\n", {R::Read, R::EndOfInput}, {1}},
      {"interval beyond 32 bits", "1 1 1 2147483648 1 0.5 1\n", {R::FormatError}, {}},
      {"count at the storage limit", "1 1 1 100 10000 0.5" + repeatedValues(10000, " 1") + "\n", {R::Read, R::EndOfInput}, {10000}},
      {"count beyond the storage limit", "1 1 1 100 10001 0.5" + repeatedValues(10001, " 1") + "\n", {R::FormatError}, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = writeScratchFile("read_case_" + std::to_string(index++) + ".txt", c.text);
    ReadTrace trace = traceReads(path);
    EXPECT_EQ(trace.results, c.results) << c.name;
    EXPECT_EQ(trace.counts, c.counts) << c.name;
  }
}

TEST(BinarySeriesReading, FieldsOfARecord) {
  std::string path = writeScratchFile("fields.txt", "    -3     2     7 123456    12 0.667 0 1 1 1 0 1 1 0 0 1 1 1\n");
  static BinarySeries series;
  NumberReader reader;
  ASSERT_TRUE(openNumberReader(reader, path));
  ASSERT_EQ(readBinarySeries(reader, series), R::Read);
  closeNumberReader(reader);
  EXPECT_EQ(series.subject, -3);
  EXPECT_EQ(series.condition, 2);
  EXPECT_EQ(series.task, 7);
  EXPECT_EQ(series.interval, 123456);
  EXPECT_EQ(series.count, 12);
  // Exact equality is right here: a correctly rounded reading of 0.667 gives the same double as
  // the literal.
  EXPECT_EQ(series.recuperation, 0.667);
  const std::int16_t expected[12] = {0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(series.values[k], expected[k]) << "value " << k;
}

// The recuperation field is read like "%lf": the longest prefix that is a decimal number.
TEST(RealReading, LongestDecimalPrefixCorrectlyRounded) {
  const double infinity = std::numeric_limits<double>::infinity();
  // 2^53 + 1 lies halfway between two doubles; digits beyond the 800th decide that it rounds up.
  const std::string justAboveHalfway = "9007199254740993." + std::string(900, '0') + "1";
  struct Case {
    const char* name;
    std::string text;
    Conversion conversion;
    double value;
    std::string rest;  // what is left after the conversion (white space skipped)
  };
  // An exponent counts only if it has digits, so "2ex" gives 2 and leaves "ex" unread. A lone sign
  // or point is different: the conversion fails, yet the character is used up, and only the "1"
  // after it remains. Hexadecimal, inf and nan are refused although C's own %lf accepts them. In
  // the case with 1000 fraction zeros the number is 25 times 10^-1002, and the exponent 1002
  // brings it back to 25, so neither part may overflow or vanish alone.
  const Case cases[] = {
      {"fixed", "0.750 1", Conversion::Converted, 0.75, "1"},
      {"correctly rounded", "0.1", Conversion::Converted, 0.1, ""},
      {"sign and exponent", "  -1.5e2 7", Conversion::Converted, -150.0, "7"},
      {"plus sign, capital exponent", "+25E-1", Conversion::Converted, 2.5, ""},
      {"no digits before the point", ".5", Conversion::Converted, 0.5, ""},
      {"no digits after the point", "5.e1 x", Conversion::Converted, 50.0, "x"},
      {"integer", "3 4", Conversion::Converted, 3.0, "4"},
      {"negative zero", "-0.000", Conversion::Converted, -0.0, ""},
      {"exponent letter without digits stays", "2ex", Conversion::Converted, 2.0, "ex"},
      {"exponent sign without digits stays", "3e+ 1", Conversion::Converted, 3.0, "e+ 1"},
      {"leading zeros", "000.00125", Conversion::Converted, 0.00125, ""},
      {"hexadecimal is not read", "0x1p3", Conversion::Converted, 0.0, "x1p3"},
      {"halfway rounds to even", "9007199254740993", Conversion::Converted, 9007199254740992.0, ""},
      {"long tail above halfway", justAboveHalfway, Conversion::Converted, 9007199254740994.0, ""},
      {"long run of leading fraction zeros", "0." + std::string(1000, '0') + "25e1002", Conversion::Converted, 25.0, ""},
      {"overflow gives infinity", "1e400", Conversion::Converted, infinity, ""},
      {"underflow gives zero", "1e-400", Conversion::Converted, 0.0, ""},
      {"subnormal", "4.9406564584124654e-324", Conversion::Converted, std::numeric_limits<double>::denorm_min(), ""},
      {"sign alone", "- 1", Conversion::NotConverted, 0.0, "1"},
      {"point alone", ". 1", Conversion::NotConverted, 0.0, "1"},
      {"letters", "abc", Conversion::NotConverted, 0.0, "abc"},
      {"inf is not a number here", "inf", Conversion::NotConverted, 0.0, "inf"},
      {"nan is not a number here", "nan", Conversion::NotConverted, 0.0, "nan"},
      {"end of input", " \n ", Conversion::EndOfInput, 0.0, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = writeScratchFile("real_case_" + std::to_string(index++) + ".txt", c.text);
    NumberReader reader;
    ASSERT_TRUE(openNumberReader(reader, path));
    double value = 0.0;
    EXPECT_EQ(readReal(reader, value), c.conversion) << c.name;
    // After a failed conversion the content of value is left unchecked, so these tests promise
    // nothing about it.
    if (c.conversion == Conversion::Converted) {
      EXPECT_EQ(value, c.value) << c.name;
      // Needed for "-0.000": negative and positive zero compare equal, so the line above would
      // pass with the sign lost.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.name;
    }
    skipWhiteSpace(reader);
    // The unread text in memory runs from position up to, but not including, filled.
    std::string rest(reader.block + reader.position, reader.block + reader.filled);
    EXPECT_EQ(rest, c.rest) << c.name;
    closeNumberReader(reader);
  }
}

// A number that starts in one block of the reader and ends in the next is read whole, and the
// look-ahead for an exponent leaves unused text in place across the boundary too.
TEST(RealReading, AcrossTheReadersBlockBoundary) {
  struct Case {
    std::size_t padding;
    const char* text;
    double value;
    const char* rest;
  };
  // The blanks push the number to the edge of the block. With 3 bytes left, "1.5" ends the first
  // block and "e3" starts the next. With 2 left, "7e" ends it and "+x" follows, so the "e" must be
  // restored after the next block has been loaded. With 1 left, only the 7 is in the first block.
  const Case cases[] = {
      {NumberReaderBlockSize - 3, "1.5e3 9", 1500.0, "9"},
      {NumberReaderBlockSize - 2, "7e+x", 7.0, "e+x"},
      {NumberReaderBlockSize - 1, "7e-5", 7e-5, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = writeScratchFile("real_boundary_" + std::to_string(index++) + ".txt", std::string(c.padding, ' ') + c.text);
    NumberReader reader;
    ASSERT_TRUE(openNumberReader(reader, path));
    double value = 0.0;
    EXPECT_EQ(readReal(reader, value), Conversion::Converted) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    skipWhiteSpace(reader);
    // The leftover has to lie in one piece in the block, even where its first character was read
    // before the boundary.
    EXPECT_EQ(std::string(reader.block + reader.position, reader.block + reader.filled), c.rest) << c.text;
    closeNumberReader(reader);
  }
}

}  // namespace
