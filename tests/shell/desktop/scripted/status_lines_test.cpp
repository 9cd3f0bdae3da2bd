// The main window's lines below the instructions: the chosen settings after every dialog, the
// progress of a run with its throttle, and the wording of the progress line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "session.h"
#include "shell/desktop/run_progress_display.h"
#include "shell/desktop/status_lines.h"

using namespace scripted;

namespace {

// The text painted at (10, y) in each paint, "" where a paint has none there.
std::vector<std::string> paintedAt(int y) {
  std::vector<std::string> texts;
  for (const auto& paint : record().paints) {
    std::string found;
    for (const PaintedText& text : paint) {
      if (text.x == StatusLineX && text.y == y) found = text.text;
    }
    texts.push_back(found);
  }
  return texts;
}

TEST(StatusLines, EachSettingsDialogPaintsTheSettingsAgain) {
  runSession({menu(item::InputFile), typeText(control::InputFileField, "/data/in.txt"), click(control::Ok),
              menu(item::OutputFile), click(control::Ok),  // an empty name, chosen
              menu(item::Procedure), click(control::LagCorrelations), click(control::DialogCancel),
              menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
              menu(item::Procedure), click(control::ParametersAndStatistics), click(control::DialogOk),
              menu(item::Options), click(control::AllOutput), click(control::DialogCancel),
              menu(item::Options), click(control::SelectedOutput), click(control::DialogOk), menu(item::Exit)});
  EXPECT_TRUE(record().faults.empty());
  // The first showing, then one paint after each of the seven dialogs.
  EXPECT_EQ(paintedAt(115), (std::vector<std::string>(1, "Input file: not chosen yet") +
                             std::vector<std::string>(7, "Input file: /data/in.txt")));
  const std::vector<std::string> outputs = paintedAt(130);
  ASSERT_EQ(outputs.size(), 8u);
  EXPECT_EQ(outputs[1], "Output file: not chosen yet");
  EXPECT_EQ(outputs[2], "Output file: (an empty name)");
  EXPECT_EQ(paintedAt(145), (std::vector<std::string>{"Procedure: Parameters and Statistics, layout Beautified Output",
                                                      "Procedure: Parameters and Statistics, layout Beautified Output",
                                                      "Procedure: Parameters and Statistics, layout Beautified Output",
                                                      "Procedure: Lag Correlations",  // the click holds after Cancel
                                                      "Procedure: Approximate Entropy",
                                                      "Procedure: Parameters and Statistics, layout Beautified Output",
                                                      "Procedure: Parameters and Statistics, layout All Output",
                                                      "Procedure: Parameters and Statistics, layout Selected Output"}));
  EXPECT_EQ(paintedAt(ProgressLineTop), std::vector<std::string>(8, ""));
}

TEST(StatusLines, TheAboutBoxLeavesTheWindowUnpainted) {
  runSession({menu(item::About), click(control::Ok), menu(item::Exit)});
  EXPECT_EQ(record().paints.size(), 1u);
}

// A clock that goes on by one second at every reading.
double seconds = 0;
double tickingClock() { return seconds += 1; }
// A clock that stands still: every report after the first falls inside the throttle.
double stoppedClock() { return 5; }

struct ProgressRun {
  std::vector<std::string> lines;  // the progress lines painted, in order
  std::size_t paintsAfterRun = 0;
};

// Each test its own folder: CTest runs them side by side.
ProgressRun runEntropyOver(const std::string& name, int records, double (*clock)()) {
  const auto folder = freshFolder(name);
  const auto input = folder / "series.txt";
  {
    std::ofstream file(input);
    for (int r = 1; r <= records; ++r) {
      file << r << " 1 1 40";
      for (int i = 0; i < 40; ++i) file << ' ' << i * 700 + (i * r * 37) % 300;
      file << '\n';
    }
  }
  seconds = 0;
  setProgressClock(clock);
  // One thread: each record is done, and reported, before the next is read.
  setenv("KESTRUM_THREADS", "1", 1);
  runSession({menu(item::InputFile), typeText(control::InputFileField, input.string()), click(control::Ok),
              menu(item::OutputFile), typeText(control::OutputFileField, (folder / "report.txt").string()),
              click(control::Ok), menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk),
              menu(item::Run), answerOk(), menu(item::Exit)});
  setProgressClock(nullptr);
  unsetenv("KESTRUM_THREADS");
  ProgressRun run;
  const std::vector<std::string> lines = paintedAt(ProgressLineTop);
  for (const std::string& line : lines) {
    if (!line.empty()) run.lines.push_back(line);
  }
  // Paints after the last progress paint: the window painted without the line once the run ended.
  while (!lines.empty() && run.paintsAfterRun < lines.size() && lines[lines.size() - 1 - run.paintsAfterRun].empty()) {
    ++run.paintsAfterRun;
  }
  return run;
}

