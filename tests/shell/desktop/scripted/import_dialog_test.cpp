// Import CSV Table: the columns offered from the table's header, the import that makes the
// written file the input (the same file as kestrum-cli import writes), the refused rows as notes
// naming the dialog's fields, and the offer to import that follows a run of a CSV table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "session.h"

using namespace scripted;

namespace {

// The test works on a copy because the import writes its interval file and its ids file beside the
// table, which would otherwise land in the source tree. copy_file without options fails if the
// target already exists, so the folder must not yet hold a jspsych_session.csv; callers pass one
// from freshFolder.
std::filesystem::path exampleTable(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / "jspsych_session.csv";
  std::filesystem::copy_file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "jspsych_session.csv", copy);
  return copy;
}

TEST(ImportDialog, BrowseOffersTheColumnsAndImportMakesTheFileTheInput) {
  const auto folder = freshFolder("import-example");
  const auto table = exampleTable(folder);
  // The script is played in order: look() stands between choosing the file and OK, so the snapshot
  // shows what the dialog proposed by itself, before the import. answerOk() closes the Done
  // message, and Exit ends the session.
  runSession({menu(menuCommand::ImportTable), click(control::TableBrowse), chooseFile(table.string()), look(),
              click(control::Ok), answerOk(), menu(item::Exit)});
  // The streamed front() is evaluated only when the expectation fails, that is when faults has an
  // element, so it is never called on an empty list.
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  const auto looked = snapshots("Import CSV Table", "look");
  ASSERT_EQ(looked.size(), 1u);
  EXPECT_EQ(looked[0].find(control::TableColumns)->text,
            "Columns in the file: participant, condition, task, trial_index, trial_type, rt, time_elapsed, response");
  EXPECT_EQ(looked[0].find(control::SubjectColumn)->text, "participant");
  EXPECT_EQ(looked[0].find(control::ConditionColumn)->text, "condition");
  EXPECT_EQ(looked[0].find(control::TaskColumn)->text, "task");
  EXPECT_EQ(looked[0].find(control::TimeColumn)->text, "time_elapsed");
  EXPECT_EQ(looked[0].check(control::UnitMilliseconds), 1);  // whole numbers: milliseconds
  // The proposed interval file is the table's path with .csv replaced by .txt, in the same folder.
  // The script never types into that field, so this is also where the import must write.
  const auto written = folder / "jspsych_session.txt";
  EXPECT_EQ(looked[0].find(control::IntervalFile)->text, written.string());

  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].caption, "Done");
  EXPECT_EQ(record().messages[0].text, "6 series from 321 rows of '" + table.string() + "' written in '" +
                                           written.string() + "'; it is now the input file");
  EXPECT_EQ(settingsAfter().inputPath, written.string());
  EXPECT_EQ(settingsAfter().inputChosen, 1);
  // Only subject and time are named here; condition and task are left for the command to find in
  // the header. The output goes to cli.txt so that the desktop's file survives for the comparison.
  // Single quotes keep a path with spaces as one argument for the shell.
  const std::string command = std::string("'") + KESTRUM_CLI + "' import --columns subject=participant,time=time_elapsed '" +
                              table.string() + "' '" + (folder / "cli.txt").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(wholeFile(written), wholeFile(folder / "cli.txt"));
  // The ids file takes the full name of the interval file plus .ids.csv, so jspsych_session.txt
  // gives jspsych_session.txt.ids.csv.
  EXPECT_EQ(wholeFile(folder / "jspsych_session.txt.ids.csv"), wholeFile(folder / "cli.txt.ids.csv"));
}

