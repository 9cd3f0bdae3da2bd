/*
 * Runs runPermutationTest from outside: a test writes or picks a text file of records, calls the
 * run, then reads the report back and compares the status, the heading and the lines after it. The
 * file tests share a fixture that gives them a folder of their own. The caller owns the
 * GeneratorState, but the run seeds it itself, so one generator can serve several runs and be
 * compared with a replay afterwards. The LagRunShape tests need no files: they check the sizes a
 * run works out before it computes, namely replications, lags, table columns and bytes.
 */
#include "lag_correlations/permutation_test.h"

#include "lag_correlations/lag_series_result.h"
#include "pipeline/series_sink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string DataDir = std::string(KESTRUM_TEST_DATA) + "/permutation/";

// A fresh folder per test for inputs and reports.
class PermutationRun : public testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running side by side apart, and the test name does so
    // within one process. A folder left over under the same name is removed first, so a test can't
    // read an old report.
    folder = fs::temp_directory_path() /
             ("kestrum-permutation-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // GoogleTest calls this after a failed ASSERT too, so the folder goes away however the test
  // ends.
  void TearDown() override { fs::remove_all(folder); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before the returned path reaches a run.
    std::ofstream(path) << text;
    return path;
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
};

// Line ends are dropped, and a file that can't be opened gives an empty vector. A missing newline
// at the very end therefore goes unnoticed here; tests that need the exact bytes use readWhole.
std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Title, rule, blank line, lags, replications, two lines of column titles and a rule. A report in
// double precision has one line more, which this count leaves out.
constexpr std::size_t HeadingLines = 8;

// Gives rising times, each with a space before it, so that the text can follow a count directly.
// The steps run from 150 to 549 and vary with i: 0, 150, 337, 561 for a count of 4.
std::string times(int count) {
  std::string text;
  long long t = 0;
  for (int i = 0; i < count; ++i) {
    text += " " + std::to_string(t);
    t += 150 + (i * 37) % 400;
  }
  return text;
}

enum class Input { Text, Missing, Directory };
enum class Output { File, MissingFolder, Full };

struct StatusCase {
  const char* name;
  Input input;
  std::string text;
  Output output;
  std::int16_t maxLag;
  std::int16_t replications;
  StatusCode status;
  int lagsShown;          // the heading's maximum lag; 0: no report expected
  // A 0 here is what makes StatusTable expect no report file. The lag can't serve as that mark,
  // because a run with maximum lag 0 still writes its heading.
  int replicationsShown;
  // Counts the lag lines of the records plus one closing line for each record that was finished.
  // With 950 times and maximum lag 10 that is 10 + 1 = 11; a record of 3 times has no lag lines
  // and adds just 1.
  std::size_t recordLines;  // lines after the heading
};

TEST_F(PermutationRun, StatusTable) {
  // The rows pin down how far a run gets before it stops. Status 1 stands for input that can't be
  // read, 2 for output that can't be written, 3 for a malformed record and 4 for a count above
  // 950. The count is judged before the times are read: "951 x" gives 4, not 3. Records finished
  // before a bad one stay in the report, hence the 1 in "header cut short".
  const StatusCase cases[] = {
      {"empty file", Input::Text, "", Output::File, 10, 1000, 0, 10, 1000, 0},
      {"white space only", Input::Text, " \n\t\n", Output::File, 10, 1000, 0, 10, 1000, 0},
      {"count 950 accepted", Input::Text, "1 1 1 950" + times(950) + "\n", Output::File, 10, 20, 0, 10, 20, 11},
      {"count 951 refused", Input::Text, "1 1 1 3 0 300 700\n2 1 1 951" + times(951) + "\n", Output::File, 10, 20,
       4, 10, 20, 1},
      {"count 951 refused before its times", Input::Text, "2 1 1 951 x", Output::File, 10, 20, 4, 10, 20, 0},
      {"header cut short", Input::Text, "1 1 1 3 0 300 700\n4 1 1", Output::File, 10, 20, 3, 10, 20, 1},
      {"header not a number", Input::Text, "1 1 x 3 0 300 700\n", Output::File, 10, 20, 3, 10, 20, 0},
      {"time not a number", Input::Text, "1 1 1 4 0 300 7x0 1000\n", Output::File, 10, 20, 3, 10, 20, 0},
      {"fewer times than the count", Input::Text, "1 1 1 5 0 300 700\n", Output::File, 10, 20, 3, 10, 20, 0},
      {"negative count", Input::Text, "1 1 1 -2\n", Output::File, 10, 20, 3, 10, 20, 0},
      {"count 0 passes", Input::Text, "1 1 1 0\n", Output::File, 10, 20, 0, 10, 20, 1},
      {"input missing", Input::Missing, "", Output::File, 10, 1000, 1, 0, 0, 0},
      {"input a folder", Input::Directory, "", Output::File, 10, 1000, 1, 10, 1000, 0},
      {"output folder missing", Input::Text, "", Output::MissingFolder, 10, 1000, 2, 0, 0, 0},
      {"output device full", Input::Text, "1 1 1 3 0 300 700\n", Output::Full, 10, 1000, 2, 0, 0, 0},
      {"5000 replications used as 1000", Input::Text, "", Output::File, 10, 5000, 0, 10, 1000, 0},
      {"one replication raised to 2", Input::Text, "1 1 1 5 0 300 700 1000 1500\n", Output::File, 10, 1, 0, 10, 2,
       3},
      {"negative replications raised to 2", Input::Text, "", Output::File, 10, -5, 0, 10, 2, 0},
      {"maximum lag 20 used as 10", Input::Text, "1 1 1 20" + times(20) + "\n", Output::File, 20, 2, 0, 10, 2, 11},
      {"maximum lag 0: no lag lines", Input::Text, "1 1 1 20" + times(20) + "\n", Output::File, 0, 2, 0, 0, 2, 1},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A system without this device can't act out a full disk, so the case is skipped there.
    if (c.output == Output::Full && !fs::exists("/dev/full")) continue;
    std::string input = path("missing.txt");
    if (c.input == Input::Text) input = write("input.txt", c.text);
    if (c.input == Input::Directory) input = folder.string();
    std::string output = path("report.txt");
    // All cases share one report name. Without the removal, a report from an earlier case could
    // pass for the output of this one.
    fs::remove(output);
    if (c.output == Output::MissingFolder) output = path("no-such-folder/report.txt");
    if (c.output == Output::Full) output = "/dev/full";

    GeneratorState generator;
    EXPECT_EQ(runPermutationTest(input, output, c.maxLag, c.replications, generator, 1), c.status);
    if (c.output != Output::File) continue;
    if (c.replicationsShown == 0) {
      EXPECT_FALSE(fs::exists(output));
      continue;
    }
    const std::vector<std::string> lines = readLines(output);
    // Must come before the indexing below and before the subtraction, which is unsigned and would
    // wrap to a huge number for a short report. A failure ends the whole test, so later cases
    // don't run.
    ASSERT_GE(lines.size(), HeadingLines);
    EXPECT_EQ(lines[3], " Lags from 1 to " + std::to_string(c.lagsShown));
    char replications[64];
    std::snprintf(replications, sizeof replications, " Number of replications per test = %6d", c.replicationsShown);
    EXPECT_EQ(lines[4], replications);
    EXPECT_EQ(lines.size() - HeadingLines, c.recordLines);
  }
}

TEST_F(PermutationRun, HeadingIsExact) {
  const std::string report = path("report.txt");
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(write("empty.txt", ""), report, 7, 300, generator, 0), 0);
  EXPECT_EQ(readWhole(report),
            "         PERMUTATION STATISTIC ON LAG CORRELATION ($Revision: 2.1 $)\n"
            "         ----------------------------------------------------------\n\n"
            " Lags from 1 to 7\n"
            " Number of replications per test =    300\n"
            " Subject                            Confidence interval\n"
            " Observation Lag      r    P == .025 P = 0.500 P == .975 Probability Deviation\n"
            " -----------------------------------------------------------------------------\n");
}

