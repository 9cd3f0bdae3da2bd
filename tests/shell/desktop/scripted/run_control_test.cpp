// The run in the window: Stop ends it at a series boundary with the earlier report whole and no
// temporary file left, and a run after it goes through; closing the window or Exit while it runs
// stop it first; the notes name the fields of Run Options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "session.h"
#include "shell/desktop/status_lines.h"

using namespace scripted;

namespace {

// One thread: the run reports after each record, so the first report takes the Stop that waits
// in the script. (With more threads the window hears of the run every tenth of a second.)
class RunControl : public ::testing::Test {
 protected:
  void SetUp() override { setenv("KESTRUM_THREADS", "1", 1); }
  void TearDown() override { unsetenv("KESTRUM_THREADS"); }
};

// records series of 300 times each.
std::filesystem::path manySeries(const std::filesystem::path& folder, int records) {
  const auto input = folder / "series.txt";
  std::ofstream file(input);
  for (int r = 1; r <= records; ++r) {
    file << r << " 1 1 300";
    for (int i = 0; i < 300; ++i) file << ' ' << i * 700 + (i * r * 37) % 300;
    file << '\n';
  }
  return input;
}

std::vector<Action> chooseFiles(const std::string& input, const std::string& output) {
  return {menu(item::InputFile),  typeText(control::InputFileField, input),   click(control::Ok),
          menu(item::OutputFile), typeText(control::OutputFileField, output), click(control::Ok)};
}

std::vector<std::string> lastPaintFrom(int top) {
  std::vector<std::string> lines;
  if (record().paints.empty()) return lines;
  for (const PaintedText& text : record().paints.back()) {
    if (text.x == StatusLineX && text.y >= top) lines.push_back(text.text);
  }
  return lines;
}

int temporaryFiles(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) count += entry.path().extension() == ".tmp";
  return count;
}

TEST_F(RunControl, StopEndsTheRunAndLeavesTheEarlierReportThenARunGoesThrough) {
  const struct {
    const char* name;
    int procedure;
  } cases[] = {{"lag correlations", control::LagCorrelations}, {"parameters", control::ParametersAndStatistics}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = freshFolder(std::string("stop-") + (c.procedure == control::LagCorrelations ? "lag" : "parameters"));
    const auto input = manySeries(folder, 200);
    const auto report = folder / "report.txt";
    { std::ofstream(report) << "the earlier report\n"; }
    // Stop waits in the script: the run's first progress report takes it.
    runSession({chooseFiles(input.string(), report.string())[0], chooseFiles(input.string(), report.string())[1],
                chooseFiles(input.string(), report.string())[2], chooseFiles(input.string(), report.string())[3],
                chooseFiles(input.string(), report.string())[4], chooseFiles(input.string(), report.string())[5],
                menu(item::Procedure), click(c.procedure), click(control::DialogOk), menu(item::Run), answerOk(),
                menu(menuCommand::Stop), look(), menu(item::Exit)});
    EXPECT_TRUE(record().faults.empty()) << record().faults.front();
    EXPECT_GE(record().peeks, 1);
    // Only the overwrite question: a stopped run ends without a message.
    ASSERT_EQ(record().messages.size(), 1u);
    EXPECT_EQ(record().messages[0].caption, "Warning");
    EXPECT_EQ(wholeFile(report), "the earlier report\n");
    EXPECT_EQ(temporaryFiles(folder), 0);
    EXPECT_EQ(settingsAfter().lastStatus, StatusInterrupted);
    const std::vector<std::string> summary = lastPaintFrom(SummaryLineTop);
    ASSERT_GE(summary.size(), 2u);
    EXPECT_EQ(summary.front().rfind("Stopped: ", 0), 0u) << summary.front();
    EXPECT_EQ(summary.back(), "The run stopped at a series boundary; '" + report.string() + "' was left as it was");
    // Nothing of the run is painted as going on.
    for (const std::string& line : lastPaintFrom(ProgressLineTop)) EXPECT_EQ(line.find("Running:"), std::string::npos);
  }
}

TEST_F(RunControl, ARunAfterAStopGoesThrough) {
  const auto folder = freshFolder("stop-then-run");
  const auto input = manySeries(folder, 100);
  const auto report = folder / "report.txt";
  std::vector<Action> script = chooseFiles(input.string(), report.string());
  script.insert(script.end(), {menu(item::Run), menu(menuCommand::Stop), menu(item::Run), answerOk(), menu(item::Exit)});
  runSession(script);
  EXPECT_TRUE(record().faults.empty()) << record().faults.front();
  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].caption, "Done");
  EXPECT_EQ(settingsAfter().lastStatus, 0);
  EXPECT_GT(wholeFile(report).size(), 1000u);
  EXPECT_EQ(lastPaintFrom(SummaryLineTop).front().rfind("Last run: Parameters and Statistics, 100 series analysed", 0), 0u);
}

TEST_F(RunControl, ClosingOrExitWhileARunGoesOnStopsItFirst) {
  const struct {
    const char* name;
    Action ending;
    bool destroyed;
  } cases[] = {{"close", closeWindow(), true}, {"Exit", menu(item::Exit), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = freshFolder(std::string("stop-by-") + c.name);
    const auto input = manySeries(folder, 200);
    const auto report = folder / "report.txt";
    std::vector<Action> script = chooseFiles(input.string(), report.string());
    // The About box after the ending is never opened.
    script.insert(script.end(), {menu(item::Run), c.ending, menu(item::About), click(control::Ok)});
    EXPECT_EQ(runSession(script), 0);
    EXPECT_EQ(settingsAfter().lastStatus, StatusInterrupted);
    EXPECT_EQ(record().quitCode, 0);
    EXPECT_EQ(record().mainWindow.destroyed, c.destroyed);
    EXPECT_TRUE(snapshots("About Kestrum", "open").empty());
    EXPECT_FALSE(std::filesystem::exists(report));
    EXPECT_EQ(temporaryFiles(folder), 0);
  }
}

// The notes of the desktop name its own fields, not kestrum-cli's flags.
TEST_F(RunControl, NotesNameTheFieldsOfRunOptions) {
  const auto folder = freshFolder("notes-fields");
  const auto input = folder / "long.txt";
  {
    std::ofstream file(input);
    file << "1 1 1 14 0 300 310 320 330 630 640 650 660 960 970 980 990 1290\n";
    file << "2 1 1 501";
    for (int i = 0; i < 501; ++i) file << ' ' << i * 700 + (i * 37) % 300;
    file << '\n';
  }
  runSession({chooseFiles(input.string(), (folder / "report.txt").string())[0],
              chooseFiles(input.string(), (folder / "report.txt").string())[1],
              chooseFiles(input.string(), (folder / "report.txt").string())[2],
              chooseFiles(input.string(), (folder / "report.txt").string())[3],
              chooseFiles(input.string(), (folder / "report.txt").string())[4],
              chooseFiles(input.string(), (folder / "report.txt").string())[5], menu(item::Run), answerOk(),
              menu(item::Exit)});
  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].detail,
            "series 1 (subject 1, condition 1, task 1), line 1: warning: 9 of its 13 intervals (69.2 %) are shorter "
            "than the merge threshold of 100 and merge into the one before; if its times are in seconds, convert them "
            "with Import CSV Table... under Initialize (times in s), or else choose Merge threshold\n"
            "series 2 (subject 2, condition 1, task 1), line 2: it has 501 times, over this procedure's limit of 500; "
            "Longest series = 501 admits it");
}

}  // namespace