TEST(ImportDialog, ARefusedTableIsNamedRowByRowAndNothingIsWritten) {
  const struct {
    const char* name;
    const char* table;
    const char* subjectColumn;
    const char* detail;
  } cases[] = {
      {"a column that is not there", "pid,condition,task,time\n1,1,1,5\n", "subject",
       "line 1: the header has no column 'subject' (name the subject column with the field Subject column)"},
      {"a column named that is not there", "pid,condition,task,time\n1,1,1,5\n", "person",
       "line 1: the header has no column 'person' (named by the field Subject column set to person)"},
      {"a time that is no number", "pid,condition,task,time\n1,1,1,5\n1,1,1,x\n1,1,1,\n", "pid",
       "line 3, column 4 ('time'): the time 'x' is not a number\nline 4, column 4 ('time'): the time is empty "
       "(Leave out rows without a value leaves such rows out)"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter gives each case a folder of its own, import-refused-0 to import-refused-2, so an
    // out.txt from one case cannot disturb the check for its absence in another.
    const auto folder = freshFolder("import-refused-" + std::to_string(index++));
    // The braces around the stream on the next line end its life there, which flushes and closes
    // the table before the session reads it.
    const auto table = folder / "table.csv";
    { std::ofstream(table) << c.table; }
    // The fields are typed instead of browsed, so the subject column is exactly the one under
    // test. A refusal leaves the dialog open, which is why Cancel has to come before Exit: the
    // main window's menu does not act while a dialog is open.
    runSession({menu(menuCommand::ImportTable), typeText(control::TableFile, table.string()),
                typeText(control::SubjectColumn, c.subjectColumn),
                typeText(control::IntervalFile, (folder / "out.txt").string()), click(control::Ok), answerOk(),
                click(control::Cancel), menu(item::Exit)});
    ASSERT_EQ(record().messages.size(), 1u);
    EXPECT_EQ(record().messages[0].text, "The table '" + table.string() + "' cannot be imported; nothing was written");
    EXPECT_EQ(record().messages[0].detail, c.detail);
    EXPECT_EQ(record().messages[0].owner, "Import CSV Table");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.txt"));
    EXPECT_EQ(settingsAfter().inputChosen, 0);
    EXPECT_TRUE(record().faults.empty());
  }
}

// A raw export: instruction rows without a time, times in seconds (decimals only after the first
// rows), a participant in two sessions; the import is kestrum-cli import's with the same choices.
TEST(ImportDialog, ARawExportWithRowsWithoutATime) {
  const auto folder = freshFolder("import-raw");
  const auto table = folder / "jspsych_export.csv";
  std::filesystem::copy_file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "jspsych_export.csv", table);
  // The task column is typed after the file is chosen, because choosing fills in the column
  // fields. "block+session" joins two columns into one task, which keeps a participant's two
  // sessions apart.
  runSession({menu(menuCommand::ImportTable), click(control::TableBrowse), chooseFile(table.string()),
              typeText(control::TaskColumn, "block+session"), click(control::SkipMissing), look(), click(control::Ok),
              answerOk(), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  const auto looked = snapshots("Import CSV Table", "look");
  ASSERT_EQ(looked.size(), 1u);
  EXPECT_EQ(looked[0].find(control::SubjectColumn)->text, "participant");
  EXPECT_EQ(looked[0].find(control::TimeColumn)->text, "time_elapsed");
  EXPECT_EQ(looked[0].check(control::UnitSeconds), 1);
  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].caption, "Done");
  EXPECT_NE(record().messages[0].detail.find("rows left out whose time is empty, the first on line 2"), std::string::npos)
      << record().messages[0].detail;
  // Each choice made in the dialog needs its counterpart here: --skip-missing for the ticked box,
  // --time-unit s for the unit the dialog picked, and the joined task column. If one is missing,
  // the two files need not agree.
  const std::string command = std::string("'") + KESTRUM_CLI +
                              "' import --skip-missing --time-unit s --columns subject=participant,task=block+session,"
                              "time=time_elapsed '" + table.string() + "' '" + (folder / "cli.txt").string() +
                              "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(wholeFile(folder / "jspsych_export.txt"), wholeFile(folder / "cli.txt"));
}

