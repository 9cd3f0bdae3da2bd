#include "shell/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_test_support.h"

namespace {

// Each failed check is expected to give two messages: the specific one, then this one.
const ShownMessage NotReady{"Not ready to run now\nSpecify files first", "Error", MessageKind::Exclamation};

// gtest builds a new fixture object for each test, so each gets its own scratch directory and an
// empty recorder.
class RunCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These members are static and outlive the fixture; without the reset, calls and statuses of
    // an earlier test would show up in this one.
    FakeProcedures::reset();
    input = scratch.file("in.txt");
    output = scratch.file("out.txt");
    // Only the input is created. The output stays absent, so the unchanged settings raise no
    // overwrite question.
    writeTextFile(input, "1 2 3 2 0 500\n");
  }
  // Returns a fresh copy that passes the file checks. The procedure flags keep their defaults, so
  // a test that depends on a particular report sets them itself.
  RunSettings readySettings() const {
    RunSettings settings;
    settings.inputPath = input;
    settings.inputChosen = 1;
    settings.outputPath = output;
    settings.outputChosen = 1;
    return settings;
  }
  ScratchDirectory scratch;
  std::string input;
  std::string output;
  MessageRecorder recorder;
};

// Each row spoils one precondition of otherwise ready settings. A refused run must show exactly
// two messages and call no procedure.
TEST_F(RunCommandTest, FailedChecksShowTheirMessageThenNotReady) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; the missing path is handed in as an
    // argument instead.
    void (*change)(RunSettings&, const std::string& scratchMissing);
    ShownMessage first;
  };
  // This path is only named, never created.
  const std::string missing = scratch.file("missing.txt");
  const Case cases[] = {
      {"no input chosen (the output is not examined)",
       [](RunSettings& s, const std::string&) { s.inputChosen = 0; s.outputChosen = 0; },
       {"First select an input file", "Error", MessageKind::Exclamation}},
      {"input chosen with an empty path",
       [](RunSettings& s, const std::string&) { s.inputPath.clear(); },
       {"File '' does not exist", "Error", MessageKind::Plain}},
      {"input missing",
       [](RunSettings& s, const std::string& m) { s.inputPath = m; },
       {"File '" + missing + "' does not exist", "Error", MessageKind::Plain}},
      {"no output chosen",
       [](RunSettings& s, const std::string&) { s.outputChosen = 0; },
       {"Select an output file before starting", "Error", MessageKind::Exclamation}},
      {"output is the input, spelled differently",
       [](RunSettings& s, const std::string&) {
         // Turns dir/in.txt into dir/./in.txt: a different string for the same file, so comparing
         // the two paths as text would not catch it.
         std::filesystem::path p(s.inputPath);
         s.outputPath = (p.parent_path() / "." / p.filename()).string();
       },
       {"", "Error", MessageKind::Plain}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by the rows, and the comparison below covers its whole list.
    recorder.shown.clear();
    RunSettings settings = readySettings();
    c.change(settings, missing);
    ShownMessage first = c.first;
    // An empty text in the table marks the row whose message contains the changed output path,
    // which is known only after change has run.
    if (first.text.empty()) first.text = "File '" + settings.outputPath + "' is the input file and cannot be the output";
    EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::NotReady);
    EXPECT_EQ(recorder.shown, (std::vector<ShownMessage>{first, NotReady}));
    EXPECT_TRUE(FakeProcedures::calls.empty());
  }
  // Checked once after all rows, including the one where the output named the input itself.
  EXPECT_EQ(readTextFile(input), "1 2 3 2 0 500\n");
}

// The two paths have different file names here, so the match can only be found by following the
// link.
TEST_F(RunCommandTest, OutputThatIsTheInputThroughALinkIsRefusedAndTheInputKept) {
  std::filesystem::create_symlink(input, scratch.file("link.txt"));
  RunSettings settings = readySettings();
  settings.outputPath = scratch.file("link.txt");
  EXPECT_EQ(runCommand(recorder.front, settings), RunOutcome::NotReady);
  // ASSERT rather than EXPECT, because indexing an empty list on the next line would be undefined.
  ASSERT_EQ(recorder.shown.size(), 2u);
  EXPECT_EQ(recorder.shown[0].text, "File '" + settings.outputPath + "' is the input file and cannot be the output");
  EXPECT_EQ(readTextFile(input), "1 2 3 2 0 500\n");
}

