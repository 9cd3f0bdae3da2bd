// The library API: series held in memory give kestrum-cli's CSV byte for byte and the same
// report, status and notes as the file that holds them; the third procedure's temporary file for
// series in memory; and every value out of range ends the run with a status before anything is read.
#include "engine/analysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "held_series.h"
#include "importer/id_table.h"
#include "shell/wording/notes.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

auto withoutLine(const SeriesDiagnostic& n) {
  return std::make_tuple(n.problem, n.ordinal, n.labelsRead, n.subject, n.condition, n.task, n.text, n.value, n.limit,
                         n.threshold, n.warning, n.neededTimes, n.timesLimit, n.neededBins, n.binsLimit);
}

const char* cliName(Procedure procedure) {
  switch (procedure) {
    case Procedure::LagCorrelations: return "lag-correlations";
    case Procedure::ApproximateEntropy: return "approximate-entropy";
    case Procedure::Parameters: return "parameters";
  }
  return "";
}

// kestrum-cli's exit status for a run that ended with this outcome.
int expectedExit(const AnalysisOutcome& outcome, bool keepGoing) {
  if (outcome.status != 0) return outcome.status;
  return keepGoing && outcome.diagnostics.seriesLeftOut > 0 ? 6 : 0;
}

// The text without the places in the file that a note of a series read from it names (", line 14"
// and ", field 5"): a series in memory has none, and its notes and reasons say the rest alike.
std::string withoutLines(const std::string& text) {
  static const std::regex place(", line [0-9]+(, field [0-9]+)?");
  return std::regex_replace(text, place, "");
}