TEST(StatusLines, ARunPaintsItsProgressAfterEachRecordOnceTheThrottleAllows) {
  const ProgressRun run = runEntropyOver("progress-ticking", 4, tickingClock);
  EXPECT_TRUE(record().faults.empty());
  ASSERT_EQ(record().messages.size(), 1u);
  EXPECT_EQ(record().messages[0].caption, "Done");
  ASSERT_EQ(run.lines.size(), 4u);
  // The first report has no rate yet; the last has read the whole input.
  EXPECT_EQ(run.lines[0].rfind("Running: 1 series done, ", 0), 0u) << run.lines[0];
  EXPECT_EQ(run.lines[0].find("left"), std::string::npos);
  EXPECT_NE(run.lines[1].find("Running: 2 series done, "), std::string::npos);
  EXPECT_NE(run.lines[1].find(" s left"), std::string::npos) << run.lines[1];
  EXPECT_EQ(run.lines[3], "Running: 4 series done, 100% of the input read");
  EXPECT_GE(run.paintsAfterRun, 1u);
  // The busy cursor stays for the whole run.
  EXPECT_EQ(record().cursors.front(), platform::IDC_WAIT);
}

TEST(StatusLines, ReportsWithinTheThrottleArePaintedOnlyOnce) {
  const ProgressRun run = runEntropyOver("progress-stopped", 4, stoppedClock);
  EXPECT_EQ(run.lines, std::vector<std::string>{"Running: 1 series done, 25% of the input read"});
  EXPECT_GE(run.paintsAfterRun, 1u);
}

TEST(StatusLines, ProgressWording) {
  struct Case {
    RunProgress progress;
    RunProgress baseline;
    double seconds;
    std::string expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {}, 0, "Running: 0 series done"},
      {{3, 50, 0}, {1, 10, 0}, 2, "Running: 3 series done"},  // not a regular file: no size
      {{1, 50, 1000}, {1, 50, 1000}, 0, "Running: 1 series done, 5% of the input read"},
      {{10, 250, 1000}, {1, 50, 1000}, 2, "Running: 10 series done, 25% of the input read, about 8 s left"},
      {{10, 250, 1000}, {1, 250, 1000}, 2, "Running: 10 series done, 25% of the input read"},  // no bytes since
      {{5, 100, 100000}, {1, 0, 100000}, 10, "Running: 5 series done, 0% of the input read, about 167 min left"},
      {{5, 999, 1000}, {1, 0, 1000}, 999, "Running: 5 series done, 99% of the input read, about 1 s left"},
      {{7, 1000, 1000}, {1, 100, 1000}, 3, "Running: 7 series done, 100% of the input read"},
      {{7, 1200, 1000}, {1, 100, 1000}, 3, "Running: 7 series done, 100% of the input read"},  // the file grew
  };
  for (const Case& c : cases) EXPECT_EQ(progressText(c.progress, c.baseline, c.seconds), c.expected);
}

TEST(StatusLines, SettingsWording) {
  RunSettings settings;
  settings.options.beautified = 0;
  settings.options.allOutput = 0;
  settings.options.selectedOutput = 1;
  settings.inputChosen = 1;
  settings.inputPath = "a b/c.txt";
  EXPECT_EQ(settingsLines(settings), (std::vector<std::string>{"Input file: a b/c.txt", "Output file: not chosen yet",
                                                               "Procedure: Parameters and Statistics, layout Selected Output"}));
  // The Run command's order: the first procedure wins when two flags are set.
  settings.procedurePermutationTest = 1;
  settings.procedureApproximateEntropy = 1;
  EXPECT_EQ(settingsLines(settings)[2], "Procedure: Lag Correlations");
}

}  // namespace