TEST_F(PermutationRun, ExampleRecordWithFixedSeed) {
  const std::string report = path("report.txt");
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(DataDir + "example.txt", report, 10, 1000, generator, 1234), 0);
  const std::vector<std::string> lines = readLines(report);
  ASSERT_EQ(lines.size(), HeadingLines + 8);
  const char* observed[] = {"   -0.6977", "    0.2541", "    0.2052"};
  for (int lag = 1; lag <= 7; ++lag) {
    const std::string& line = lines[HeadingLines + lag - 1];
    // Three integer fields of 6, 6 and 4 characters and six value columns of 10 make 76. The
    // observed correlation therefore sits at offset 16, right after subject, observation and lag.
    ASSERT_EQ(line.size(), 76u) << line;
    char start[17];
    std::snprintf(start, sizeof start, "%6d%6d%4d", 1, 1, lag);
    EXPECT_EQ(line.substr(0, 16), start);
    if (lag <= 3) {
      EXPECT_EQ(line.substr(16, 10), observed[lag - 1]);
    }
  }
  EXPECT_EQ(lines.back(), " ");

  // The same seed gives the same report; another seed moves the shuffled columns only.
  const std::string again = path("again.txt");
  ASSERT_EQ(runPermutationTest(DataDir + "example.txt", again, 10, 1000, generator, 1234), 0);
  EXPECT_EQ(readWhole(again), readWhole(report));
  ASSERT_EQ(runPermutationTest(DataDir + "example.txt", again, 10, 1000, generator, 1235), 0);
  const std::vector<std::string> other = readLines(again);
  EXPECT_NE(other, lines);
  // The first 26 characters are subject, observation, lag and observed correlation. They come from
  // the data before any shuffling, so the seed must not touch them.
  for (std::size_t line = HeadingLines; line < HeadingLines + 7; ++line) {
    EXPECT_EQ(other[line].substr(0, 26), lines[line].substr(0, 26));
  }
}

