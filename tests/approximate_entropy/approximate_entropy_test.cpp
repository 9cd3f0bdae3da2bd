/*
 * Runs the approximate entropy procedure on small files and compares its status and its whole
 * report, byte for byte. Both tests work through a table of cases: the first varies the files at
 * fixed lengths and tolerance, the second varies those arguments over two fixed records. Each test
 * keeps its files in a scratch folder of its own, and each run without a given output path gets a
 * new report file, so no case reads what another wrote.
 */
#include "approximate_entropy/approximate_entropy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The record of the worked example and its line at lengths 1 to 2, tolerance 0.2.
const std::string WorkedRecord = "1 2 3 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500\n";
// Ends in a line break, which marks a finished record; the reports of records that fail midway are
// written out in the cases without one.
const std::string WorkedLine = "  1  2     3  0.0833  0.0000\n";

// A scratch folder for one test's fixture files, removed afterwards.
class ScratchFolder {
 public:
  // mkdtemp fills in the X characters inside the string itself and creates the folder. On failure
  // path_ stays empty, which ready() reports.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "kestrum-entropy-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    // The overload with an error code does not throw for a file system error, so a failed removal
    // cannot end the test program from a destructor.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  bool ready() const { return !path_.empty(); }
  // An empty name gives the folder itself with a trailing slash, which the cases use where a
  // directory stands in place of a file.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Returns the full path for passing straight on as an input. The stream is closed when the
  // function returns, so the content is complete before the procedure opens the file.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream out(file(name), std::ios::binary);
    out << content;
    return file(name);
  }

 private:
  fs::path path_;
};

// Binary mode keeps each byte as written. A file that cannot be opened reads as empty text.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// 1000 times whose 999 intervals (150 to 689) never merge.
std::string thousandTimesRecord(int count) {
  // The header count is independent of the 1000 times that are written, so 1001 makes a header
  // that asks for one time more than follows; a case appends "5000" to supply it.
  const int pattern[] = {200, 300, 450, 250, 600, 350, 150};
  std::string record = "1 1 1 " + std::to_string(count);
  std::int64_t time = 0;
  for (int i = 0; i < 1000; ++i) {
    record += " " + std::to_string(time);
    time += pattern[i % 7] + (i * 37) % 90;
  }
  return record + "\n";
}

