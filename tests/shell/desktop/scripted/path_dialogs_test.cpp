// The Input File and Output File dialogs: what each way of closing does to the path and its flag.
#include <gtest/gtest.h>

#include "session.h"

using namespace scripted;

namespace {

// The members path and chosen are pointers to members of RunSettings, so one test body can check
// either dialog: settingsAfter().*dialog.path reads inputPath for the first row and outputPath for
// the second.
struct PathDialog {
  const char* caption;
  int command;
  int field;
  std::string RunSettings::*path;
  std::int16_t RunSettings::*chosen;
};

const PathDialog PathDialogs[] = {
    {"Input File", item::InputFile, control::InputFileField, &RunSettings::inputPath, &RunSettings::inputChosen},
    {"Output File", item::OutputFile, control::OutputFileField, &RunSettings::outputPath, &RunSettings::outputChosen},
};

// The Cancel rows expect an empty path and a flag of 0 although earlier rows stored paths, so the
// table counts on each runSession starting from fresh settings.
struct Closing {
  const char* name;
  std::string typed;
  Action close;
  std::string expectedPath;
  int expectedChosen;
  int expectedResult;
};

// Its length is 6 + 300 + 11 = 317 characters, well past 127. It must stay defined above Closings,
// which copies it while the globals of this file are initialised in order of definition.
const std::string LongPath = "/data/" + std::string(300, 'p') + "/series.txt";

const Closing Closings[] = {
    {"OK", "a/b/data.txt", click(control::Ok), "a/b/data.txt", 1, 1},
    {"Enter is OK", "c.txt", pressEnter(), "c.txt", 1, 1},
    {"OK on an empty field", "", click(control::Ok), "", 1, 1},
    {"a path longer than 127 characters is kept whole", LongPath, click(control::Ok), LongPath, 1, 1},
    {"spaces and quotes are kept", " my data 'x'.txt ", click(control::Ok), " my data 'x'.txt ", 1, 1},
    {"Cancel", "ignored.txt", click(control::Cancel), "", 0, 0},
    {"Escape is Cancel", "ignored.txt", pressEscape(), "", 0, 0},
    {"closing is Cancel", "ignored.txt", closeDialog(), "", 0, 0},
};

// Runs one session for each pair of dialog and closing, 2 x 8 = 16 in all. The result at the end
// is checked beside the settings because an empty path alone cannot tell OK on an empty field
// (flag 1) from Cancel (flag 0).
TEST(PathDialogs, ClosingStoresThePathAndFlagOnOkOnly) {
  for (const PathDialog& dialog : PathDialogs) {
    for (const Closing& closing : Closings) {
      SCOPED_TRACE(std::string(dialog.caption) + ": " + closing.name);
      runSession({menu(dialog.command), typeText(dialog.field, closing.typed), closing.close, menu(item::Exit)});
      EXPECT_TRUE(record().faults.empty());
      EXPECT_EQ(settingsAfter().*dialog.path, closing.expectedPath);
      EXPECT_EQ(settingsAfter().*dialog.chosen, closing.expectedChosen);
      const auto ends = snapshots(dialog.caption, "end");
      // Stops the test here unless the dialog ended exactly once, because the next line reads
      // ends[0].
      ASSERT_EQ(ends.size(), 1u);
      EXPECT_EQ(ends[0].result, closing.expectedResult);
    }
  }
}

// Three openings in one session: the first stores LongPath, the second types another path but
// cancels, and the third shows whether that discarded text left a trace.
TEST(PathDialogs, OpeningShowsTheStoredPathAndCancelKeepsIt) {
  for (const PathDialog& dialog : PathDialogs) {
    SCOPED_TRACE(dialog.caption);
    runSession({menu(dialog.command), typeText(dialog.field, LongPath), click(control::Ok),
                menu(dialog.command), typeText(dialog.field, "other.txt"), click(control::Cancel),
                menu(dialog.command), click(control::Cancel), menu(item::Exit)});
    const auto opened = snapshots(dialog.caption, "open");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].find(dialog.field)->text, "");
    EXPECT_EQ(opened[1].find(dialog.field)->text, LongPath);
    EXPECT_EQ(opened[2].find(dialog.field)->text, LongPath);
    EXPECT_EQ(settingsAfter().*dialog.path, LongPath);
    EXPECT_EQ(settingsAfter().*dialog.chosen, 1);
  }
}

TEST(PathDialogs, ClicksOnTheLabelOrFieldDoNotClose) {
  runSession({menu(item::InputFile), click(control::InputFileLabel), click(control::InputFileField), look(),
              click(control::Cancel), menu(item::Exit)});
  // The look comes after both clicks, so one snapshot with this caption proves the dialog was
  // still up then; the single end belongs to the Cancel that follows.
  EXPECT_EQ(snapshots("Input File", "look").size(), 1u);
  EXPECT_EQ(snapshots("Input File", "end").size(), 1u);
  EXPECT_TRUE(record().faults.empty());
}

}  // namespace