// Runs kestrum-cli with these arguments (no shell between), its messages thrown away; the wait status.
int runCli(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {KESTRUM_CLI};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, KESTRUM_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(Analyse, SeriesInMemoryGiveTheCommandLinesCsvAndTheFilesReportAndNotes) {
  TemporaryDirectory directory;
  const std::string failures = directory.file("failures.txt");
  writeWholeFile(failures, seriesWithFailures());
  const std::string examples = std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt";
  // The study's ids of some subjects and tasks: the others are named by their numbers and counted.
  const std::string idsPath = directory.file("study.ids.csv");
  writeWholeFile(idsPath, "column,id,number\nsubject,P01,1\nsubject,P02,2\nsubject,P05,5\ntask,go,1\n");
  StudyIds ids;
  IdTableFault fault;
  ASSERT_EQ(readIdTable(readWholeFile(idsPath), ids, fault), StatusSuccess);
  struct Case {
    Procedure procedure;
    std::string input;
    bool keepGoing;
    bool withIds = false;
  };
  std::vector<Case> cases;
  for (Procedure procedure : {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    for (const std::string& input : {examples, failures}) {
      for (bool keepGoing : {false, true}) cases.push_back({procedure, input, keepGoing});
    }
  }
  cases.push_back({Procedure::LagCorrelations, examples, false, true});
  cases.push_back({Procedure::Parameters, failures, true, true});
  bool someLeftOut = false;
  bool someStopped = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(cliName(c.procedure)) + " on " + fs::path(c.input).filename().string() +
                 (c.keepGoing ? " with keep-going" : "") + (c.withIds ? " and ids" : ""));
    const HeldSeries held = holdSeries(readWholeFile(c.input));
    const std::string cliCsv = directory.file("cli.csv");
    const std::string cliDetails = directory.file("cli-details.csv");
    fs::remove(cliCsv);
    fs::remove(cliDetails);
    std::vector<std::string> arguments = {"-q", "-y", "--seed", "11", "--threads", "1", "-p", cliName(c.procedure),
                                          "--format", "csv"};
    if (c.procedure == Procedure::Parameters) arguments.insert(arguments.end(), {"--details", cliDetails});
    if (c.keepGoing) arguments.emplace_back("--keep-going");
    if (c.withIds) arguments.insert(arguments.end(), {"--ids", idsPath});
    arguments.insert(arguments.end(), {c.input, cliCsv});
    const int exit = runCli(arguments);
    ASSERT_TRUE(WIFEXITED(exit));

    AnalysisRequest request;
    request.procedure = c.procedure;
    request.seed = 11;
    request.keepGoing = c.keepGoing;
    if (c.withIds) request.ids = ids;
    request.csvInMemory = true;
    request.reportPath = directory.file("memory-report.txt");
    request.input = memorySource(held.series);
    const AnalysisOutcome memory = analyse(request);
    request.reportPath = directory.file("file-report.txt");
    request.input = fileSource(c.input);
    const AnalysisOutcome file = analyse(request);

    EXPECT_EQ(WEXITSTATUS(exit), expectedExit(memory, c.keepGoing));
    // The file source writes what kestrum-cli writes, and the series in memory the same but for
    // the lines that the reasons of series left out name.
    const std::string cliText = readWholeFile(cliCsv);
    EXPECT_EQ(file.csvText, cliText);
    EXPECT_EQ(memory.csvText, withoutLines(cliText));
    EXPECT_EQ(memory.csvText.find(", line "), std::string::npos);
    if (c.input == examples) EXPECT_EQ(memory.csvText, cliText);
    if (c.procedure == Procedure::Parameters) {
      EXPECT_EQ(file.detailsText, readWholeFile(cliDetails));
      EXPECT_EQ(memory.detailsText, file.detailsText);
      // Without its long table in memory the CSV is the same, and the table is not made.
      request.detailsInMemory = false;
      const AnalysisOutcome alone = analyse(request);
      request.detailsInMemory = true;
      EXPECT_EQ(alone.csvText, file.csvText);
      EXPECT_TRUE(alone.detailsText.empty());
      EXPECT_EQ(alone.status, file.status);
    }
    EXPECT_EQ(memory.status, file.status);
    if (c.withIds) {
      EXPECT_NE(memory.csvText.find("subject_id"), std::string::npos);
      EXPECT_GT(memory.unnamedIds.series, 0);
    }
    EXPECT_EQ(memory.unnamedIds.series, file.unnamedIds.series);
    EXPECT_EQ(readWholeFile(directory.file("memory-report.txt")), readWholeFile(directory.file("file-report.txt")));
    EXPECT_EQ(memory.diagnostics.seriesRead, file.diagnostics.seriesRead);
    EXPECT_EQ(memory.diagnostics.seriesLeftOut, file.diagnostics.seriesLeftOut);
    ASSERT_EQ(memory.diagnostics.notes.size(), file.diagnostics.notes.size());
    for (std::size_t i = 0; i < memory.diagnostics.notes.size(); ++i) {
      EXPECT_EQ(withoutLine(memory.diagnostics.notes[i]), withoutLine(file.diagnostics.notes[i])) << i;
      EXPECT_EQ(memory.diagnostics.notes[i].line, 0);
    }
    someLeftOut = someLeftOut || memory.diagnostics.seriesLeftOut > 0;
    someStopped = someStopped || memory.status != 0;
    // A run that stops keeps its tables as far as it came, the failing series' row (its status,
    // then its reason) last, as kestrum-cli writes them.
    EXPECT_GT(memory.csvText.size(), 200u);
    EXPECT_TRUE(fs::exists(cliCsv));
    if (memory.status > 0) {
      const std::string last = memory.csvText.substr(memory.csvText.rfind('\n', memory.csvText.size() - 2) + 1);
      EXPECT_NE(last.find("," + std::to_string(memory.status) + ","), std::string::npos) << last;
    }
  }
  // The failures did what they are there for.
  EXPECT_TRUE(someLeftOut);
  EXPECT_TRUE(someStopped);
}