TEST_F(RunCommandTest, DeclinedOverwriteShowsOnlyTheCue) {
  writeTextFile(output, "old report\n");
  // The one queued answer goes to the overwrite question. The cue that follows finds the queue
  // empty and gets Ok.
  recorder.answers = {MessageAnswer::Cancel};
  RunSettings settings = readySettings();
  EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::OverwriteDeclined);
  const std::vector<ShownMessage> expected{
      {"File '" + output + "' does exist and will be overwritten\n", "Warning", MessageKind::QuestionOkCancel},
      {"To continue, specify a new output file", "Cue", MessageKind::Plain}};
  EXPECT_EQ(recorder.shown, expected);
  EXPECT_TRUE(FakeProcedures::calls.empty());
  EXPECT_EQ(readTextFile(output), "old report\n");
}

// Every file a run writes beside OUTPUT gets OUTPUT's question when it exists; declining any of
// them runs nothing, as declining OUTPUT's does.
TEST_F(RunCommandTest, EachExistingFileOfTheRunGetsTheOverwriteQuestion) {
  const std::string details = scratch.file("details.csv");
  const std::string html = scratch.file("report.html");
  const std::string plot = scratch.file("plot.svg");
  const ShownMessage cue{"To continue, specify a new output file", "Cue", MessageKind::Plain};
  // Builds the expected question for a path; the trailing line break is part of the text and is
  // compared too.
  auto question = [](const std::string& path) {
    return ShownMessage{"File '" + path + "' does exist and will be overwritten\n", "Warning", MessageKind::QuestionOkCancel};
  };
  struct Case {
    const char* name;
    std::vector<std::string> existing;   // the files there before the run
    std::vector<MessageAnswer> answers;  // to the questions, in order
    std::vector<std::string> asked;      // the files asked about, in order
    bool runs;
  };
  // In the declined rows the last answer is the Cancel, and asked ends with the file it applies
  // to. With all four files present and the third cancelled, asked holds three paths and the plot
  // is missing from it.
  const Case cases[] = {
      {"the details, answered OK", {details}, {MessageAnswer::Ok}, {details}, true},
      {"the details, cancelled", {details}, {MessageAnswer::Cancel}, {details}, false},
      {"the HTML report, answered OK", {html}, {MessageAnswer::Ok}, {html}, true},
      {"the HTML report, cancelled", {html}, {MessageAnswer::Cancel}, {html}, false},
      {"the plot file, answered OK", {plot}, {MessageAnswer::Ok}, {plot}, true},
      {"the plot file, cancelled", {plot}, {MessageAnswer::Cancel}, {plot}, false},
      {"none exists: nothing is asked", {}, {}, {}, true},
      {"all, in order, OUTPUT first", {output, details, html, plot},
       {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Ok}, {output, details, html, plot}, true},
      {"all, the third one cancelled: the fourth is not asked", {output, details, html, plot},
       {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Cancel}, {output, details, html}, false},
      {"OUTPUT cancelled: nothing else is asked", {output, html}, {MessageAnswer::Cancel}, {output}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeProcedures::reset();
    for (const std::string& path : {output, details, html, plot}) std::filesystem::remove(path);
    for (const std::string& path : c.existing) writeTextFile(path, "earlier\n");
    recorder.shown.clear();
    // Replaces the whole queue, so an answer left unused by one row cannot reach the next.
    recorder.answers.assign(c.answers.begin(), c.answers.end());
    RunSettings settings = readySettings();
    settings.format = ResultFormat::Csv;
    settings.detailsPath = details;
    settings.frontOutputs = {html, plot};
    const RunOutcome outcome = runCommand(recorder.front, settings, FakeProcedures::table());
    // A completed run shows other messages as well, so only the questions are picked out before
    // comparing with asked.
    std::vector<ShownMessage> questions;
    for (const ShownMessage& shown : recorder.shown) {
      if (shown.kind == MessageKind::QuestionOkCancel) questions.push_back(shown);
    }
    std::vector<ShownMessage> expected;
    for (const std::string& path : c.asked) expected.push_back(question(path));
    EXPECT_EQ(questions, expected);
    if (c.runs) {
      EXPECT_EQ(outcome, RunOutcome::Completed);
      EXPECT_FALSE(FakeProcedures::calls.empty());
    } else {
      EXPECT_EQ(outcome, RunOutcome::OverwriteDeclined);
      EXPECT_TRUE(FakeProcedures::calls.empty());
      EXPECT_EQ(recorder.shown.back(), cue);
      // One message for each question plus the cue: three files asked about make four messages.
      EXPECT_EQ(recorder.shown.size(), c.asked.size() + 1);
    }
  }
}

// A CSV table beside the report (the desktop's) is asked about after the report, before the rest.
TEST_F(RunCommandTest, TheCsvBesideAReportIsAskedAboutAfterIt) {
  const std::string csv = scratch.file("table.csv");
  const std::string html = scratch.file("report.html");
  for (const std::string& path : {output, csv, html}) writeTextFile(path, "earlier\n");
  RunSettings settings = readySettings();
  settings.csvPath = csv;
  settings.frontOutputs = {html};
  // Ok goes to the report and Cancel to the CSV. The HTML file exists too, but three messages in
  // all leave no room for a question about it.
  recorder.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
  EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::OverwriteDeclined);
  ASSERT_EQ(recorder.shown.size(), 3u);
  EXPECT_EQ(recorder.shown[0].text, "File '" + output + "' does exist and will be overwritten\n");
  EXPECT_EQ(recorder.shown[1].text, "File '" + csv + "' does exist and will be overwritten\n");
  EXPECT_EQ(recorder.shown[2].caption, "Cue");
  EXPECT_TRUE(FakeProcedures::calls.empty());
  EXPECT_EQ(readTextFile(csv), "earlier\n");
}

