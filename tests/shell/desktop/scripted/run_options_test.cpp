// The Run Options dialog: what it shows at first, the values it refuses, and the settings it
// sets reaching the run: the desktop's report (and CSV tables) equal kestrum-cli's, byte for byte,
// for the same options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "session.h"

using namespace scripted;

namespace {

// Works on a copy so that reports and temporary files land in the test's own folder and not in the
// source tree. Without an overwrite option copy_file throws if the target exists, so the folder
// should come straight from freshFolder.
std::filesystem::path exampleCopy(const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / "intervals.txt";
  std::filesystem::copy_file(std::filesystem::path(KESTRUM_SOURCE_DIR) / "examples" / "intervals.txt", copy);
  return copy;
}

// kestrum-cli with arguments (quoted by the caller), its messages thrown away; its exit status.
int runCli(const std::string& arguments) {
  // The shell splits this line, hence the single quotes around the program's path. Only standard
  // error is redirected, and WEXITSTATUS then takes the exit status out of the value std::system
  // returns.
  const std::string command = std::string("'") + KESTRUM_CLI + "' -q -y " + arguments + " 2>/dev/null";
  return WEXITSTATUS(std::system(command.c_str()));
}

// Keeps a path with spaces as one shell argument. Quotes inside the path are not escaped, so the
// folder and file names used with it must not contain a single quote.
std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Returns six actions, three for each dialog. They go at the front of a script, since Run needs
// both files chosen first.
std::vector<Action> chooseFiles(const std::string& input, const std::string& output) {
  return {menu(item::InputFile),  typeText(control::InputFileField, input),   click(control::Ok),
          menu(item::OutputFile), typeText(control::OutputFileField, output), click(control::Ok)};
}

// Flattens the parts into one script in the order given. An empty part adds nothing, which lets a
// caller pass an optional step without a condition around the call.
std::vector<Action> joined(std::initializer_list<std::vector<Action>> parts) {
  std::vector<Action> script;
  for (const auto& part : parts) script.insert(script.end(), part.begin(), part.end());
  return script;
}

// Wraps the given actions between opening the dialog and clicking OK. It suits values the dialog
// accepts; a refused value keeps the dialog open behind a message box, so those tests write out
// their own scripts.
std::vector<Action> runOptions(std::vector<Action> inside) {
  std::vector<Action> script{menu(menuCommand::RunOptions)};
  script.insert(script.end(), inside.begin(), inside.end());
  script.push_back(click(control::Ok));
  return script;
}

TEST(RunOptions, FirstOpeningShowsKestrumCliDefaultsAndTheThreadsOfTheProgram) {
  // The threads come from KESTRUM_THREADS (else every CPU), also after the entry point's start.
  setenv("KESTRUM_THREADS", "3", 1);
  runSession({menu(menuCommand::RunOptions), click(control::Ok), menu(item::Exit)});
  // Removed as soon as the session is over, before any ASSERT can leave the test early and hand
  // the variable on to the tests after it.
  unsetenv("KESTRUM_THREADS");
  const auto opened = snapshots("Run Options", "open");
  ASSERT_EQ(opened.size(), 1u);
  // These are the texts of the fields as displayed, not the settings behind them: longest series
  // and seed start empty, and the thread count repeats the variable set above.
  const struct {
    int id;
    const char* text;
  } fields[] = {{control::LongestSeries, ""}, {control::BinLimit, "5000"},   {control::MergeThreshold, "100"},
                {control::Replications, "1000"}, {control::HighestLag, "10"}, {control::Seed, ""},
                {control::FirstLength, "1"},  {control::LastLength, "2"},    {control::Tolerance, "0.2"},
                {control::Surrogates, "0"},   {control::Threads, "3"}};
  for (const auto& field : fields) {
    SCOPED_TRACE(field.id);
    // A fatal check, because the next line dereferences the pointer that find returns.
    ASSERT_NE(opened[0].find(field.id), nullptr);
    EXPECT_EQ(opened[0].find(field.id)->text, field.text);
  }
  for (int id : {control::KeepGoing, control::DoublePrecision, control::KeepTemporary}) EXPECT_EQ(opened[0].check(id), 0) << id;
  EXPECT_EQ(opened[0].check(control::SeedFromClock), 1);
  // OK without a change leaves the classic run: no limit, no value taken as given, the clock.
  const RunSettings& settings = settingsAfter();
  EXPECT_EQ(settings.run.maxTimes, 0);
  // The field showed 5000, yet the setting stays 0 after OK: an untouched bin limit is not stored
  // as if the user had chosen it. The highest lag and its kin are covered in the same way by
  // lagValuesAsGiven.
  EXPECT_EQ(settings.run.maxBins, 0);
  EXPECT_FALSE(settings.run.lagValuesAsGiven);
  EXPECT_FALSE(settings.fixedSeed.has_value());
  EXPECT_EQ(settings.run.threads, 3);
  EXPECT_FALSE(settings.keepFailedTemporary);
  EXPECT_TRUE(record().faults.empty());
}

// The rows mix the ways a value can be refused: below the range, above it, not a number, and empty
// where a number is required. Each row runs its own session, so a refusal cannot influence the
// next one.
TEST(RunOptions, AValueOutOfRangeIsNamedWithItsRangeAndTheDialogStaysAtIt) {
  const struct {
    int id;
    const char* text;
    const char* message;
  } cases[] = {
      {control::LongestSeries, "0", "Longest series takes a whole number from 1 to 32767"},
      {control::BinLimit, "1", "Bin limit takes a whole number from 2 to 67108864"},
      {control::MergeThreshold, "ten", "Merge threshold takes a whole number from 1 to 1000000"},
      {control::Replications, "40000", "Replications takes a whole number from 1 to 32767"},
      {control::HighestLag, "", "Highest lag takes a whole number from 1 to 32767"},
      {control::Seed, "32768", "Seed takes a whole number from -32768 to 32767"},
      {control::FirstLength, "11", "First embedding length takes a whole number from 1 to 10"},
      {control::LastLength, "0", "Last embedding length takes a whole number from 1 to 10"},
      {control::Tolerance, "-0.1", "Tolerance takes a number from 0 to 10"},
      {control::Surrogates, "100001", "Shuffled copies takes a whole number from 0 to 100000"},
      {control::Threads, "1025", "Threads takes a whole number from 1 to 1024"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The seed is read only when the clock does not give it.
    std::vector<Action> script{menu(menuCommand::RunOptions), click(control::KeepGoing)};
    // The box starts checked, so this one click unchecks it.
    if (c.id == control::Seed) script.push_back(click(control::SeedFromClock));
    // The value is typed and OK refuses it; answerOk then closes the message box, and the look
    // records which field has the focus. Cancel is needed to leave, as the dialog is still open
    // with the bad value in it.
    script.insert(script.end(), {typeText(c.id, c.text), click(control::Ok), answerOk(), look(),
                                 click(control::Cancel), menu(item::Exit)});
    runSession(script);
    ASSERT_EQ(record().messages.size(), 1u);
    EXPECT_EQ(record().messages[0].text, c.message);
    EXPECT_EQ(record().messages[0].caption, "Run Options");
    EXPECT_EQ(record().messages[0].owner, "Run Options");
    const auto looked = snapshots("Run Options", "look");
    ASSERT_EQ(looked.size(), 1u);
    // The focus is on the field that was refused, so the user can correct it at once.
    EXPECT_EQ(looked[0].focus, c.id);
    // Nothing was stored, not even the box clicked before.
    EXPECT_FALSE(settingsAfter().run.keepGoing);
    EXPECT_TRUE(record().faults.empty());
  }
}

// With a first length of 3, a last length of 2 is refused although it lies within 1 to 10, because
// the lower end of the range moves up to the first length. After the message only the last length
// is typed again: the 3 in the other field is still there, and equal lengths are accepted.
TEST(RunOptions, TheLastEmbeddingLengthStartsAtTheFirst) {
  runSession({menu(menuCommand::RunOptions), typeText(control::FirstLength, "3"), typeText(control::LastLength, "2"),
              click(control::Ok), answerOk(), typeText(control::LastLength, "3"), click(control::Ok), menu(item::Exit)});
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"Last embedding length takes a whole number from 3 to 10"});
  EXPECT_EQ(settingsAfter().firstLength, 3);
  EXPECT_EQ(settingsAfter().lastLength, 3);
}

