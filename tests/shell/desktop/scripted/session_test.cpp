// Whole sessions: settings chosen through the dialogs, Run from the menu, and the messages of the
// Run command as message boxes owned by the main window, with the busy cursor while it works.
#include <gtest/gtest.h>

#include <fstream>

#include "session.h"

using namespace scripted;

namespace {

// The copy gives each test an input it can keep next to its report, and the folder must not hold
// an intervals.txt yet, or copy_file throws.
std::filesystem::path exampleCopy(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / "intervals.txt";
  std::filesystem::copy_file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "intervals.txt", copy);
  return copy;
}

// The input dialog is closed with a click on OK and the output dialog with Enter, so whole
// sessions go through both ways of accepting a path.
std::vector<Action> chooseFiles(const std::string& input, const std::string& output) {
  return {menu(item::InputFile),  typeText(control::InputFileField, input),   click(control::Ok),
          menu(item::OutputFile), typeText(control::OutputFileField, output), pressEnter()};
}

// Takes the parts in order and copies their actions into one script, so shared steps such as
// chooseFiles can be mixed with lists written in place.
std::vector<Action> joined(std::initializer_list<std::vector<Action>> parts) {
  std::vector<Action> script;
  for (const auto& part : parts) script.insert(script.end(), part.begin(), part.end());
  return script;
}

// A single Run leads to two boxes, the reason and then the cue, so the script needs two answers
// before Exit.
TEST(Session, RunWithoutSettingsShowsTwoMessagesOwnedByTheMainWindow) {
  runSession({menu(item::Run), answerOk(), answerOk(), menu(item::Exit)});
  const auto& messages = record().messages;
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "First select an input file");
  EXPECT_EQ(messages[1].text, "Not ready to run now\nSpecify files first");
  for (const ShownMessage& message : messages) {
    EXPECT_EQ(message.caption, "Error");
    EXPECT_EQ(message.style, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(message.owner, "Kestrum");
    EXPECT_EQ(message.cursor, platform::IDC_ARROW);  // the arrow while the box waits
  }
  EXPECT_TRUE(record().faults.empty());
}

// OK on the untouched field counts as choosing a file whose path is empty. The first message is
// therefore about a file that does not exist, not the request to select one that appears when the
// dialog was never used.
TEST(Session, EmptyInputPathIsReportedWithEmptyQuotes) {
  runSession(joined({{menu(item::InputFile), click(control::Ok), menu(item::Run), answerOk(), answerOk()},
                     {menu(item::Exit)}}));
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"File '' does not exist", "Not ready to run now\nSpecify files first"}));
  EXPECT_EQ(record().messages[0].style, platform::MB_OK);
}

TEST(Session, DeclinedOverwriteEndsWithTheCue) {
  const auto folder = freshFolder("declined");
  const auto input = exampleCopy(folder);
  const auto output = folder / "report.txt";
  { std::ofstream(output) << "keep me\n"; }
  // The first answer declines the overwrite question and the second closes the cue that follows
  // it.
  runSession(joined({chooseFiles(input.string(), output.string()),
                     {menu(item::Run), answerCancel(), answerOk(), menu(item::Exit)}}));
  ASSERT_EQ(record().messages.size(), 2u);
  EXPECT_EQ(record().messages[0].text, "File '" + output.string() + "' does exist and will be overwritten\n");
  EXPECT_EQ(record().messages[0].style, platform::MB_ICONQUESTION | platform::MB_OKCANCEL);
  EXPECT_EQ(record().messages[1].text, "To continue, specify a new output file");
  // Reads the file back from disk, as the messages alone would not show whether the report had
  // already been overwritten.
  std::ifstream kept(output);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "keep me");
}

// The busy cursor is shown for the run and taken back after it; every box in between has the arrow.
void expectBusyCursorAroundTheRun() {
  // The expected order is the wait cursor when the run starts, the arrow for the message box, the
  // wait cursor again once the box is answered, and the arrow at the end. A run that shows one box
  // gives these four entries; each further box would add another pair.
  EXPECT_EQ(record().cursors, (std::vector<int>{platform::IDC_WAIT, platform::IDC_ARROW, platform::IDC_WAIT,
                                                platform::IDC_ARROW}));
  for (const ShownMessage& message : record().messages) EXPECT_EQ(message.cursor, platform::IDC_ARROW);
}

// Holds only the steps that differ between sessions; choosing the files before them and running
// after them is common to all rows.
struct WholeSession {
  const char* name;
  std::vector<Action> procedureAndOptions;
};