// A file named twice, or the output under another spelling, is asked about once.
TEST_F(RunCommandTest, AFileNamedTwiceIsAskedAboutOnce) {
  writeTextFile(output, "earlier\n");
  const std::string html = scratch.file("report.html");
  writeTextFile(html, "earlier\n");
  RunSettings settings = readySettings();
  // Three entries name only one further file: html stands twice, and the middle entry is the
  // output spelled with an extra dot.
  settings.frontOutputs = {html, (std::filesystem::path(output).parent_path() / "." / "out.txt").string(), html};
  // The third answer is a trap: a repeated question would take the Cancel and the run would be
  // declined. Here the closing Done message takes it, without effect on the outcome.
  recorder.answers = {MessageAnswer::Ok, MessageAnswer::Ok, MessageAnswer::Cancel};
  EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  ASSERT_EQ(recorder.shown.size(), 3u);
  EXPECT_EQ(recorder.shown[0].text, "File '" + output + "' does exist and will be overwritten\n");
  EXPECT_EQ(recorder.shown[1].text, "File '" + html + "' does exist and will be overwritten\n");
  EXPECT_EQ(recorder.shown[2].caption, "Done");
}

// No answer is queued, so the recorder replies Ok to the overwrite question.
TEST_F(RunCommandTest, AcceptedOverwriteRunsAndReplacesTheReport) {
  writeTextFile(output, "old report\n");
  RunSettings settings = readySettings();
  settings.procedureParameters = 0;
  settings.procedureApproximateEntropy = 1;
  EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  EXPECT_EQ(readTextFile(output), "entropy report\n");
  ASSERT_EQ(recorder.shown.size(), 2u);
  EXPECT_EQ(recorder.shown[1].caption, "Done");
}