// One row describes the same run twice, once as dialog actions and once as command lines. The
// report and the CSV table have separate command lines because each comes from its own run of
// kestrum-cli.
struct SameAsCli {
  const char* name;
  std::vector<Action> choices;  // procedure, Run Options, Outputs
  std::string cliReport;        // kestrum-cli's options for the same report
  std::string cliCsv;           // and for the same CSV table ("": no CSV chosen)
  bool details = false;         // the CSV of every statistic too
};

TEST(RunOptions, TheSettingsReachTheRunAsKestrumCliTakesThem) {
  // Two rows check more than the options they name. The lag test uses 2 threads in the desktop and
  // 1 in kestrum-cli, so the report must not depend on the thread count. The parameters row gives
  // --surrogates and --seed only to the CSV command, so shuffled copies must leave the text report
  // unchanged.
  const SameAsCli cases[] = {
      {"lag test: replications, highest lag, seed, double precision, longest series, keep going",
       joined({{menu(item::Procedure), click(control::LagCorrelations), click(control::DialogOk)},
               runOptions({typeText(control::Replications, "200"), typeText(control::HighestLag, "4"),
                           click(control::SeedFromClock), typeText(control::Seed, "7"), click(control::DoublePrecision),
                           typeText(control::LongestSeries, "400"), click(control::KeepGoing),
                           typeText(control::Threads, "2")})}),
       "-p lag-correlations --replications 200 --max-lag 4 --seed 7 --precision double --max-times 400 --keep-going "
       "--threads 1",
       ""},
      {"approximate entropy: lengths, tolerance, merge threshold, longest series, keep going",
       joined({{menu(item::Procedure), click(control::ApproximateEntropy), click(control::DialogOk)},
               runOptions({typeText(control::LastLength, "3"), typeText(control::Tolerance, "0.3"),
                           typeText(control::MergeThreshold, "50"), typeText(control::LongestSeries, "450"),
                           click(control::KeepGoing)})}),
       "-p approximate-entropy --lengths 1-3 --tolerance 0.3 --merge-threshold 50 --max-times 450 --keep-going", ""},
      {"parameters: bin limit, keep going, the CSV with every statistic and shuffled copies",
       joined({runOptions({typeText(control::BinLimit, "3000"), click(control::KeepGoing),
                           typeText(control::Surrogates, "3"), click(control::SeedFromClock),
                           typeText(control::Seed, "5")}),
               {menu(menuCommand::Outputs), typeText(control::CsvFile, "CSV"), typeText(control::DetailsFile, "DETAILS"),
                click(control::Ok)}}),
       "--max-bins 3000 --keep-going",
       "--format csv --max-bins 3000 --keep-going --surrogates 3 --seed 5", true},
      {"parameters with every value as it starts", {}, "", ""},
  };
  int index = 0;
  for (const SameAsCli& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = freshFolder("same-as-cli-" + std::to_string(index++));
    const auto input = exampleCopy(folder);
    const auto report = folder / "desktop.txt";
    // The cases are const, so the paths are filled in on a copy.
    std::vector<Action> choices = c.choices;
    // The CSV paths of the script stand for files in the test's folder.
    for (Action& action : choices) {
      // The table is built before the folder exists, so it holds the words CSV and DETAILS in
      // place of paths. Only a typed text that equals one of them exactly is replaced; no row may
      // use either word as a real value.
      if (action.kind == ActionKind::TypeText && (action.text == "CSV" || action.text == "DETAILS")) {
        action.text = (folder / (action.text == "CSV" ? "desktop.csv" : "desktop-details.csv")).string();
      }
    }
    // The choices come after the files and before Run, so they are in the settings by the time the
    // run reads them. The one answerOk is for the closing message.
    runSession(joined({chooseFiles(input.string(), report.string()), choices, {menu(item::Run), answerOk(), menu(item::Exit)}}));
    ASSERT_FALSE(record().messages.empty());
    EXPECT_EQ(record().messages.back().caption, "Done") << record().messages.back().text;
    EXPECT_TRUE(record().faults.empty()) << record().faults.front();

    // The exit status is not looked at; what counts is the files compared below.
    runCli(c.cliReport + " " + quoted(input) + " " + quoted(folder / "cli.txt"));
    EXPECT_EQ(wholeFile(report), wholeFile(folder / "cli.txt"));
    // wholeFile returns an empty string for a file that is missing, so two missing reports would
    // compare equal. This check rules that out.
    EXPECT_GT(wholeFile(report).size(), 0u);
    if (!c.cliCsv.empty()) {
      // The details file is an extra of the CSV run, so its option is added to that command and
      // not to the one for the report.
      const std::string details = c.details ? " --details " + quoted(folder / "cli-details.csv") : "";
      runCli(c.cliCsv + details + " " + quoted(input) + " " + quoted(folder / "cli.csv"));
      EXPECT_EQ(wholeFile(folder / "desktop.csv"), wholeFile(folder / "cli.csv"));
      EXPECT_GT(wholeFile(folder / "cli.csv").size(), 0u);
      if (c.details) {
        EXPECT_EQ(wholeFile(folder / "desktop-details.csv"), wholeFile(folder / "cli-details.csv"));
      }
    }
  }
}