TEST(Analyse, TheResultRecordsComeBackWhenAskedFor) {
  const HeldSeries held = holdSeries(readWholeFile(std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt"));
  AnalysisRequest request;
  request.input = memorySource(held.series);
  request.procedure = Procedure::ApproximateEntropy;
  request.keepResults = true;
  request.seed = 5;
  const AnalysisOutcome outcome = analyse(request);
  ASSERT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.results.entropy.size(), held.series.size());
  EXPECT_EQ(outcome.results.seriesRead, static_cast<long long>(held.series.size()));
  EXPECT_EQ(outcome.results.seed, 5);
  EXPECT_TRUE(outcome.csvText.empty()) << "no CSV was asked for";
}

// With series in memory there is no folder beside an input: the temporary file goes to the
// system's temporary folder unless another is given, and after a failed conversion it stays there
// only when asked.
TEST(Analyse, TheTemporaryFileOfSeriesInMemory) {
  TemporaryDirectory system;
  TemporaryDirectory given;
  const char* previous = std::getenv("TMPDIR");
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("TMPDIR", system.path.c_str(), 1);
  const HeldSeries good = holdSeries("1 1 1 20 0 700 1300 2100 2600 3500 4000 4900 5300 6200 6800 7600 8100 9000 "
                                     "9600 10300 11000 11600 12500 13100\n");
  const HeldSeries failing = holdSeries("1 1 1 3 0 0 0\n");  // no span: the conversion fails
  struct Case {
    const char* name;
    const HeldSeries& series;
    std::string directory;  // the request's temporaryDirectory
    bool keepFailed;
    std::string folder;     // where the file is named
    bool left;              // still there after the run
  };
  const Case cases[] = {
      {"success, system folder", good, "", true, system.path.string() + "/", false},
      {"success, folder given", good, given.path.string(), true, given.path.string() + "/", false},
      {"failed conversion kept", failing, "", true, system.path.string() + "/", true},
      {"failed conversion removed", failing, "", false, system.path.string() + "/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisRequest request;
    request.input = memorySource(c.series.series);
    request.temporaryDirectory = c.directory;
    request.keepFailedTemporary = c.keepFailed;
    const AnalysisOutcome outcome = analyse(request);
    EXPECT_EQ(outcome.conversionFailed, c.left || !c.keepFailed);
    ASSERT_EQ(outcome.temporaryPath.rfind(c.folder, 0), 0u) << outcome.temporaryPath;
    EXPECT_EQ(outcome.temporaryPath.size(), c.folder.size() + 12);
    EXPECT_EQ(fs::exists(outcome.temporaryPath), c.left);
  }
  if (previous != nullptr) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

TEST(Analyse, EachValueOutOfRangeEndsTheRunWithAStatusAndItsNote) {
  TemporaryDirectory directory;
  const std::string input = directory.file("in.txt");
  writeWholeFile(input, "1 1 1 5 0 300 700 900 1400\n");
  const std::string report = directory.file("report.txt");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* field;
    void (*spoil)(AnalysisRequest&, double);
    double value;
  };
  const Case cases[] = {
      {"procedure", [](AnalysisRequest& r, double v) { r.procedure = static_cast<Procedure>(static_cast<int>(v)); }, 3},
      {"maxLag", [](AnalysisRequest& r, double v) { r.maxLag = static_cast<int>(v); }, 0},
      {"maxLag", [](AnalysisRequest& r, double v) { r.maxLag = static_cast<int>(v); }, 32768},
      {"replications", [](AnalysisRequest& r, double v) { r.replications = static_cast<int>(v); }, 0},
      {"replications", [](AnalysisRequest& r, double v) { r.replications = static_cast<int>(v); }, 40000},
      {"firstLength", [](AnalysisRequest& r, double v) { r.firstLength = static_cast<int>(v); }, 0},
      {"lastLength", [](AnalysisRequest& r, double v) { r.lastLength = static_cast<int>(v); }, 11},
      {"lastLength", [](AnalysisRequest& r, double v) { r.firstLength = 3, r.lastLength = static_cast<int>(v); }, 2},
      {"tolerance", [](AnalysisRequest& r, double v) { r.tolerance = v; }, -0.5},
      {"tolerance", [](AnalysisRequest& r, double v) { r.tolerance = v; }, 10.5},
      {"tolerance", [](AnalysisRequest& r, double v) { r.tolerance = v; }, nan},
      {"threads", [](AnalysisRequest& r, double v) { r.threads = static_cast<int>(v); }, -1},
      {"threads", [](AnalysisRequest& r, double v) { r.threads = static_cast<int>(v); }, 1025},
      {"maxTimes", [](AnalysisRequest& r, double v) { r.maxTimes = static_cast<int>(v); }, -3},
      {"maxTimes", [](AnalysisRequest& r, double v) { r.maxTimes = static_cast<int>(v); }, 32768},
      {"maxBins", [](AnalysisRequest& r, double v) { r.maxBins = static_cast<int>(v); }, 1},
      {"maxBins", [](AnalysisRequest& r, double v) { r.maxBins = static_cast<int>(v); }, 67108865},
      {"mergeThreshold", [](AnalysisRequest& r, double v) { r.mergeThreshold = static_cast<int>(v); }, 0},
      {"mergeThreshold", [](AnalysisRequest& r, double v) { r.mergeThreshold = static_cast<int>(v); }, 1000001},
      {"surrogates", [](AnalysisRequest& r, double v) { r.surrogates = static_cast<int>(v); }, -1},
      {"surrogates", [](AnalysisRequest& r, double v) { r.csvInMemory = true, r.surrogates = static_cast<int>(v); },
       100001},
      // Copies only where our own formats can hold them, and only for the procedures that draw them.
      {"surrogates", [](AnalysisRequest& r, double v) { r.csvPath.clear(), r.surrogates = static_cast<int>(v); }, 10},
      {"surrogates",
       [](AnalysisRequest& r, double v) {
         r.procedure = Procedure::LagCorrelations, r.csvInMemory = true, r.surrogates = static_cast<int>(v);
       },
       10},
      // A lag test whose one table of shuffled correlations would not fit the run's storage.
      {"replications",
       [](AnalysisRequest& r, double v) {
         r.procedure = Procedure::LagCorrelations, r.lagValuesAsGiven = r.lagInDouble = true;
         r.maxLag = r.maxTimes = 32767, r.replications = static_cast<int>(v);
       },
       32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    AnalysisRequest request;
    request.input = fileSource(input);
    request.reportPath = report;
    request.csvPath = directory.file("table.csv");
    c.spoil(request, c.value);
    const AnalysisOutcome outcome = analyse(request);
    EXPECT_EQ(outcome.status, StatusBadRequest);
    ASSERT_EQ(outcome.diagnostics.notes.size(), 1u);
    const SeriesDiagnostic& note = outcome.diagnostics.notes[0];
    EXPECT_EQ(note.problem, SeriesProblem::RequestOutOfRange);
    EXPECT_EQ(note.text, c.field);
    EXPECT_EQ(outcome.diagnostics.seriesRead, 0);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_FALSE(fs::exists(directory.file("table.csv")));
  }
  // The ends of every range are in it, and 0 stands for the default where it may.
  AnalysisRequest ends;
  ends.input = fileSource(input);
  ends.procedure = Procedure::ApproximateEntropy;
  ends.firstLength = ends.lastLength = 10;
  ends.tolerance = 0;
  ends.threads = 0;
  ends.maxTimes = 0;
  ends.maxBins = 0;
  ends.mergeThreshold = 1000000;
  EXPECT_NE(analyse(ends).status, StatusBadRequest);

  SeriesDiagnostic worded;
  worded.problem = SeriesProblem::RequestOutOfRange;
  worded.text = "tolerance";
  worded.measured = 10.5;
  worded.value = 0;
  worded.limit = 10;
  EXPECT_EQ(describeNote(worded), "the request's tolerance is 10.5, outside 0 to 10");
}

// A front's stop ends the run at a series boundary: an interrupted run leaves the earlier report
// and no CSV, and the third procedure's temporary file goes even when failures keep theirs.
TEST(Analyse, AStopFromTheFrontEndsTheRunInterrupted) {
  TemporaryDirectory directory;
  const HeldSeries held = holdSeries(readWholeFile(std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt"));
  const std::atomic<int> stop{-1};
  RunFront front;
  front.stop = &stop;
  for (Procedure procedure : {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    SCOPED_TRACE(cliName(procedure));
    const std::string report = directory.file("report.txt");
    writeWholeFile(report, "earlier\n");
    AnalysisRequest request;
    request.procedure = procedure;
    request.input = memorySource(held.series);
    request.reportPath = report;
    request.csvInMemory = true;
    request.temporaryDirectory = directory.path.string();
    request.keepFailedTemporary = true;
    const AnalysisOutcome outcome = analyse(request, front);
    EXPECT_EQ(outcome.status, StatusInterrupted);
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_EQ(readWholeFile(report), "earlier\n");
    EXPECT_TRUE(outcome.csvText.empty());
    EXPECT_EQ(outcome.diagnostics.seriesRead, 0);
    if (procedure == Procedure::Parameters) {
      EXPECT_TRUE(outcome.conversionFailed);
      EXPECT_FALSE(outcome.temporaryPath.empty());
      EXPECT_FALSE(fs::exists(outcome.temporaryPath));
    }
  }
}

// The front hears every series on the thread that called analyse, and the share of the input:
// the bytes of the file, or for series in memory the bytes a binary file of them would hold.
TEST(Analyse, ProgressReachesTheFrontForEitherSource) {
  const std::string examples = std::string(KESTRUM_SOURCE_DIR) + "/examples/intervals.txt";
  const HeldSeries held = holdSeries(readWholeFile(examples));
  long long memoryBytes = 0;
  for (const SeriesInMemory& series : held.series) memoryBytes += 8 + 4 * static_cast<long long>(series.times.size());
  struct Case {
    const char* name;
    SeriesSource source;
    int threads;
    long long bytes;
  };
  const Case cases[] = {
      {"file, one thread", fileSource(examples), 1, static_cast<long long>(fs::file_size(examples))},
      {"file, three threads", fileSource(examples), 3, static_cast<long long>(fs::file_size(examples))},
      {"memory, one thread", memorySource(held.series), 1, memoryBytes},
      {"memory, three threads", memorySource(held.series), 3, memoryBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RunProgress> heard;
    bool elsewhere = false;
    const std::thread::id caller = std::this_thread::get_id();
    RunFront front;
    front.progress = [&](const RunProgress& progress) {
      heard.push_back(progress);
      elsewhere = elsewhere || std::this_thread::get_id() != caller;
    };
    AnalysisRequest request;
    request.procedure = Procedure::ApproximateEntropy;
    request.input = c.source;
    request.threads = c.threads;
    ASSERT_EQ(analyse(request, front).status, 0);
    ASSERT_FALSE(heard.empty());
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(heard.back().seriesDone, static_cast<long long>(held.series.size()));
    EXPECT_EQ(heard.back().bytesTotal, c.bytes);
    if (c.source.inMemory) EXPECT_EQ(heard.back().bytesRead, c.bytes);
    for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_GE(heard[i].seriesDone, heard[i - 1].seriesDone);
  }
}

// A source that cannot be read is the input's status, not a refused request.
TEST(Analyse, AnInputThatCannotBeOpenedIsStatusOne) {
  TemporaryDirectory directory;
  AnalysisRequest request;
  request.input = fileSource(directory.file("missing.txt"));
  request.reportPath = directory.file("report.txt");
  for (Procedure procedure : {Procedure::LagCorrelations, Procedure::ApproximateEntropy, Procedure::Parameters}) {
    request.procedure = procedure;
    EXPECT_EQ(analyse(request).status, StatusInputUnreadable) << cliName(procedure);
  }
}

}  // namespace