// Runs one procedure per row with a chosen status. Zero completes, a positive status fails with a
// message, and a negative one ends as Silent with no message about it.
TEST_F(RunCommandTest, EachProcedureGetsItsArgumentsAndStatusMessages) {
  const std::string done = "Analysis of file '" + input + "' data written in '" + output + "'";
  const std::string cannotRead = "Cannot open file '" + input + "' for reading";
  const std::string badInput = "Error in input from file '" + input + "'";
  struct Case {
    int procedure;  // 1, 2 or 3
    StatusCode status;
    std::vector<std::string> texts;  // after the notice, for procedure 1
    RunOutcome outcome;
  };
  const Case cases[] = {
      {1, 0, {done}, RunOutcome::Completed},
      {1, 4, {badInput}, RunOutcome::ProcedureFailed},
      {2, 0, {done}, RunOutcome::Completed},
      {2, 1, {cannotRead}, RunOutcome::ProcedureFailed},
      {2, 2, {"Cannot open temporary file"}, RunOutcome::ProcedureFailed},
      {2, 3, {badInput}, RunOutcome::ProcedureFailed},
      {2, 5, {badInput}, RunOutcome::ProcedureFailed},
      {2, -1, {}, RunOutcome::Silent},
      {3, 0, {done}, RunOutcome::Completed},
      {3, 3, {badInput}, RunOutcome::ProcedureFailed},
      {3, -2, {}, RunOutcome::Silent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("procedure " + std::to_string(c.procedure) + " status " + std::to_string(c.status));
    FakeProcedures::reset();
    // A row with status 0 leaves a report behind; if it stayed, the next row would get an
    // overwrite question among its texts.
    std::filesystem::remove(output);
    recorder.shown.clear();
    RunSettings settings = readySettings();
    settings.procedurePermutationTest = c.procedure == 1;
    settings.procedureApproximateEntropy = c.procedure == 2;
    settings.procedureParameters = c.procedure == 3;
    // Only the selected procedure reads its status, so setting the others too does no harm.
    FakeProcedures::permutationStatus = FakeProcedures::entropyStatus = c.status;
    // The conversion status stays 0 from the reset, so for procedure 3 the chosen status comes
    // from the second step, after the conversion has succeeded.
    FakeProcedures::dependencyStatus = c.status;
    EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), c.outcome);
    // runCommand writes the procedure's status back into the settings it was given.
    EXPECT_EQ(settings.lastStatus, c.status);
    std::vector<std::string> texts;
    for (const ShownMessage& m : recorder.shown) texts.push_back(m.text);
    std::vector<std::string> expected = c.texts;
    if (c.procedure == 1) {
      // The notice comes before the work starts, so it precedes any text about the result, even
      // when the procedure fails.
      expected.insert(expected.begin(), "This calculation may take some time ....");
      EXPECT_EQ(recorder.shown[0].caption, "Cue");
      // The numbers are the highest lag and the replications, which this test leaves at the
      // settings' defaults.
      EXPECT_EQ(FakeProcedures::calls, (std::vector<std::string>{"permutation 10 1000"}));
    }
    if (c.procedure == 2) {
      // First length, last length and tolerance, again from the defaults.
      EXPECT_EQ(FakeProcedures::calls, (std::vector<std::string>{"entropy 1 2 0.2"}));
    }
    if (c.procedure == 3) {
      EXPECT_EQ(FakeProcedures::calls, (std::vector<std::string>{"conversion", "dependency"}));
    }
    EXPECT_EQ(texts, expected);
    for (const ShownMessage& m : recorder.shown) EXPECT_EQ(m.kind, MessageKind::Plain) << m.text;
  }
}

TEST_F(RunCommandTest, LongPathsAreKeptWholeInMessages) {
  std::string longName(200, 'x');
  std::filesystem::create_directories(scratch.path / longName);
  RunSettings settings = readySettings();
  settings.inputPath = (scratch.path / longName / longName).string();
  writeTextFile(settings.inputPath, "");
  settings.outputPath = (scratch.path / longName / "report.txt").string();
  settings.procedureParameters = 0;
  settings.procedureApproximateEntropy = 1;
  EXPECT_EQ(runCommand(recorder.front, settings, FakeProcedures::table()), RunOutcome::Completed);
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0].text,
            "Analysis of file '" + settings.inputPath + "' data written in '" + settings.outputPath + "'");
  // The input path alone holds 400 letters x and the output path another 200, so a message cut to
  // a short fixed length would fail here.
  EXPECT_GT(recorder.shown[0].text.size(), 400u);
}

// The return value tells whether the run counts as free of a reported failure: true without a
// message up to zero, false with one message above it.
TEST(ReportStatus, ShowsNothingForZeroAndBelow) {
  MessageRecorder recorder;
  RunSettings settings;
  // -32768 is the lowest 16-bit value, the far end of the negative range.
  for (StatusCode status : {0, -1, -32768}) {
    settings.lastStatus = status;
    EXPECT_TRUE(reportStatus(recorder.front, settings, AnalysisOutcome{}));
  }
  EXPECT_TRUE(recorder.shown.empty());
  // 7 is not among the statuses of the table above, yet it gets the same input error as 3 and 5.
  settings.lastStatus = 7;
  settings.inputPath = "data.txt";
  EXPECT_FALSE(reportStatus(recorder.front, settings, AnalysisOutcome{}));
  ASSERT_EQ(recorder.shown.size(), 1u);
  EXPECT_EQ(recorder.shown[0], (ShownMessage{"Error in input from file 'data.txt'", "Error", MessageKind::Plain}));
}

TEST(FileExists, OpensForReadingOnly) {
  ScratchDirectory scratch;
  EXPECT_FALSE(fileExists(scratch.file("none")));
  writeTextFile(scratch.file("some"), "x");
  EXPECT_TRUE(fileExists(scratch.file("some")));
  // An empty path counts as absent, which is what makes an input chosen with an empty path fail
  // its check.
  EXPECT_FALSE(fileExists(""));
}

}  // namespace