// The ids file that the import writes beside the interval file gives the CSV the study's ids, as
// it gives kestrum-cli's.
TEST(ImportDialog, TheStudysIdsReachTheCsvAsKestrumCliWritesIt) {
  const auto folder = freshFolder("import-ids");
  const auto table = exampleTable(folder);
  const auto csv = folder / "desktop.csv";
  // The import runs first and makes its file the input, so no Input File step follows. Report,
  // keep-going and CSV path are then set, each dialog closed with OK, before Run.
  runSession({menu(menuCommand::ImportTable), click(control::TableBrowse), chooseFile(table.string()), click(control::Ok),
              answerOk(), menu(item::OutputFile), typeText(control::OutputFileField, (folder / "report.txt").string()),
              click(control::Ok), menu(menuCommand::RunOptions), click(control::KeepGoing), click(control::Ok),
              menu(menuCommand::Outputs), typeText(control::CsvFile, csv.string()), click(control::Ok), menu(item::Run),
              answerOk(), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  ASSERT_EQ(record().messages.size(), 2u);
  EXPECT_EQ(record().messages[1].caption, "Done");
  // The command reads the interval file the desktop import wrote, with the ids file beside it, and
  // repeats the keep-going choice made under Run Options, so both CSVs come from the same input
  // and settings.
  const std::string command = std::string("'") + KESTRUM_CLI + "' -q -y --keep-going --format csv '" +
                              (folder / "jspsych_session.txt").string() + "' '" + (folder / "cli.csv").string() +
                              "' 2>/dev/null";
  std::system(command.c_str());
  const std::string written = wholeFile(csv);
  // These two checks come before the comparison because two CSVs that both lacked the ids would
  // still be equal.
  EXPECT_NE(written.find("subject_id"), std::string::npos);
  EXPECT_NE(written.find("P03"), std::string::npos);
  EXPECT_EQ(written, wholeFile(folder / "cli.csv"));
}

TEST(ImportDialog, DecimalTimesAreTakenAsSeconds) {
  const auto folder = freshFolder("import-seconds");
  const auto table = folder / "seconds.csv";
  { std::ofstream(table) << "subject;condition;task;time\n1;1;1;0.512\n1;1;1;1.204\n1;1;1;2.388\n"; }
  runSession({menu(menuCommand::ImportTable), click(control::TableBrowse), chooseFile(table.string()), look(),
              click(control::Ok), answerOk(), menu(item::Exit)});
  const auto looked = snapshots("Import CSV Table", "look");
  ASSERT_EQ(looked.size(), 1u);
  EXPECT_EQ(looked[0].check(control::UnitSeconds), 1);
  // The line holds subject, condition and task, then the number of times, 3, then the times in
  // milliseconds: 0.512 s becomes 512, 1.204 s becomes 1204 and 2.388 s becomes 2388. The table is
  // separated by semicolons, so this covers that separator too.
  EXPECT_EQ(wholeFile(folder / "seconds.txt"), "1 1 1 3 512 1204 2388\n");
}

// A CSV table chosen as the input: the run fails with its message and the table's advice, then
// offers the import; the imported file is the input of the next run.
TEST(ImportDialog, ARunOfACsvTableOffersTheImport) {
  const auto folder = freshFolder("import-offered");
  const auto table = exampleTable(folder);
  const auto report = folder / "report.txt";
  // After the first Run, one answerOk() closes the error and the next accepts the offer, which
  // opens the import dialog; look() then catches it before anything is typed. The later answers
  // close the import's Done and the second run's Done.
  runSession({menu(item::InputFile), typeText(control::InputFileField, table.string()), click(control::Ok),
              menu(item::OutputFile), typeText(control::OutputFileField, report.string()), click(control::Ok),
              menu(item::Run), answerOk(), answerOk(), look(), click(control::Ok), answerOk(),
              menu(menuCommand::RunOptions), click(control::KeepGoing), click(control::Ok), menu(item::Run), answerOk(),
              menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  const auto& messages = record().messages;
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0].text, "Error in input from file '" + table.string() + "'");
  EXPECT_NE(messages[0].detail.find("as a spreadsheet's CSV export does"), std::string::npos) << messages[0].detail;
  // The advice to save as plain text must be absent here, since the offered import takes its
  // place.
  EXPECT_EQ(messages[0].detail.find("save it as plain text"), std::string::npos) << messages[0].detail;
  EXPECT_EQ(messages[1].caption, "Import");
  EXPECT_EQ(messages[1].style, platform::MB_ICONQUESTION | platform::MB_OKCANCEL);
  const auto looked = snapshots("Import CSV Table", "look");
  ASSERT_EQ(looked.size(), 1u);
  EXPECT_EQ(looked[0].find(control::TableFile)->text, table.string());
  EXPECT_EQ(looked[0].find(control::SubjectColumn)->text, "participant");
  EXPECT_EQ(messages[2].caption, "Done");
  EXPECT_EQ(messages[3].caption, "Done");
  // The message names the imported file as the input but still the report chosen before the failed
  // run, so the import replaces the input and leaves the output setting alone.
  EXPECT_EQ(messages[3].text,
            "Analysis of file '" + (folder / "jspsych_session.txt").string() + "' data written in '" + report.string() + "'");
  // The table itself is untouched.
  EXPECT_EQ(wholeFile(table), wholeFile(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "jspsych_session.csv"));
}

}  // namespace