// Statuses and reports over the reading rules of the interval data file, at lengths 1 to 2 and
// tolerance 0.2. The expected reports come from a separate computation of the same formulas.
TEST(ApproximateEntropyProcedure, StatusesOverFixtureFiles) {
  ScratchFolder folder;
  // Stops the test here, because with an empty folder path the files would land in the working
  // directory.
  ASSERT_TRUE(folder.ready());
  const std::string worked = folder.write("worked.txt", WorkedRecord);
  // Only the name is made, never the folder, so a report below it has nowhere to go.
  const std::string missingFolder = folder.file("no-such-folder");

  struct Case {
    const char* name;
    std::string content;      // the input, written to a fixture file
    std::string inputPath;    // used instead of the fixture when not empty
    std::string outputPath;   // used instead of a fresh report path when not empty
    StatusCode status;
    const char* report;       // the whole report; nullptr when it cannot be read back
  };
  // A failed run keeps what it had already written: the lines of earlier records, then the labels
  // and finished values of the failing one without a line break. In "one template at length 2",
  // four times give three base intervals, enough for length 1 but not for length 2, so one value
  // stands before the stop. Status 3 marks input that breaks the reading rules, 4 a series too
  // long or too short, 1 an unusable input and 2 an unusable output.
  const Case cases[] = {
      {"worked example", WorkedRecord, "", "", 0, "  1  2     3  0.0833  0.0000\n"},
      {"empty", "", "", "", 0, ""},
      {"white space only", " \t\n\n  \r\n\f", "", "", 0, ""},
      {"three header numbers", "1 2 3", "", "", 3, ""},
      {"three header numbers after a record", WorkedRecord + "4 5 6\n", "", "", 3, WorkedLine.c_str()},
      {"count above the values present", "1 2 3 12 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500\n", "", "", 3, ""},
      {"count 1000", thousandTimesRecord(1000), "", "", 0, "  1  1     1  0.0976  0.0349\n"},
      {"count 1001 refused before its times", "1 1 1 1001\n", "", "", 4, ""},
      {"count 1001 with times present", thousandTimesRecord(1001) + "5000", "", "", 4, ""},
      {"negative count", "1 2 3 -1\n", "", "", 3, ""},
      {"count 0", "1 2 3 0\n", "", "", 4, "  1  2     3"},
      {"count 1", "1 2 3 1 0\n", "", "", 4, "  1  2     3"},
      {"every interval merges into one", "1 2 3 4 0 50 90 120\n", "", "", 4, "  1  2     3"},
      {"one template at length 2", "1 2 3 4 0 400 700 1150\n", "", "", 4, "  1  2     3  0.0000"},
      {"a fraction inside a record", "1 2 3 11 0 400 700.5 1150 1500 1560 1900 2400 2650 3100 3500\n", "", "", 3, ""},
      {"a fraction as the last value", "1 2 3 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500.5\n", "", "", 3,
       WorkedLine.c_str()},
      {"a time beyond 32 bits", "1 2 3 4 0 400 2147483648 2147484000\n", "", "", 3, ""},
      {"times at the 32-bit limits", "1 2 3 6 -2147483648 -2147483000 0 1000 2147483000 2147483647\n", "", "", 0,
       "  1  2     3  0.0000  0.0000\n"},
      {"a header number beyond 16 bits", "1 32768 3 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500\n", "", "",
       3, ""},
      // The widths are minimums, so wide labels run together.
      {"header numbers at the 16-bit limits", "-32768 32767 -1 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500\n",
       "", "", 0, "-3276832767    -1  0.0833  0.0000\n"},
      {"trailing text", WorkedRecord + "end\n", "", "", 3, WorkedLine.c_str()},
      {"a sign without digits", WorkedRecord + "- 1 2 3\n", "", "", 3, WorkedLine.c_str()},
      {"a record split over lines", "1 2\n3\n11 0 400 700\n\n1150 1500 1560\t1900\n2400 2650 3100 3500", "", "", 0,
       WorkedLine.c_str()},
      {"several records on one line",
       "1 2 3 11 0 400 700 1150 1500 1560 1900 2400 2650 3100 3500 4 5 6 11 0 400 700 1150 1500 1560 1900 2400 2650 "
       "3100 3500\n",
       "", "", 0, "  1  2     3  0.0833  0.0000\n  4  5     6  0.0833  0.0000\n"},
      // Intervals beyond 16 bits are kept whole: wrapped, 65600 would become 64 and merge.
      {"an interval beyond 16 bits", "1 1 1 11 0 400 66000 66300 66750 67160 67500 68000 68250 68700 69100\n", "", "",
       0, "  1  1     1  0.1524  0.0000\n"},
      // Their variance rounds below zero in double; it is taken as 0.
      {"equal large intervals", "1 1 1 6 0 53798225 107596450 161394675 215192900 268991125\n", "", "", 0,
       "  1  1     1  0.0000  0.0000\n"},
      {"a directory as input", "", folder.file(""), "", 1, ""},
      {"an input that does not exist", "", folder.file("absent.txt"), "", 1, nullptr},
      {"an output in a folder that does not exist", "", worked, missingFolder + "/report.txt", 2, nullptr},
      {"an output that is a directory", "", worked, folder.file(""), 2, nullptr},
      {"a full device as output", "", worked, "/dev/full", 2, nullptr},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The index gives each case its own file names, so an old report cannot pass for a new one.
    std::string input = c.inputPath.empty() ? folder.write("input-" + std::to_string(index) + ".txt", c.content)
                                            : c.inputPath;
    std::string output = c.outputPath.empty() ? folder.file("report-" + std::to_string(index) + ".txt") : c.outputPath;
    ++index;
    // EXPECT and not ASSERT lets the remaining cases run after a mismatch, and the case name says
    // which one failed.
    EXPECT_EQ(runApproximateEntropy(input, output, 1, 2, 0.2), c.status) << c.name;
    if (c.report != nullptr) {
      EXPECT_EQ(readWhole(output), c.report) << c.name;
    }
    // Only files written by this loop have a content to compare with; a given path may name a
    // directory or nothing at all.
    if (c.inputPath.empty()) {
      EXPECT_EQ(readWhole(input), c.content) << c.name << ": the input is never changed";
    }
  }
}