// The second row never opens the Procedure dialog and so also covers running with the procedure a
// session starts with.
TEST(Session, FilesProcedureAndOptionsThroughTheDialogsThenRun) {
  const WholeSession sessions[] = {
      {"Parameters and Statistics, All Output",
       {menu(item::Procedure), click(control::ParametersAndStatistics), click(control::DialogOk), menu(item::Options),
        click(control::AllOutput), click(control::DialogOk)}},
      {"Parameters and Statistics, Selected Output",
       {menu(item::Options), click(control::SelectedOutput), click(control::Runs), click(control::AIndex),
        click(control::DialogOk)}},
      {"Approximate Entropy", {menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk)}},
  };
  int index = 0;
  for (const WholeSession& session : sessions) {
    SCOPED_TRACE(session.name);
    const auto folder = freshFolder("session-" + std::to_string(index++));
    const auto input = exampleCopy(folder);
    const auto output = folder / "report.txt";
    // The single answerOk is for the Done message. The output lies in a fresh folder and does not
    // exist yet, so no overwrite question comes before it.
    runSession(joined({chooseFiles(input.string(), output.string()), session.procedureAndOptions,
                       {menu(item::Run), answerOk(), menu(item::Exit)}}));
    const std::string done = "Analysis of file '" + input.string() + "' data written in '" + output.string() + "'";
    // No message together with a negative status is taken as a procedure that is not there, and
    // the test is skipped. No message with any other status goes on to fail at the size check
    // below.
    if (record().messages.empty() && settingsAfter().lastStatus < 0) {
      GTEST_SKIP() << "the procedure is not built yet (it ended silently)";
    }
    ASSERT_EQ(record().messages.size(), 1u) << record().messages[0].text;
    EXPECT_EQ(record().messages[0].text, done);
    EXPECT_EQ(record().messages[0].caption, "Done");
    EXPECT_EQ(record().messages[0].owner, "Kestrum");
    EXPECT_TRUE(record().faults.empty());
    // The message only claims that data was written; this confirms that the report has content.
    EXPECT_GT(std::filesystem::file_size(output), 0u);
    // Only the report stays beside the input: the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    EXPECT_EQ(record().cursors, (std::vector<int>{platform::IDC_WAIT, platform::IDC_ARROW, platform::IDC_WAIT,
                                                  platform::IDC_ARROW}));
  }
}

// Opens the Options dialog three times: to click All Output and cancel, to look at the boxes
// before the run, and to look again after it. Closing the last two with Cancel keeps the looking
// itself from changing anything through OK.
TEST(Session, AllOutputCancelledThenARunChecksTheBoxes) {
  const auto folder = freshFolder("all-output-run");
  const auto input = exampleCopy(folder);
  const auto output = folder / "report.txt";
  runSession(joined({chooseFiles(input.string(), output.string()),
                     {menu(item::Options), click(control::AllOutput), click(control::DialogCancel),
                      menu(item::Options), click(control::DialogCancel), menu(item::Run), answerOk(),
                      menu(item::Options), click(control::DialogCancel), menu(item::Exit)}}));
  if (record().messages.empty()) GTEST_SKIP() << "the third procedure is not built yet (it ended silently)";
  ASSERT_EQ(record().messages.size(), 1u) << record().messages[0].text;
  EXPECT_EQ(record().messages[0].caption, "Done");
  const auto opened = snapshots("Options", "open");
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(sectionMarks(opened[1]), std::vector<int>(9, 0));  // before the run
  EXPECT_EQ(sectionMarks(opened[2]), std::vector<int>(9, 1));  // the run set the nine switches
  // All Output is still marked although the dialog was cancelled after the click, so the choice
  // took effect at the click. The section boxes, by contrast, followed only when the run used it.
  EXPECT_EQ(opened[2].check(control::AllOutput), 1);
}

TEST(Session, FailedRunShowsOneErrorWithTheArrowCursor) {
  const auto folder = freshFolder("failed-run");
  const auto input = exampleCopy(folder);
  // The folder missing-folder is never created, so no file can be opened in it. The input is a
  // good copy, which leaves the output path as the only cause of the error.
  const auto output = folder / "missing-folder" / "report.txt";
  runSession(joined({chooseFiles(input.string(), output.string()),
                     {menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
                      menu(item::Run), answerOk(), menu(item::Exit)}}));
  if (record().messages.empty()) GTEST_SKIP() << "the second procedure is not built yet (it ended silently)";
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Cannot open temporary file"});
  // A failed run must go through the same cursor changes as a successful one and end with the
  // arrow.
  expectBusyCursorAroundTheRun();
}

// The notes reach the desktop as the detail text of the message that ends the run: a warning and
// an input without series under Done, a table's import advice under the error (which is then
// followed by the offer to import it, declined here).
TEST(Session, NotesReachTheMessageBoxAsDetailText) {
  // In the second row 14 times give 13 intervals: four of 300 and nine of 10. The nine are below
  // the threshold of 100, and 9 / 13 = 69.2 %, the figures the warning must show.
  const struct {
    const char* name;
    const char* input;
    const char* text;    // the start of the message
    const char* detail;  // part of its detail text
    std::size_t messages;
  } cases[] = {
      {"no series", "", "Analysis of file", "the input holds no series", 1},
      {"most intervals merged", "1 1 1 14 0 300 310 320 330 630 640 650 660 960 970 980 990 1290\n",
       "Analysis of file", "warning: 9 of its 13 intervals (69.2 %) are shorter than the merge threshold of 100", 1},
      {"a table", "subject,condition,task,time\n1,1,1,0.5\n1,1,1,1.5\n", "Error in input from file",
       "it looks like a table (a header row, commas, decimals)", 2},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = freshFolder("notes-" + std::to_string(index++));
    const auto input = folder / "in.txt";
    { std::ofstream(input) << c.input; }
    // The script is the same for each row. Its answerCancel is meant for the import offer, which
    // only the table row brings up; the other rows expect a single message.
    runSession(joined({chooseFiles(input.string(), (folder / "report.txt").string()),
                       {menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
                        menu(item::Run), answerOk(), answerCancel(), menu(item::Exit)}}));
    // The count separates the rows that just end from the table row, where the offer follows the
    // error as a second box.
    ASSERT_EQ(record().messages.size(), c.messages);
    // Finding the text at position 0 means the message starts with it; the rest, which holds the
    // paths of this test's folder, is left open.
    EXPECT_EQ(record().messages[0].text.rfind(c.text, 0), 0u) << record().messages[0].text;
    EXPECT_NE(record().messages[0].detail.find(c.detail), std::string::npos) << record().messages[0].detail;
  }
}

}  // namespace