TEST_F(PermutationRun, ConstantRecordGivesZerosAndProbability0999) {
  const std::string report = path("report.txt");
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(DataDir + "constant.txt", report, 10, 1000, generator, 42), 0);
  const std::vector<std::string> lines = readLines(report);
  ASSERT_EQ(lines.size(), HeadingLines + 10);
  for (int lag = 1; lag <= 9; ++lag) {
    char expected[128];
    // Shuffling equal values changes nothing, so these figures don't depend on the seed. The
    // 0.9990 stands in the Probability column, the fifth of the six values.
    std::snprintf(expected, sizeof expected, "%6d%6d%4d%10s%10s%10s%10s%10s%10s", 5, 1, lag, "0.0000", "0.0000",
                  "0.0000", "0.0000", "0.9990", "0.0000");
    EXPECT_EQ(lines[HeadingLines + lag - 1], expected);
  }
}

// The run seeds the generator with the given seed and then draws R times n values of
// randomBelow(n) per record, whether or not the record has lag lines.
TEST_F(PermutationRun, DrawsPerRecord) {
  // In the remarks, n is the number of intervals that count, and at least 1. The first record has
  // 11 times and so 10 intervals, but the short one from 1500 to 1560 is left out, which gives 9.
  // In the last record 50, 40 and 30 all drop out, and n stays at 1.
  const std::string input = write("input.txt",
                                  "1 2 3 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500\n"  // n = 9
                                  "2 1 1 0\n"                                                   // n = 1
                                  "3 1 1 1 500\n"                                               // n = 1
                                  "4 1 1 3 0 300 700\n"                                         // n = 2
                                  "5 1 1 5 0 300 350 700 1200\n"                                // n = 3
                                  "6 1 1 4 0 50 90 120\n");                                     // n = 1
  GeneratorState generator;
  seedGenerator(generator, 999);  // overwritten by the run's own seeding
  ASSERT_EQ(runPermutationTest(input, path("report.txt"), 10, 25, generator, -321), 0);

  GeneratorState replay;
  seedGenerator(replay, -321);
  // One entry per input record, in file order, as each draw takes its record's n as the bound. In
  // total 25 * (9 + 1 + 1 + 2 + 3 + 1) = 425 draws are replayed.
  for (int n : {9, 1, 1, 2, 3, 1}) {
    for (int draw = 0; draw < 25 * n; ++draw) randomBelow(replay, static_cast<std::int16_t>(n));
  }
  // Comparing the complete state, words and both indexes, shows draws that leave no trace in the
  // report, such as those for records without lag lines.
  EXPECT_EQ(std::vector<std::uint32_t>(generator.words, generator.words + 17),
            std::vector<std::uint32_t>(replay.words, replay.words + 17));
  EXPECT_EQ(generator.updateIndex, replay.updateIndex);
  EXPECT_EQ(generator.addendIndex, replay.addendIndex);
  // Lag lines: 7 for n = 9, none below n = 3, one for n = 3; every record ends with " ".
  EXPECT_EQ(readLines(path("report.txt")).size(), HeadingLines + 7 + 1 + 6);
}

