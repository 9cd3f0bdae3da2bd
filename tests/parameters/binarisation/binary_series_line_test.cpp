/*
 * Checks the exact text of a binary series line: each case is written to a report file, the file
 * is closed, and its whole content is compared with the expected string.
 */
#include "parameters/binarisation/binary_series_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace {

TEST(BinarySeriesLine, FieldsAlwaysStartWithABlank) {
  struct Case {
    const char* name;
    std::int16_t subject, condition, task;
    std::int64_t interval;
    double recuperation;
    std::vector<BinValue> bins;
    const char* text;
  };
  // Labels, interval and count are each printed as a blank followed by a field at least five wide.
  // So 150 gets three blanks in all, while -32768 outgrows the five places and still keeps its one
  // blank, which holds neighbouring numbers apart.
  const Case cases[] = {
      {"ordinary", 1, 2, 3, 150, 0.75, {1, 0, 1, 1}, "     1     2     3   150     4 0.750 1 0 1 1\n"},
      {"five-character labels", -9999, 32767, -1, 99999, 1.0, {1}, " -9999 32767    -1 99999     1 1.000 1\n"},
      {"six-character label and a six-digit width", -32768, -10000, 0, 100000, 0.5, {0, 1},
       " -32768 -10000     0 100000     2 0.500 0 1\n"},
      {"rounded recuperation", 7, 0, 0, 4294967296LL, 2.0 / 3.0, {1, 1, 0},
       "     7     0     0 4294967296     3 0.667 1 1 0\n"},
      {"no bins", 1, 1, 1, 100, 0.0, {}, "     1     1     1   100     0 0.000\n"},
  };
  TemporaryDirectory directory;
  for (const Case& c : cases) {
    const std::string path = directory.file("line.txt");
    ReportFile file;
    ASSERT_TRUE(openReportFile(file, path));
    const BinarySeriesLine line{c.subject, c.condition, c.task, c.interval,
                                static_cast<int>(c.bins.size()), c.recuperation, c.bins.data()};
    writeBinarySeriesLine(file, line);
    ASSERT_TRUE(closeReportFile(file));
    EXPECT_EQ(readWholeFile(path), c.text) << c.name;
  }
}

}  // namespace
