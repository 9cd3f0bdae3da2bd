// The frame every record run shares: which files are opened, and the status a run ends with once
// the report is closed or thrown away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "pipeline/record_run.h"
#include "support/temporary_directory.h"

namespace {

struct CloseCase {
  const char* name;
  StatusCode status;      // the status the records ended with
  bool reportBroken;      // a write to the report failed
  StatusCode expected;
  const char* fileAfter;  // what the report's path holds afterwards
};

TEST(RecordRun, ClosingGivesInterruptionThenABrokenReportPrecedence) {
  const CloseCase cases[] = {
      {"finished", StatusSuccess, false, StatusSuccess, "new\n"},
      {"bad content kept", StatusBadContent, false, StatusBadContent, "new\n"},
      {"broken report outranks bad content", StatusBadContent, true, StatusOutputUnwritable, "earlier\n"},
      {"broken report outranks success", StatusSuccess, true, StatusOutputUnwritable, "earlier\n"},
      {"interrupted discards", StatusInterrupted, false, StatusInterrupted, "earlier\n"},
      {"interrupted outranks a broken report", StatusInterrupted, true, StatusInterrupted, "earlier\n"},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    TemporaryDirectory directory;
    const std::string input = directory.file("input.txt");
    const std::string output = directory.file("report.txt");
    writeWholeFile(input, "1 2 3\n");
    writeWholeFile(output, "earlier\n");
    SeriesInput reader;
    ReportFile report;
    ASSERT_EQ(openRecordRun(reader, report, fileSource(input), output, RecordRunOptions{}), StatusSuccess);
    writeReport(report, "new\n");
    if (c.reportBroken) report.failed = true;
    EXPECT_EQ(closeRecordRun(reader, report, c.status), c.expected);
    EXPECT_EQ(readWholeFile(output), c.fileAfter);
  }
}

TEST(RecordRun, OpeningFailsCleanlyAndSkipsTheReportWhenNoneIsWritten) {
  TemporaryDirectory directory;
  const std::string input = directory.file("input.txt");
  writeWholeFile(input, "1 2 3\n");
  SeriesInput reader;
  ReportFile report;
  EXPECT_EQ(openRecordRun(reader, report, fileSource(directory.file("missing.txt")), directory.file("r.txt"), RecordRunOptions{}),
            StatusInputUnreadable);
  EXPECT_EQ(openRecordRun(reader, report, fileSource(input), directory.file("no/such/folder/r.txt"), RecordRunOptions{}),
            StatusOutputUnwritable);

  // Without the classic report, a path that cannot be written does not matter and nothing appears.
  RecordRunOptions csvOnly;
  csvOnly.classicReport = false;
  const std::string unused = directory.file("unused.txt");
  ASSERT_EQ(openRecordRun(reader, report, fileSource(input), unused, csvOnly), StatusSuccess);
  EXPECT_EQ(closeRecordRun(reader, report, StatusSuccess), StatusSuccess);
  EXPECT_FALSE(std::filesystem::exists(unused));
}

}  // namespace
