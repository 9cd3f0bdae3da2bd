/*
 * Runs the conversion of interval records from input file to temporary file and checks both the
 * returned status and what is left on disk. In these cases 0 means every record was converted, 1
 * that the input could not be read, 2 that the temporary file could not be written, and 3 that a
 * record was malformed or could not be converted. Lines of records before a failing one stay in
 * the file. Written lines are checked against a second conversion, either of the kept records
 * alone or directly through convertSeries.
 */
#include "parameters/conversion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "parameters/series_conversion.h"
#include "support/series_fixture.h"
#include "support/temporary_directory.h"

namespace {

struct Record {
  int subject, condition, task;
  std::vector<std::int32_t> times;
};

// The announced count is taken from the list itself, so a text built here cannot disagree with its
// own times; the cases that need a wrong count spell out their text by hand.
std::string recordText(const Record& record) {
  std::ostringstream text;
  text << record.subject << ' ' << record.condition << ' ' << record.task << ' ' << record.times.size();
  for (std::int32_t time : record.times) text << ' ' << time;
  text << '\n';
  return text.str();
}

// count times 0, 1000, 2000, ...
std::string evenRecord(int subject, int count) {
  Record record{subject, 1, 1, {}};
  for (int i = 0; i < count; ++i) record.times.push_back(1000 * i);
  return recordText(record);
}

// Both records end in a line feed, so they can be joined with each other or with a bad record and
// still occupy lines of their own.
const std::string Valid = "1 2 3 6 0 300 600 900 1200 1500\n";
const std::string Another = "4 5 6 7 0 280 640 900 1230 1490 1800\n";

// Counts line feeds, not lines: a last line without its line feed adds nothing.
int lineCount(const std::string& text) {
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

TEST(Conversion, StatusAndLinesKept) {
  // Despite the name, this record announces 501 times and supplies all 501, so the count itself is
  // the only reason to refuse it. Its neighbour with 500 times sits exactly on the limit and must
  // pass.
  std::string fiveHundredAnnounced = "9 9 9 501";
  for (int i = 0; i < 501; ++i) fiveHundredAnnounced += ' ' + std::to_string(1000 * i);
  struct Case {
    const char* name;
    std::string input;
    StatusCode status;
    int lines;
    std::string kept;  // the records whose lines stay in the file
  };
  const std::string twoRecords = Valid + Another;
  // In each failing case with lines kept, the bad record comes after good ones, so the number of
  // lines shows how far the conversion got. The failure with one base interval is followed by
  // another valid record, yet 2 lines are expected and not 3: the conversion stops at the first
  // failure and does not skip ahead.
  const Case cases[] = {
      {"no records", "", 0, 0, ""},
      {"white space only", " \n\t\n", 0, 0, ""},
      {"records on one line and split over lines", "1 2 3 6 0 300\n600 900\n1200 1500 " + Another, 0, 2, twoRecords},
      {"500 times", evenRecord(1, 500), 0, 1, evenRecord(1, 500)},
      {"501 announced and present", fiveHundredAnnounced, 3, 0, ""},
      {"header of three numbers", Valid + "1 2 3", 3, 1, Valid},
      {"negative count", "1 2 3 -1\n", 3, 0, ""},
      {"count of 0", "1 2 3 0\n", 3, 0, ""},
      {"fewer times than announced", Valid + "1 2 3 5 0 100 200\n", 3, 1, Valid},
      {"a time that is not a number", Valid + "1 2 3 4 0 300 x 900\n", 3, 1, Valid},
      {"a label beyond 16 bits", "70000 2 3 6 0 300 600 900 1200 1500\n", 3, 0, ""},
      {"failure in the third record: one base interval", twoRecords + "7 7 7 2 0 500\n" + Valid, 3, 2, twoRecords},
      {"failure in the third record: last time before the first", twoRecords + "7 7 7 4 0 500 1000 -5\n", 3, 2,
       twoRecords},
      {"failure in the third record: too many bins", twoRecords + "7 7 7 5 0 200 400 600 2000000\n", 3, 2,
       twoRecords},
  };
  TemporaryDirectory directory;
  const std::string keptInput = directory.file("kept.txt");
  const std::string keptLines = directory.file("kept.tmp");
  for (const Case& c : cases) {
    const std::string input = directory.file("input.txt");
    const std::string temporary = directory.file("series.tmp");
    writeWholeFile(input, c.input);
    // Content from an earlier run must be gone even when no line is written, as with an empty
    // input or a failure in the first record, where 0 lines are expected.
    writeWholeFile(temporary, "old content that must go\n");
    EXPECT_EQ(convertIntervalsToBinary(input, temporary), c.status) << c.name;
    const std::string written = readWholeFile(temporary);
    EXPECT_EQ(lineCount(written), c.lines) << c.name;
    writeWholeFile(keptInput, c.kept);
    ASSERT_EQ(convertIntervalsToBinary(keptInput, keptLines), 0) << c.name;
    // Comparing with a clean conversion of the kept records catches what the line count misses,
    // such as the start of a failed record's line left behind without a line feed.
    EXPECT_EQ(written, readWholeFile(keptLines)) << c.name;
  }
}

// Reads a line back as whitespace-separated numbers and compares it with the record's conversion.
void expectLineReadsBack(const std::string& line, const Record& record) {
  // The expected numbers come from a workspace built for this record alone, while the file was
  // converted in one run over all records. State carried from one record to the next would
  // therefore show up as a difference.
  auto work = workspaceWithTimes(record.times);
  work->series.subject = static_cast<std::int16_t>(record.subject);
  work->series.condition = static_cast<std::int16_t>(record.condition);
  work->series.task = static_cast<std::int16_t>(record.task);
  const SeriesConversion conversion = convertSeries(*work);
  ASSERT_TRUE(conversion.converted);
  std::istringstream fields(line);
  long long subject = 0, condition = 0, task = 0, interval = 0, count = 0;
  double recuperation = -1.0;
  fields >> subject >> condition >> task >> interval >> count >> recuperation;
  ASSERT_TRUE(fields) << line;
  EXPECT_EQ(subject, record.subject);
  EXPECT_EQ(condition, record.condition);
  EXPECT_EQ(task, record.task);
  EXPECT_EQ(interval, conversion.line.interval);
  ASSERT_EQ(count, conversion.line.count);
  // The file holds three decimals, so reading back can be off by half a unit of the last one: 2/3
  // is written as 0.667, about 0.0003 away.
  EXPECT_NEAR(recuperation, conversion.line.recuperation, 0.0005);
  // The count was asserted equal before this loop, which keeps the index within the converted
  // bins.
  for (long long bin = 0; bin < count; ++bin) {
    int value = -1;
    fields >> value;
    ASSERT_TRUE(fields) << "bin " << bin;
    EXPECT_EQ(value, conversion.line.bins[bin]) << "bin " << bin;
  }
  std::string rest;
  // The extraction has to fail here, which proves that no further bin or field follows the
  // announced count.
  EXPECT_FALSE(fields >> rest) << "left over: " << rest;
}

TEST(Conversion, LinesReadBackAsTheSameNumbers) {
  // The second record has labels of six and five characters, where missing blanks between fields
  // would make the numbers merge when read back.
  std::vector<Record> records = {
      {1, 2, 3, {0, 300, 600, 900, 1200, 1500}},
      {-32768, 32767, -10000, {0, 280, 640, 900, 1230, 1490, 1800, 2100}},
      // Microseconds: a width of six digits.
      {12, 1, 2, {0, 300000, 610000, 900000, 1180000, 1500000, 1790000, 2100000}},
      {5, 0, 0, timesFromSteps(repeatSteps({350, 50, 400, 400, 400}, 4))},
  };
  std::string input;
  for (const Record& record : records) input += recordText(record);
  TemporaryDirectory directory;
  writeWholeFile(directory.file("input.txt"), input);
  ASSERT_EQ(convertIntervalsToBinary(directory.file("input.txt"), directory.file("series.tmp")), 0);
  std::istringstream lines(readWholeFile(directory.file("series.tmp")));
  std::string line;
  for (const Record& record : records) {
    ASSERT_TRUE(std::getline(lines, line));
    SCOPED_TRACE(line.substr(0, 40));
    expectLineReadsBack(line, record);
  }
  EXPECT_FALSE(std::getline(lines, line));
}

TEST(Conversion, ExampleFileConvertsEveryRecord) {
  TemporaryDirectory directory;
  const std::string input = std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt";
  ASSERT_EQ(convertIntervalsToBinary(input, directory.file("series.tmp")), 0);
  const std::string text = readWholeFile(directory.file("series.tmp"));
  // This holds only while the example file keeps one record per line and ends its last line with a
  // line feed.
  EXPECT_EQ(lineCount(text), lineCount(readWholeFile(input)));
  EXPECT_EQ(text.front(), ' ');
}

TEST(Conversion, FilesThatCannotBeUsed) {
  TemporaryDirectory directory;
  const std::string input = directory.file("input.txt");
  writeWholeFile(input, Valid);
  struct Case {
    const char* name;
    std::string input, temporary;
    StatusCode status;
  };
  // Each case spoils one side only: with status 1 the temporary path is usable, and with status 2
  // the input is valid. The full device can be opened but refuses the data, so a failure that
  // appears only when text is written out must also end in 2. Where the system has no such device,
  // the case is skipped.
  const Case cases[] = {
      {"input missing", directory.file("missing.txt"), directory.file("a.tmp"), 1},
      {"input is a directory", directory.path.string(), directory.file("b.tmp"), 1},
      {"temporary file in a missing directory", input, directory.file("missing/c.tmp"), 2},
      {"temporary file is a directory", input, directory.path.string(), 2},
      {"device that is full", input, "/dev/full", 2},
  };
  for (const Case& c : cases) {
    if (c.temporary == "/dev/full" && !std::filesystem::exists(c.temporary)) continue;
    EXPECT_EQ(convertIntervalsToBinary(c.input, c.temporary), c.status) << c.name;
  }
}

TEST(Conversion, NeverWritesThroughASymbolicLink) {
  TemporaryDirectory directory;
  const std::string input = directory.file("input.txt");
  const std::string target = directory.file("target.txt");
  const std::string link = directory.file("series.tmp");
  writeWholeFile(input, Valid);
  writeWholeFile(target, "keep me\n");
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(convertIntervalsToBinary(input, link), 2);
  EXPECT_EQ(readWholeFile(target), "keep me\n");
  // The link itself must survive too: replacing it with a regular file would leave the target
  // intact but still fail here.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
}

}  // namespace
