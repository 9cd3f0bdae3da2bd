/*
 * Runs the dependency statistics from input file to report and compares the bytes written, the
 * returned status and the option switches left behind with expected ones. Small builders make the
 * option sets, which the tests copy before each run because the call may change them. Two tests
 * skip the file-level run: they fill a series by hand, compute the observed statistics, fit the
 * models from those, and pass all three to the record writers. Reports go to scratch files that
 * must be closed before they are read back.
 */
#include "parameters/dependency/dependency_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "parameters/dependency/dependency_writers.h"
#include "test_files.h"

namespace {

// Relies on the defaults of AnalysisOptions selecting the beautified layout. The numeric builders
// below therefore have to clear beautified before their own switch counts.
AnalysisOptions beautifiedLayout() { return AnalysisOptions{}; }

AnalysisOptions allOutputLayout() {
  AnalysisOptions options;
  options.beautified = 0;
  options.allOutput = 1;
  return options;
}

// On its own this prints only the label columns, as the "selected without sections" case expects.
// Each section has to be switched on separately.
AnalysisOptions selectedLayout() {
  AnalysisOptions options;
  options.beautified = 0;
  options.selectedOutput = 1;
  return options;
}

AnalysisOptions selectedRunsFitModels() {
  AnalysisOptions options = selectedLayout();
  options.runs = 1;
  options.fit = 1;
  options.models = 1;
  return options;
}

// Beautified wins over everything else: All Output is not acted on and the sections do nothing.
AnalysisOptions beautifiedWithEverythingElseOn() {
  AnalysisOptions options;
  options.allOutput = 1;
  options.selectedOutput = 1;
  options.runs = 1;
  options.deviationsAlternation = 1;
  return options;
}

// The state an all-output run leaves in the caller's options: the nine section switches are set,
// while the three layout switches stay as they were. The argument is a copy, so the caller's set
// is untouched.
AnalysisOptions allSectionsOn(AnalysisOptions options) {
  options.autocorrelations = options.runs = options.aIndex = options.parameters = options.models = 1;
  options.fit = options.deviationsRandom = options.deviationsPerseveration = options.deviationsAlternation = 1;
  return options;
}

// Compares through two arrays that must list the fields in the same order. A new option has to be
// added to both and the bound of 12 raised, or a difference in it goes unnoticed.
bool sameOptions(const AnalysisOptions& a, const AnalysisOptions& b) {
  const std::int16_t left[] = {a.beautified, a.allOutput, a.selectedOutput, a.autocorrelations, a.runs, a.aIndex,
                               a.parameters, a.models, a.fit, a.deviationsRandom, a.deviationsPerseveration,
                               a.deviationsAlternation};
  const std::int16_t right[] = {b.beautified, b.allOutput, b.selectedOutput, b.autocorrelations, b.runs, b.aIndex,
                                b.parameters, b.models, b.fit, b.deviationsRandom, b.deviationsPerseveration,
                                b.deviationsAlternation};
  for (int i = 0; i < 12; ++i) {
    if (left[i] != right[i]) return false;
  }
  return true;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines are kept, so line indexes match positions in the report. A final newline adds no
  // extra entry: "a\n\nb\n" gives three lines, and empty text gives none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole reports against expected files under tests/data/dependency (an empty name: an empty report).
TEST(DependencyReport, LayoutsByteForByte) {
  struct Case {
    const char* name;
    const char* input;
    AnalysisOptions options;
    StatusCode status;
    const char* expected;
    AnalysisOptions optionsAfter;
  };
  const Case cases[] = {
      {"beautified", "series.txt", beautifiedLayout(), 0, "series_beautified.txt", beautifiedLayout()},
      {"beautified ignores the other switches", "series.txt", beautifiedWithEverythingElseOn(), 0,
       "series_beautified.txt", beautifiedWithEverythingElseOn()},
      {"all output", "series.txt", allOutputLayout(), 0, "series_all_output.txt", allSectionsOn(allOutputLayout())},
      {"selected runs, fit and models", "series.txt", selectedRunsFitModels(), 0, "series_selected.txt",
       selectedRunsFitModels()},
      {"selected without sections", "series.txt", selectedLayout(), 0, "series_labels_only.txt", selectedLayout()},
      // Series on which each estimate and model formula, evaluated in another order, prints
      // another last digit or sign (0.000 against -0.000).
      {"rounding edges, beautified", "rounding_edges.txt", beautifiedLayout(), 0, "rounding_edges_beautified.txt",
       beautifiedLayout()},
      {"rounding edges, all output", "rounding_edges.txt", allOutputLayout(), 0, "rounding_edges_all_output.txt",
       allSectionsOn(allOutputLayout())},
      {"empty file, beautified", "empty.txt", beautifiedLayout(), 0, "empty_beautified.txt", beautifiedLayout()},
      {"empty file, numeric", "empty.txt", allOutputLayout(), 0, "", allSectionsOn(allOutputLayout())},
      {"format error in the third record, beautified", "third_record_bad.txt", beautifiedLayout(), 3,
       "third_record_bad_beautified.txt", beautifiedLayout()},
      {"format error in the third record, numeric", "third_record_bad.txt", allOutputLayout(), 3,
       "third_record_bad_numeric.txt", allSectionsOn(allOutputLayout())},
      {"series of ten values", "short_series.txt", beautifiedLayout(), 3, "short_series_beautified.txt",
       beautifiedLayout()},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The running index gives each case its own file, so a case cannot pass on the report of the
    // one before.
    const std::string output = scratchPath("layout_" + std::to_string(index++) + ".txt");
    // The call takes the options by reference and may switch sections on, so it gets a copy and
    // the result is compared with optionsAfter below.
    AnalysisOptions options = c.options;
    EXPECT_EQ(runDependencyStatistics(fixturePath(c.input), output, options), c.status) << c.name;
    const std::string expected = *c.expected ? readWholeFile(fixturePath(c.expected)) : std::string();
    if (*c.expected) {
      // readWholeFile returns an empty string for a file it cannot open. Without this stop, a
      // misplaced expected file would match a report that came out empty.
      ASSERT_FALSE(expected.empty()) << c.expected;
    }
    EXPECT_EQ(readWholeFile(output), expected) << c.name;
    // Checked for failing runs too: with a format error in the third record, all output has still
    // switched every section on.
    EXPECT_TRUE(sameOptions(options, c.optionsAfter)) << c.name;
  }
}

// Each call has working storage of its own: two runs at once in two threads, again and again,
// each give the report they give alone.
TEST(DependencyReport, RunsAtOnceInTwoThreadsEachGiveTheirOwnReport) {
  struct Run {
    const char* input;
    AnalysisOptions options;
    const char* expected;
    // Written only by the thread that owns this Run and read after the join, so it needs no lock.
    int mismatches = 0;
  };
  // The two runs differ in both input and layout, so values leaking from one into the other would
  // change the bytes.
  Run runs[] = {{"series.txt", beautifiedLayout(), "series_beautified.txt"},
                {"rounding_edges.txt", allOutputLayout(), "rounding_edges_all_output.txt"}};
  std::vector<std::thread> threads;
  for (int r = 0; r < 2; ++r) {
    // run refers to an array element that outlives the threads, but r is copied because the loop
    // goes on changing it while the thread runs.
    threads.emplace_back([&run = runs[r], r] {
      const std::string expected = readWholeFile(fixturePath(run.expected));
      const std::string output = scratchPath("at_once_" + std::to_string(r) + ".txt");
      for (int repeat = 0; repeat < 20; ++repeat) {
        AnalysisOptions options = run.options;
        const StatusCode status = runDependencyStatistics(fixturePath(run.input), output, options);
        // The report is read only after a successful status. Mismatches are counted rather than
        // reported here, so one bad repeat does not end the other nineteen.
        if (status != StatusSuccess || readWholeFile(output) != expected) ++run.mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Run& run : runs) EXPECT_EQ(run.mismatches, 0) << run.input;
}

// With every section on a line holds 105 fields of fixed width: 5 labels (24 characters), then 100
// of 7: 10 + 10 + 1 observed values, 3 x 21 deviations, 9 fit values, 4 estimates and 3 totals.
TEST(DependencyReport, AllOutputLineHolds105Fields) {
  const std::string output = scratchPath("all_output_fields.txt");
  AnalysisOptions options = allOutputLayout();
  ASSERT_EQ(runDependencyStatistics(fixturePath("series.txt"), output, options), 0);
  const std::vector<std::string> lines = linesOf(readWholeFile(output));
  ASSERT_EQ(lines.size(), 10u);
  for (const std::string& line : lines) {
    // "%4d" widens only for a width of five digits or more; the fixture has one (123456).
    const std::size_t labelWidth = line.find("123456") == std::string::npos ? 24 : 26;
    // A line is 724 characters, or 726 when the six digits of 123456 overflow their four-character
    // column by two. Stopping here on a shorter line also keeps the substr below within range.
    ASSERT_EQ(line.size(), labelWidth + 100 * 7) << line;
    std::istringstream fields(line.substr(labelWidth));
    int count = 0;
    // Width alone would miss a value that fills all seven characters and runs into its neighbour.
    // The line length would stay right, but the two would be read as one field.
    for (std::string field; fields >> field;) ++count;
    EXPECT_EQ(count, 100) << line;
  }
}

TEST(DependencyReport, FirstAutocorrelationRowOfTheWorkedSeries) {
  // Static keeps the large value storage off the stack. The loop below relies on count starting at
  // zero and leaves it at the series length.
  static BinarySeries series;
  const int values[] = {0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1};
  for (int v : values) series.values[series.count++] = static_cast<std::int16_t>(v);
  series.subject = series.condition = series.task = 1;
  series.interval = 100;
  series.recuperation = 0.667;
  const ObservedStatistics observed = computeObservedStatistics(series);
  const DependencyResult result = fitDependencyModels(observed);
  const std::string path = scratchPath("first_row.txt");
  ReportFile report;
  ASSERT_TRUE(openReportFile(report, path));
  writeBeautifiedRecord(report, series, observed, result);
  ASSERT_TRUE(closeReportFile(report));
  const std::vector<std::string> lines = linesOf(readWholeFile(path));
  // Guards the fixed indexes below, the highest of which is 27.
  ASSERT_GE(lines.size(), 30u);
  EXPECT_EQ(lines[0], " Subject 1 -- Condition 1 -- Task 1 -- Interval 100 -- Recuperation  0.667");
  EXPECT_EQ(lines[2], " Model 1. Estimated pi =  0.724");
  EXPECT_EQ(lines[8], " Lag   Obs    Exp    Dev    Exp    Dev    Exp    Dev");
  // Five of the 11 neighbouring pairs are both 1, so Obs is 5/11 = 0.455. Deviations are taken
  // before rounding: the printed 0.455 - 0.476 would give -0.021, not -0.022.
  EXPECT_EQ(lines[9], "   1  0.455  0.524 -0.070  0.524 -0.070  0.476 -0.022");
  // The run table has L = 3 rows, then its RMSD line.
  EXPECT_EQ(lines[23], " Lag   Obs    Exp    Dev    Exp    Dev    Exp    Dev");
  EXPECT_EQ(lines[24].substr(0, 4), "   1");
  // The longest run of 1s is three long, so no window of four is all 1s. That share of 0 is below
  // the 0.01 cutoff and the table ends at length 3.
  EXPECT_EQ(lines[26].substr(0, 4), "   3");
  EXPECT_EQ(lines[27].substr(0, 7), " RMSD U");
}

TEST(DependencyReport, StatusTable) {
  // The directory is not created, so opening the report inside it must fail.
  const std::string missingDirectory = scratchPath("no_such_directory") + "/report.txt";
  // One good record, then one too long for the value storage.
  std::string tooLong = "1 1 1 100 12 0.667 0 1 1 1 0 1 1 0 0 1 1 1\n2 1 1 100 10001 0.5";
  // Supplies exactly the 10001 values the record announces, so it is refused for its size and not
  // for a wrong count.
  for (int i = 0; i < 10001; ++i) tooLong += " 1";
  const std::string tooLongPath = writeScratchFile("too_long.txt", tooLong + "\n");
  struct stat fullDevice {};
  // On Linux /dev/full opens normally but every write fails for lack of space. Where it is absent,
  // or is not a character device, its cases are skipped.
  const bool haveFullDevice = ::stat("/dev/full", &fullDevice) == 0 && S_ISCHR(fullDevice.st_mode);

  struct Case {
    const char* name;
    std::string input;
    std::string output;
    AnalysisOptions options;
    StatusCode status;
    bool reportCreated;
  };
  // The table also fixes the order of checks: a missing input leaves no report behind, while a
  // directory given as input, or a format error, is noticed after the report exists.
  const Case cases[] = {
      {"binary file missing", scratchPath("no_such_input.txt"), scratchPath("status_missing.txt"), beautifiedLayout(), 1, false},
      {"binary file is a directory", testing::TempDir(), scratchPath("status_directory.txt"), beautifiedLayout(), 1, true},
      {"report cannot be opened", fixturePath("series.txt"), missingDirectory, beautifiedLayout(), 2, false},
      {"report device full, beautified", fixturePath("series.txt"), "/dev/full", beautifiedLayout(), 2, true},
      {"report device full, heading only", fixturePath("empty.txt"), "/dev/full", beautifiedLayout(), 2, true},
      {"report device full, numeric", fixturePath("series.txt"), "/dev/full", allOutputLayout(), 2, true},
      {"format error in the third record", fixturePath("third_record_bad.txt"), scratchPath("status_third.txt"), beautifiedLayout(), 3, true},
      {"count beyond the value storage", tooLongPath, scratchPath("status_too_long.txt"), allOutputLayout(), 3, true},
      {"every record read", fixturePath("series.txt"), scratchPath("status_complete.txt"), allOutputLayout(), 0, true},
  };
  for (const Case& c : cases) {
    const bool onFullDevice = c.output == "/dev/full";
    if (onFullDevice && !haveFullDevice) continue;
    // Clears what an earlier run may have left, so that the stat below shows only what this call
    // created.
    if (!onFullDevice) std::remove(c.output.c_str());  // never the device itself
    AnalysisOptions options = c.options;
    EXPECT_EQ(runDependencyStatistics(c.input, c.output, options), c.status) << c.name;
    struct stat report {};
    EXPECT_EQ(::stat(c.output.c_str(), &report) == 0, c.reportCreated) << c.name;
  }
  // The record before the one that does not fit stays reported.
  EXPECT_EQ(linesOf(readWholeFile(scratchPath("status_too_long.txt"))).size(), 1u);
}

}  // namespace

namespace {

// A record's text is formatted in memory on the record's thread and written in one piece: it must
// be the bytes that writing straight to the file gives, in every layout, also for a write longer
// than the short buffer the formatting tries first.
TEST(DependencyReport, RecordTextInMemoryIsTheFileText) {
  static BinarySeries series;
  const int values[] = {0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 0, 0, 0, 1};
  for (int v : values) series.values[series.count++] = static_cast<std::int16_t>(v);
  series.subject = 3;
  series.condition = 2;
  series.task = 1;
  series.interval = 250;
  series.recuperation = 0.933;
  const ObservedStatistics observed = computeObservedStatistics(series);
  const DependencyResult result = fitDependencyModels(observed);
  const std::string longText(700, 'x');
  // The writers are called directly here, so the all-output set needs its sections switched on by
  // hand. In a full run the call does that itself.
  const AnalysisOptions layouts[] = {beautifiedLayout(), allSectionsOn(allOutputLayout()), selectedRunsFitModels()};
  int index = 0;
  for (const AnalysisOptions& layout : layouts) {
    // Sends the same calls to whichever report it is given. index is captured by reference, so
    // both passes must finish before it is raised, or the last line would differ between file and
    // memory.
    auto writeAll = [&](ReportFile& report) {
      if (layout.beautified != 0) {
        writeBeautifiedRecord(report, series, observed, result);
      } else {
        writeNumericRecord(report, layout, series, observed, result);
      }
      writeReport(report, "%s|%d\n", longText.c_str(), index);
    };
    const std::string path = scratchPath("memory_" + std::to_string(index) + ".txt");
    ReportFile file;
    ASSERT_TRUE(openReportFile(file, path));
    writeAll(file);
    // Closing flushes buffered text, so the file is complete before it is compared.
    ASSERT_TRUE(closeReportFile(file));
    std::string text;
    // The report writes into text, which must therefore outlive it. It is not closed, so the
    // failed flag takes the place of the result of closing.
    ReportFile memory = memoryReport(text);
    writeAll(memory);
    EXPECT_FALSE(memory.failed);
    EXPECT_EQ(text, readWholeFile(path)) << "layout " << index;
    ++index;
  }
}

}  // namespace