// The observation number goes on counting past the largest 16-bit value.
TEST_F(PermutationRun, ObservationNumberDoesNotWrap) {
  std::string text;
  const int records = 32770;
  for (int i = 0; i < records; ++i) text += "1 1 1 4 0 300 700 1200\n";
  const std::string report = path("report.txt");
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(write("input.txt", text), report, 10, 2, generator, 5), 0);
  const std::vector<std::string> lines = readLines(report);
  ASSERT_EQ(lines.size(), HeadingLines + 2 * records);
  // Each record fills two lines, one for lag 1 and a closing one, so the lag line of record k is
  // at HeadingLines + 2 * k - 2. The two checks lie on either side of the 16-bit limit.
  EXPECT_EQ(lines[HeadingLines + 2 * 32767 - 2].substr(0, 16), "     1 32767   1");
  EXPECT_EQ(lines[HeadingLines + 2 * 32768 - 2].substr(0, 16), "     1 32768   1");
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 16), "     1 32770   1");
}

}  // namespace

namespace {

// What a run computes with: the classic caps hold unless the values are taken as given; the
// table has a column for every lag that a series within the run's longest series can reach.
TEST(LagRunShape, ReplicationsLagsAndTables) {
  struct Case {
    const char* name;
    int maxLag, replications;
    bool asGiven, inDouble;
    int maxTimes;
    int usedReplications, usedLag, columns;
    long long tableBytes;
  };
  // The columns are the smaller of the lag used and the longest series' times less 3, but ten at
  // the least: 40 times give 37, and 8 times still give 10. A maxTimes of 0 means 950 times, hence
  // 947. The bytes are replications * (columns + 1) * 4, or * 8 in double. The last row comes to
  // about 8.6 thousand million, which is why the products are long long.
  const Case cases[] = {
      {"classic", 10, 1000, false, false, 0, 1000, 10, 10, 1000LL * 11 * 4},
      {"classic caps", 20, 5000, false, false, 0, 1000, 10, 10, 1000LL * 11 * 4},
      {"one replication raised", 10, 1, true, false, 0, 2, 10, 10, 2LL * 11 * 4},
      {"as given", 20, 5000, true, false, 0, 5000, 20, 20, 5000LL * 21 * 4},
      {"in double", 20, 5000, true, true, 0, 5000, 20, 20, 5000LL * 21 * 8},
      {"lags beyond the longest series", 32767, 1000, true, false, 0, 1000, 32767, 947, 1000LL * 948 * 4},
      {"--max-times 40 reaches lag 37", 100, 1000, true, false, 40, 1000, 100, 37, 1000LL * 38 * 4},
      {"short series keep ten columns", 100, 1000, true, false, 8, 1000, 100, 10, 1000LL * 11 * 4},
      {"the largest run", 32767, 32767, true, true, 32767, 32767, 32767, 32764, 32767LL * 32765 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordRunOptions options;
    options.lagValuesAsGiven = c.asGiven;
    options.lagInDouble = c.inDouble;
    options.maxTimes = c.maxTimes;
    const LagRunShape shape = lagRunShape(c.maxLag, c.replications, options);
    EXPECT_EQ(shape.replications, c.usedReplications);
    EXPECT_EQ(shape.maxLag, c.usedLag);
    EXPECT_EQ(shape.columns, c.columns);
    EXPECT_EQ(shape.tableBytes, c.tableBytes);
  }
}

TEST(LagRunShape, LargeTablesKeepFewerRecordsInFlight) {
  struct Case { long long tableBytes; int wanted; int kept; };
  // The result is how many whole tables fit into MaxReplicationStorage, held between 1 and the
  // number wanted. One byte above a quarter of the storage is enough to drop from 4 to 3.
  const Case cases[] = {
      {44000, 64, 64},                          // the classic table: every slot
      {MaxReplicationStorage / 4, 64, 4},       // four fit
      {MaxReplicationStorage / 4 + 1, 64, 3},
      {MaxReplicationStorage, 64, 1},
      {MaxReplicationStorage * 3, 64, 1},       // refused by the run, never fewer than one here
      {1000, 1, 1},
  };
  for (const Case& c : cases) {
    LagRunShape shape;
    shape.tableBytes = c.tableBytes;
    EXPECT_EQ(replicationTablesInFlight(shape, c.wanted), c.kept) << c.tableBytes;
  }
}

// A table above the run's storage is not obtained: status 3 after the heading, nothing else
// written, and the input left as it was.
TEST_F(PermutationRun, TableAboveTheStorageIsRefused) {
  const std::string input = write("input.txt", "1 1 1 5 0 300 700 1000 1500\n");
  const std::string report = path("report.txt");
  RecordRunOptions options;
  options.lagValuesAsGiven = true;
  // The table is sized by this limit, not by the five times in the file: 32767 * 32765 * 4 bytes,
  // over 4 thousand million. The refusal shares status 3 with malformed records.
  options.maxTimes = 32767;
  GeneratorState generator;
  EXPECT_EQ(runPermutationTest(input, report, 32767, 32767, generator, 1, options), 3);
  const std::vector<std::string> lines = readLines(report);
  ASSERT_EQ(lines.size(), HeadingLines);
  EXPECT_EQ(lines[3], " Lags from 1 to 32767");
  EXPECT_EQ(lines[4], " Number of replications per test =  32767");
  EXPECT_EQ(readWhole(input), "1 1 1 5 0 300 700 1000 1500\n");
}

// The result records our own formats read: the lags asked for, but above 10 no more than a
// series within the run's longest series can reach (the CSV has a row for each of them).
TEST_F(PermutationRun, ResultRecordsStopAtTheHighestReachableLag) {
  const std::string input = write("input.txt", "1 1 1 12" + times(12) + "\n2 1 1 20" + times(20) + "\n");
  struct Case { int maxLag; bool asGiven; int maxTimes; int rows; int tested[2]; };
  // A series of 12 times has 11 intervals and reaches lag 9; one of 20 times reaches 17. The rows
  // follow the run's settings and are the same for both series, while the tested lags also stop at
  // what each series reaches.
  const Case cases[] = {
      {10, false, 0, 10, {9, 10}},        // the classic run: ten rows, the short series' last one untested
      {32767, true, 20, 17, {9, 17}},     // 20 times at most: lag 17 at most
      {12, true, 0, 12, {9, 12}},
      {5, true, 0, 5, {5, 5}},
  };
  for (const Case& c : cases) {
    std::vector<LagSeriesResult> results;
    SeriesResultSink sink;
    // The run reports through a pointer to this sink, so the sink and the vector it fills must
    // outlive the call.
    sink.lag = [&results](const LagSeriesResult& result) { results.push_back(result); };
    RecordRunOptions options;
    options.results = &sink;
    options.lagValuesAsGiven = c.asGiven;
    options.maxTimes = c.maxTimes;
    GeneratorState generator;
    ASSERT_EQ(runPermutationTest(input, path("report.txt"), static_cast<std::int16_t>(c.maxLag), 20, generator, 1,
                                 options), 0);
    ASSERT_EQ(results.size(), 2u);
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(results[s].maxLag, c.rows) << c.maxLag;
      EXPECT_EQ(results[s].test.highestLag, c.tested[s]) << c.maxLag;
      EXPECT_EQ(results[s].test.lags.size(), static_cast<std::size_t>(c.tested[s])) << c.maxLag;
    }
  }
}

// The report under --precision double differs from the classic one by its one line only where
// the test is the same in both (a constant series: every value 0, whatever the precision).
TEST_F(PermutationRun, DoubleReportAddsOneHeadingLine) {
  const std::string classic = path("classic.txt");
  const std::string inDouble = path("double.txt");
  GeneratorState generator;
  ASSERT_EQ(runPermutationTest(DataDir + "constant.txt", classic, 10, 1000, generator, 42), 0);
  RecordRunOptions options;
  options.lagInDouble = true;
  ASSERT_EQ(runPermutationTest(DataDir + "constant.txt", inDouble, 10, 1000, generator, 42, options), 0);
  std::vector<std::string> lines = readLines(inDouble);
  ASSERT_GT(lines.size(), 5u);
  EXPECT_EQ(lines[5], " Correlations computed in double precision");
  // The added line stands inside the heading and moves all later lines down by one. With it gone,
  // the rest must match the classic report line for line.
  lines.erase(lines.begin() + 5);
  EXPECT_EQ(lines, readLines(classic));
}

}  // namespace