// The clock's seed is shown after the run, in the dialog and in the window; unchecking the clock
// then repeats the run exactly.
TEST(RunOptions, TheClocksSeedIsShownAndRepeatsTheRun) {
  const auto folder = freshFolder("clock-seed");
  const auto input = exampleCopy(folder);
  const auto first = folder / "first.txt";
  const auto second = folder / "second.txt";
  // The first run takes its seed from the clock. The dialog is then opened again and the clock
  // unchecked without typing a seed, so the second run uses whatever number the field already
  // shows. Only the output file changes between the two runs.
  runSession(joined({chooseFiles(input.string(), first.string()),
                     {menu(item::Procedure), click(control::LagCorrelations), click(control::DialogOk)},
                     runOptions({typeText(control::Replications, "100")}),
                     {menu(item::Run), answerOk(), menu(menuCommand::RunOptions), click(control::SeedFromClock),
                      click(control::Ok), menu(item::OutputFile), typeText(control::OutputFileField, second.string()),
                      click(control::Ok), menu(item::Run), answerOk(), menu(item::Exit)}}));
  ASSERT_EQ(messageTexts().size(), 2u);
  const auto opened = snapshots("Run Options", "open");
  ASSERT_EQ(opened.size(), 2u);
  // The first opening came before any run, so the seed is read from the second.
  const std::string seed = opened[1].find(control::Seed)->text;
  // Stops here on an empty field, since std::stoi throws when there is no number to read.
  ASSERT_FALSE(seed.empty());
  // Seeds range from -32768 to 32767, which is exactly what std::int16_t holds, so the cast loses
  // nothing for a seed the dialog accepts.
  EXPECT_EQ(settingsAfter().fixedSeed, static_cast<std::int16_t>(std::stoi(seed)));
  EXPECT_EQ(wholeFile(first), wholeFile(second));
  // The window told the first run's seed as the clock's.
  bool told = false;
  // Searches every paint and not just the last one, because the second run, with a fixed seed,
  // repaints the window later in the same session.
  for (const auto& paint : record().paints) {
    for (const PaintedText& text : paint) told = told || text.text.find("seed " + seed + " (the clock's)") != std::string::npos;
  }
  EXPECT_TRUE(told);
}

// A failed conversion's temporary file goes unless the box keeps it, as kestrum-cli does.
TEST(RunOptions, AFailedConversionLeavesItsTemporaryFileOnlyWhenAskedTo) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    const auto folder = freshFolder(keep ? "temporary-kept" : "temporary-removed");
    const auto input = folder / "in.txt";
    { std::ofstream(input) << "1 1 1 3 0 300 600\n2 1 1 2 0 5\n"; }
    std::vector<Action> options;
    // With keep false the list stays empty and the dialog is never opened, so that pass tests the
    // behaviour a user gets without touching the options.
    if (keep) options = runOptions({click(control::KeepTemporary)});
    runSession(joined({chooseFiles(input.string(), (folder / "report.txt").string()), options,
                       {menu(item::Run), answerOk(), menu(item::Exit)}}));
    ASSERT_EQ(record().messages.size(), 1u);
    EXPECT_EQ(record().messages[0].text, "Error in input from file '" + input.string() + "'");
    int temporary = 0;
    // The comparison adds 1 for each .tmp file and 0 for anything else, so the input and a report
    // do not count.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) temporary += entry.path().extension() == ".tmp";
    EXPECT_EQ(temporary, keep ? 1 : 0);
  }
}

}  // namespace