// The lengths and tolerance as the caller gives them, on the worked record and on a record of
// fifteen base intervals long enough for length 10.
TEST(ApproximateEntropyProcedure, ArgumentsAsGiven) {
  ScratchFolder folder;
  ASSERT_TRUE(folder.ready());
  const std::string worked = folder.write("worked.txt", WorkedRecord);
  const std::string fifteen =
      folder.write("fifteen.txt", "1 1 1 16 0 200 500 900 1200 1400 1700 2100 2600 3000 3300 3500 3750 4100 4550 4850\n");
  // Shared by two cases: asking for lengths 1 to 11 must give the same ten values as 1 to 10.
  const std::string tenValues =
      "  1  1     1  0.1784  0.0832  0.0930  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000  0.0000\n";

  struct Case {
    const char* name;
    // A reference, so the strings it names must outlive the table; both are locals declared before
    // it.
    const std::string& input;
    std::int16_t first, last;
    double tolerance;
    StatusCode status;
    std::string report;
  };
  // The worked record has ten intervals, but the 60 from 1500 to 1560 merges, which leaves nine. A
  // length needs two more base intervals than itself, so from 6 on, lengths 6 and 7 give values
  // and 8 stops with status 4. First 11 with last 11 ends well, because the last length becomes 10
  // and no length remains between them, while first 11 alone is tried and fails.
  const Case cases[] = {
      {"first length 0 is 1", worked, 0, 2, 0.2, 0, WorkedLine},
      {"a negative first length is 1", worked, -4, 2, 0.2, 0, WorkedLine},
      {"tolerance 0 is 0.2", worked, 1, 2, 0.0, 0, WorkedLine},
      {"last length 0 gives the first length alone", worked, 1, 0, 0.2, 0, "  1  2     3  0.0833\n"},
      {"a negative last length gives the first length alone", worked, 2, -3, 0.2, 0, "  1  2     3  0.0000\n"},
      {"first above last gives the labels alone", worked, 3, 2, 0.2, 0, "  1  2     3\n"},
      {"first above 10 and last 11 give the labels alone", worked, 11, 11, 0.2, 0, "  1  2     3\n"},
      {"first above 10 alone fails", worked, 11, 0, 0.2, 4, "  1  2     3"},
      {"lengths run out of templates", worked, 6, 10, 0.2, 4, "  1  2     3  0.0000  0.0000"},
      {"lengths 1 to 10", fifteen, 1, 10, 0.2, 0, tenValues},
      {"last length 11 is 10", fifteen, 1, 11, 0.2, 0, tenValues},
      {"a negative tolerance matches nothing", worked, 1, 2, -0.2, 5, "  1  2     3"},
      {"a negative tolerance stops at the first record", fifteen, 2, 2, -0.5, 5, "  1  1     1"},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string output = folder.file("report-" + std::to_string(index++) + ".txt");
    EXPECT_EQ(runApproximateEntropy(c.input, output, c.first, c.last, c.tolerance), c.status) << c.name;
    // The report is compared after failures too, so the text left by a stopped run is part of what
    // is tested.
    EXPECT_EQ(readWhole(output), c.report) << c.name;
  }
}

}  // namespace
