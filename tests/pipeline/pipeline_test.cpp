// The record pipeline under every procedure: reports, statuses and temporary files the same at
// every thread count and the same as the literal two-stage run; keep-going leaves out exactly the
// failing series; raised limits; and working storage that does not grow with the number of series.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "parameters/conversion.h"
#include "parameters/dependency/dependency_report.h"
#include "parameters/parameters_run.h"
#include "parameters/width_choice/conversion_workspace.h"
#include "approximate_entropy/approximate_entropy.h"
#include "output/csv_tables.h"
#include "lag_correlations/permutation_test.h"
#include "pipeline/record_pipeline.h"
#include "pipeline/run_front.h"
#include "pipeline/run_options.h"
#include "support/temporary_directory.h"

// Every allocation of the test program is counted, so that a run's allocations can be compared.
namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The replacement pair allocates with malloc and frees with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

enum class Procedure { Lag, Entropy, Parameters };

// A small deterministic generator for test series.
struct Draws {
  unsigned long long state;
  int below(int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
  }
};

// One record of n times: gaps around `mean` with a few double responses and pauses.
std::string series(Draws& draws, int subject, int n, int mean = 600) {
  std::string text = std::to_string(subject) + " " + std::to_string(1 + subject % 2) + " " +
                     std::to_string(1 + subject % 3) + " " + std::to_string(n);
  long long t = draws.below(1000);
  for (int i = 0; i < n; ++i) {
    text += " " + std::to_string(t);
    int gap = mean / 2 + draws.below(mean);
    if (draws.below(20) == 0) gap = 20 + draws.below(60);
    t += gap;
  }
  return text + "\n";
}

// A record that the procedure cannot take but whose end can be found: for keep-going.
std::string failing(Procedure procedure, int kind) {
  switch (kind % 3) {
    case 0: return "9 9 9 4 0 300 1.5 900\n";                                   // a fraction
    case 1:
      if (procedure == Procedure::Lag) {  // over the limit of 950 times
        std::string text = "9 9 9 951";
        for (int i = 0; i < 951; ++i) text += " " + std::to_string(300 * i);
        return text + "\n";
      }
      if (procedure == Procedure::Entropy) return "9 9 9 3 0 300 600\n";        // too short for length 2
      return "9 9 9 12 0 100 200 300 400 500 600 700 800 900 1000 739157\n";    // needs too many bins
    default:
      if (procedure == Procedure::Parameters) return "9 9 9 3 0 100 200\n";     // too few bins to analyse
      return "9 9 9 3 0 300 x\n";                                                 // not a number
  }
}

struct Outcome {
  StatusCode status = 0;
  StatusCode dependency = 0;
  std::string report;
  std::string temporary;
  RunDiagnostics diagnostics;
};

Outcome run(Procedure procedure, const std::string& input, RecordRunOptions options, AnalysisOptions layout = {}) {
  TemporaryDirectory directory;
  const std::string in = directory.file("in.txt");
  const std::string out = directory.file("out.txt");
  const std::string temporary = directory.file("binary.tmp");
  writeWholeFile(in, input);
  Outcome outcome;
  options.diagnostics = &outcome.diagnostics;
  GeneratorState generator;
  switch (procedure) {
    case Procedure::Lag: outcome.status = runPermutationTest(in, out, 10, 40, generator, 7, options); break;
    case Procedure::Entropy: outcome.status = runApproximateEntropy(in, out, 1, 2, 0.2, options); break;
    case Procedure::Parameters: {
      const ParametersStatus status = runParametersStages(in, temporary, out, layout, options);
      outcome.status = status.conversion;
      outcome.dependency = status.dependency;
      outcome.temporary = readWholeFile(temporary);
      break;
    }
  }
  outcome.report = readWholeFile(out);
  return outcome;
}

// The third procedure as two stages, one after the other, as it was first written.
Outcome runTwoStages(const std::string& input, AnalysisOptions layout, int mergeThreshold = 100) {
  TemporaryDirectory directory;
  const std::string in = directory.file("in.txt");
  const std::string out = directory.file("out.txt");
  const std::string temporary = directory.file("binary.tmp");
  writeWholeFile(in, input);
  Outcome outcome;
  outcome.status = convertIntervalsToBinary(in, temporary, mergeThreshold);
  if (outcome.status == 0) outcome.dependency = runDependencyStatistics(temporary, out, layout);
  outcome.temporary = readWholeFile(temporary);
  outcome.report = readWholeFile(out);
  return outcome;
}

AnalysisOptions layoutNamed(int which) {
  AnalysisOptions options;
  if (which == 1) {
    options.beautified = 0;
    options.allOutput = 1;
  } else if (which == 2) {
    options.beautified = 0;
    options.selectedOutput = 1;
    options.runs = options.models = options.deviationsAlternation = 1;
  }
  return options;
}

int limitOf(Procedure procedure) {
  return procedure == Procedure::Lag ? MaxPermutationTimes : procedure == Procedure::Entropy ? EntropyMaxTimes : MaxConversionTimes;
}

// Files of every shape: short series, series at the limit, and a failing record early, in the
// middle and last.
std::vector<std::string> shapes(Procedure procedure) {
  Draws draws{static_cast<unsigned long long>(procedure) + 11};
  std::vector<std::string> files;
  std::string shortOnes, atLimit, early, middle, last;
  for (int s = 0; s < 30; ++s) shortOnes += series(draws, s, 3 + draws.below(30));
  for (int s = 0; s < 6; ++s) atLimit += series(draws, s, limitOf(procedure) - draws.below(2));
  std::vector<std::string> good;
  good.reserve(24);
  for (int s = 0; s < 24; ++s) good.push_back(series(draws, s, 20 + draws.below(150)));
  for (int s = 0; s < 24; ++s) {
    if (s == 1) early += failing(procedure, 1);
    if (s == 12) middle += failing(procedure, 2);
    early += good[s];
    middle += good[s];
    last += good[s];
  }
  last += failing(procedure, 0);
  files = {shortOnes, atLimit, early, middle, last, ""};
  return files;
}

// A front's stop and progress belong to the run it is handed to: two runs at once in one process,
// one told to stop before it starts, the other never; the second runs to its end as it runs alone.
TEST(RecordPipeline, AFrontStopsAndHearsOnlyItsOwnRun) {
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    Draws draws{static_cast<unsigned long long>(procedure) + 5};
    std::string input;
    for (int s = 0; s < 24; ++s) input += series(draws, s, 20 + draws.below(150));
    for (int threads : {1, 4}) {
      SCOPED_TRACE("procedure " + std::to_string(static_cast<int>(procedure)) + ", threads " + std::to_string(threads));
      RecordRunOptions alone;
      alone.threads = threads;
      const Outcome reference = run(procedure, input, alone);
      ASSERT_EQ(reference.status, StatusSuccess);

      const std::atomic<int> asked{SIGINT};
      RunFront stopping;
      stopping.stop = &asked;
      long long stoppingDone = 0;
      stopping.progress = [&stoppingDone](const RunProgress& progress) { stoppingDone = progress.seriesDone; };
      const std::atomic<int> notAsked{0};
      RunFront going;
      going.stop = &notAsked;
      long long goingDone = 0;
      going.progress = [&goingDone](const RunProgress& progress) { goingDone = progress.seriesDone; };
      RecordRunOptions stopOptions = alone;
      stopOptions.front = &stopping;
      RecordRunOptions goOptions = alone;
      goOptions.front = &going;

      Outcome stopped;
      Outcome gone;
      std::thread first([&] { stopped = run(procedure, input, stopOptions); });
      std::thread second([&] { gone = run(procedure, input, goOptions); });
      first.join();
      second.join();
      EXPECT_EQ(stopped.status, StatusInterrupted);
      EXPECT_EQ(stopped.diagnostics.seriesRead, 0);
      EXPECT_EQ(stoppingDone, 0);
      EXPECT_EQ(gone.status, StatusSuccess);
      EXPECT_EQ(gone.dependency, reference.dependency);
      EXPECT_TRUE(gone.report == reference.report);
      EXPECT_EQ(goingDone, 24);
    }
  }
}

TEST(RecordPipeline, EveryThreadCountGivesTheSameBytesAndStatus) {
  const int threadCounts[] = {1, 2, 3, hardwareThreads()};
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    const std::vector<std::string> files = shapes(procedure);
    for (std::size_t f = 0; f < files.size(); ++f) {
      for (int layoutIndex = 0; layoutIndex < (procedure == Procedure::Parameters ? 3 : 1); ++layoutIndex) {
        SCOPED_TRACE("procedure " + std::to_string(static_cast<int>(procedure)) + ", file " + std::to_string(f) +
                     ", layout " + std::to_string(layoutIndex));
        RecordRunOptions sequential;
        const Outcome reference = procedure == Procedure::Parameters
                                      ? runTwoStages(files[f], layoutNamed(layoutIndex))
                                      : run(procedure, files[f], sequential);
        for (int threads : threadCounts) {
          SCOPED_TRACE("threads " + std::to_string(threads));
          RecordRunOptions options;
          options.threads = threads;
          const Outcome outcome = run(procedure, files[f], options, layoutNamed(layoutIndex));
          EXPECT_EQ(outcome.status, reference.status);
          if (reference.status == 0) {
            EXPECT_EQ(outcome.dependency, reference.dependency);
            EXPECT_TRUE(outcome.report == reference.report);
          }
          EXPECT_TRUE(outcome.temporary == reference.temporary);
          if (procedure != Procedure::Parameters) {
            EXPECT_TRUE(outcome.report == reference.report);
          }
        }
      }
    }
  }
}

// The input with every series' times rebuilt from its base intervals at threshold: the lag
// correlations and approximate entropy see only base intervals, so at any threshold of 100 or
// more (where every base interval after the first stays at or above 100) the classic run of this
// input is the run of the original at that threshold.
std::string mergedInput(const std::string& input, int threshold) {
  std::istringstream in(input);
  std::string text;
  long long subject, condition, task, count;
  while (in >> subject >> condition >> task >> count) {
    std::vector<long long> times(static_cast<std::size_t>(count));
    for (long long& t : times) in >> t;
    std::vector<long long> kept = {times[0]};
    long long running = times[1] - times[0];
    for (std::size_t i = 2; i < times.size(); ++i) {
      const long long interval = times[i] - times[i - 1];
      if (interval >= threshold) {
        kept.push_back(kept.back() + running);
        running = interval;
      } else {
        running += interval;
      }
    }
    kept.push_back(kept.back() + running);
    text += std::to_string(subject) + " " + std::to_string(condition) + " " + std::to_string(task) + " " +
            std::to_string(kept.size());
    for (long long t : kept) text += " " + std::to_string(t);
    text += "\n";
  }
  return text;
}

// The merge threshold reaches every procedure wherever base intervals are formed: the third
// procedure's conversion as the two stages run with it, the others as on the merged series.
TEST(RecordPipeline, MergeThresholdReachesEveryProcedure) {
  Draws draws{77};
  std::string input;
  for (int s = 0; s < 16; ++s) input += series(draws, s, 30 + draws.below(120), 250 + 50 * (s % 5));
  const int thresholds[] = {40, 100, 180, 330, 700};
  int reportsDiffer = 0;
  const Outcome classic = runTwoStages(input, layoutNamed(1));
  for (int threshold : thresholds) {
    SCOPED_TRACE("threshold " + std::to_string(threshold));
    const Outcome reference = runTwoStages(input, layoutNamed(1), threshold);
    // At 700 some series keeps fewer than two base intervals, and the conversion stops there.
    EXPECT_EQ(reference.status, threshold < 700 ? StatusSuccess : StatusBadContent);
    std::vector<std::pair<long long, SeriesProblem>> firstNotes;
    for (int threads : {1, 3}) {
      RecordRunOptions options;
      options.threads = threads;
      options.mergeThreshold = threshold;
      const Outcome outcome = run(Procedure::Parameters, input, options, layoutNamed(1));
      // The warnings are the same, in the same order, at every thread count.
      std::vector<std::pair<long long, SeriesProblem>> notes;
      for (const SeriesDiagnostic& note : outcome.diagnostics.notes) notes.emplace_back(note.ordinal, note.problem);
      if (threads == 1) firstNotes = notes;
      EXPECT_EQ(notes, firstNotes);
      if (threshold == 700) {
        EXPECT_FALSE(notes.empty());
      }
      EXPECT_EQ(outcome.status, reference.status);
      EXPECT_EQ(outcome.dependency, reference.dependency);
      EXPECT_TRUE(outcome.temporary == reference.temporary);
      EXPECT_TRUE(outcome.report == reference.report);
    }
    reportsDiffer += reference.temporary != classic.temporary ? 1 : 0;
    if (threshold < 100) continue;
    for (Procedure procedure : {Procedure::Lag, Procedure::Entropy}) {
      RecordRunOptions options;
      options.mergeThreshold = threshold;
      const Outcome outcome = run(procedure, input, options);
      const Outcome merged = run(procedure, mergedInput(input, threshold), RecordRunOptions{});
      EXPECT_EQ(outcome.status, merged.status);
      EXPECT_TRUE(outcome.report == merged.report) << "procedure " << static_cast<int>(procedure);
    }
  }
  // The thresholds other than 100 do change the conversion: the test sees the threshold act.
  EXPECT_EQ(reportsDiffer, 4);

  // A record whose base intervals the threshold merges into one fails the conversion there, as
  // the two stages do, and no report is written.
  const std::string few = "1 1 1 3 14950 15950 16100\n";
  RecordRunOptions options;
  options.mergeThreshold = 1000;
  const Outcome failed = run(Procedure::Parameters, few, options);
  EXPECT_EQ(failed.status, StatusBadContent);
  EXPECT_EQ(runTwoStages(few, AnalysisOptions{}, 1000).status, StatusBadContent);
  EXPECT_EQ(failed.report, "");
  ASSERT_EQ(failed.diagnostics.notes.size(), 1u);
  EXPECT_EQ(failed.diagnostics.notes[0].problem, SeriesProblem::TooFewTimes);
}

// The lag correlations with replications and lags as given, and in double: the same bytes and
// notes at every thread count, also where the tables are large enough to keep fewer records in flight.
TEST(RecordPipeline, LagValuesAsGivenAndDoubleGiveTheSameBytesAtEveryThreadCount) {
  struct Variant {
    const char* name;
    bool inDouble;
    std::int16_t maxLag;
    std::int16_t replications;
    int maxTimes;
  };
  const Variant variants[] = {
      {"1500 replications, lags to 15", false, 15, 1500, 0},
      {"double", true, 10, 40, 0},
      {"double, lags to 12", true, 12, 300, 0},
      {"eight tables in flight: 4000 rows of 8191 columns", false, 8191, 4000, 8194},
  };
  const std::vector<std::string> files = shapes(Procedure::Lag);
  for (const Variant& v : variants) {
    for (std::size_t f = 0; f < files.size(); ++f) {
      // The largest tables only over the short series, to keep the run quick.
      if (v.maxTimes > 0 && f != 0) continue;
      SCOPED_TRACE(std::string(v.name) + ", file " + std::to_string(f));
      auto lagRun = [&](int threads) {
        TemporaryDirectory directory;
        writeWholeFile(directory.file("in.txt"), files[f]);
        RecordRunOptions options;
        RunDiagnostics diagnostics;
        options.diagnostics = &diagnostics;
        options.threads = threads;
        options.lagValuesAsGiven = true;
        options.lagInDouble = v.inDouble;
        options.maxTimes = v.maxTimes;
        GeneratorState generator;
        Outcome outcome;
        outcome.status = runPermutationTest(directory.file("in.txt"), directory.file("out.txt"), v.maxLag,
                                            v.replications, generator, 3, options);
        outcome.report = readWholeFile(directory.file("out.txt"));
        outcome.diagnostics = diagnostics;
        return outcome;
      };
      const Outcome reference = lagRun(1);
      for (int threads : {2, 5, hardwareThreads()}) {
        const Outcome outcome = lagRun(threads);
        EXPECT_EQ(outcome.status, reference.status) << threads;
        EXPECT_TRUE(outcome.report == reference.report) << threads;
        EXPECT_EQ(outcome.diagnostics.notes.size(), reference.diagnostics.notes.size()) << threads;
      }
    }
  }
}

TEST(RecordPipeline, KeepGoingLeavesOutExactlyTheFailingSeries) {
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    Draws draws{41};
    std::vector<std::string> good;
    good.reserve(9);
    for (int s = 0; s < 9; ++s) good.push_back(series(draws, s + 1, 40 + draws.below(100)));
    std::string onlyGood;
    for (const std::string& g : good) onlyGood += g;
    // Failing series at the start, in the middle and at the end, of each kind.
    std::string mixed = failing(procedure, 0);
    for (int s = 0; s < 9; ++s) {
      mixed += good[s];
      if (s == 4) mixed += failing(procedure, 1);
    }
    mixed += failing(procedure, 2);
    for (int threads : {1, 4}) {
      SCOPED_TRACE("procedure " + std::to_string(static_cast<int>(procedure)) + ", threads " +
                   std::to_string(threads));
      RecordRunOptions plain;
      plain.threads = threads;
      const Outcome expected = run(procedure, onlyGood, plain);
      ASSERT_EQ(expected.status, 0);
      RecordRunOptions keepGoing = plain;
      keepGoing.keepGoing = true;
      const Outcome outcome = run(procedure, mixed, keepGoing);
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(outcome.dependency, 0);
      EXPECT_TRUE(outcome.report == expected.report);
      EXPECT_EQ(outcome.diagnostics.seriesLeftOut, 3);
      EXPECT_EQ(outcome.diagnostics.seriesRead, 12);
      // Each left-out series has its note, in file order.
      std::vector<long long> ordinals;
      for (const SeriesDiagnostic& note : outcome.diagnostics.notes) {
        if (!note.warning) ordinals.push_back(note.ordinal);
      }
      EXPECT_EQ(ordinals, (std::vector<long long>{1, 7, 12}));
      // Without keep-going the first failing series ends the run.
      EXPECT_NE(run(procedure, mixed, plain).status + run(procedure, mixed, plain).dependency, 0);
    }
  }
}

TEST(RecordPipeline, KeepGoingStillStopsWhereTheRecordBoundaryIsLost) {
  RecordRunOptions keepGoing;
  keepGoing.keepGoing = true;
  Draws draws{5};
  const std::string good = series(draws, 1, 50);
  EXPECT_EQ(run(Procedure::Entropy, good + "2 2 x 3 0 1 2\n" + good, keepGoing).status, StatusBadContent);
  EXPECT_EQ(run(Procedure::Entropy, good + "2 2 2 30 0 300 600\n", keepGoing).status, StatusBadContent);
  EXPECT_EQ(run(Procedure::Entropy, good + "2 2 2 -3 0 300 600\n" + good, keepGoing).status, StatusBadContent);
}

TEST(RecordPipeline, RaisedLimitsTakeLongSeriesThroughEveryProcedure) {
  Draws draws{3};
  // A 2000-time series, and a 20-minute session of key presses about 700 ms apart.
  const std::string longSeries = series(draws, 1, 2000);
  const std::string session = series(draws, 2, 1700, 700);
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    SCOPED_TRACE(static_cast<int>(procedure));
    RecordRunOptions classic;
    EXPECT_NE(run(procedure, longSeries, classic).status, 0);
    RecordRunOptions raised;
    raised.maxTimes = 2500;
    raised.maxBins = 20000;
    raised.threads = 3;
    const Outcome outcome = run(procedure, longSeries + session, raised);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.dependency, 0);
    EXPECT_FALSE(outcome.report.empty());
  }
}

TEST(RecordPipeline, RaisingTheTimeLimitNeverChangesASeriesThatFits) {
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    const std::string file = shapes(procedure)[1];
    RecordRunOptions classic;
    RecordRunOptions raised;
    raised.maxTimes = 32767;
    EXPECT_TRUE(run(procedure, file, raised).report == run(procedure, file, classic).report);
  }
}

TEST(RecordPipeline, StorageIsSizedOncePerRunNotPerSeries) {
  Draws draws{9};
  std::string few, many;
  for (int s = 0; s < 5; ++s) few += series(draws, s, 200);
  for (int s = 0; s < 40; ++s) many += series(draws, s, 200);
  for (Procedure procedure : {Procedure::Lag, Procedure::Entropy, Procedure::Parameters}) {
    SCOPED_TRACE(static_cast<int>(procedure));
    auto count = [&](const std::string& text) {
      TemporaryDirectory directory;
      writeWholeFile(directory.file("in.txt"), text);
      RecordRunOptions options;
      AnalysisOptions layout;
      GeneratorState generator;
      const long long before = allocations.load();
      switch (procedure) {
        case Procedure::Lag:
          runPermutationTest(directory.file("in.txt"), directory.file("out.txt"), 10, 20, generator, 1, options);
          // Lags above 10 as given, and the whole test in double: their own tables, sized once too.
          options.lagValuesAsGiven = true;
          runPermutationTest(directory.file("in.txt"), directory.file("out.txt"), 30, 1200, generator, 1, options);
          options.lagInDouble = true;
          runPermutationTest(directory.file("in.txt"), directory.file("out.txt"), 30, 50, generator, 1, options);
          break;
        case Procedure::Entropy:
          runApproximateEntropy(directory.file("in.txt"), directory.file("out.txt"), 1, 2, 0.2, options);
          break;
        case Procedure::Parameters:
          runParametersStages(directory.file("in.txt"), directory.file("t.tmp"), directory.file("out.txt"), layout,
                              options);
          break;
      }
      return allocations.load() - before;
    };
    EXPECT_EQ(count(many), count(few));
  }
}

// With shuffled copies: each series' bands the same at every thread count (its copies come from
// its own stream), the classic report untouched, and left-out series as wide as the others.
struct Banded {
  Outcome outcome;
  std::string csv;
  std::string details;
};

Banded runBanded(Procedure procedure, const std::string& input, int threads, int copies, bool classicReport = true) {
  std::string csv, details;
  ReportFile table = memoryReport(csv);
  ReportFile detailTable = memoryReport(details);
  const CsvTable kind = procedure == Procedure::Entropy ? CsvTable::ApproximateEntropy : CsvTable::Parameters;
  SeriesResultSink sink;
  sink.entropy = [&](const EntropySeriesResult& result) { writeEntropyRows(table, result); };
  sink.parameters = [&](const ParametersSeriesResult& result) {
    writeParametersRow(table, result);
    writeParameterDetailRows(detailTable, result);
  };
  sink.leftOut = [&](const LeftOutSeries& series) { writeLeftOutRow(table, kind, series, copies > 0); };
  RecordRunOptions options;
  options.threads = threads;
  options.keepGoing = true;
  options.surrogates = copies;
  options.surrogateSeed = -3;
  options.results = &sink;
  options.classicReport = classicReport;
  Banded banded;
  banded.outcome = run(procedure, input, options);
  banded.csv = csv;
  banded.details = details;
  return banded;
}

TEST(RecordPipeline, CopiesAreTheSameAtEveryThreadCount) {
  for (Procedure procedure : {Procedure::Entropy, Procedure::Parameters}) {
    SCOPED_TRACE(static_cast<int>(procedure));
    const std::string file = shapes(procedure)[3];  // a failing series in the middle
    const Banded reference = runBanded(procedure, file, 1, 25);
    EXPECT_GT(reference.outcome.diagnostics.seriesLeftOut, 0);
    const Banded classic = runBanded(procedure, file, 1, 0);
    EXPECT_TRUE(reference.outcome.report == classic.outcome.report);
    EXPECT_NE(reference.csv, classic.csv);
    // Every row, left-out ones included, is as wide as the header with the bands' columns.
    const std::size_t columns = csvColumns(procedure == Procedure::Entropy ? CsvTable::ApproximateEntropy
                                                                           : CsvTable::Parameters,
                                           true)
                                    .size();
    std::size_t start = 0;
    while (start < reference.csv.size()) {
      const std::size_t end = reference.csv.find("\r\n", start);
      const std::string row = reference.csv.substr(start, end - start);
      std::size_t commas = 0;
      bool quoted = false;
      for (char c : row) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) ++commas;
      }
      EXPECT_EQ(commas + 1, columns) << row;
      start = end + 2;
    }
    for (int threads : {2, 3, hardwareThreads()}) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      const Banded banded = runBanded(procedure, file, threads, 25);
      EXPECT_TRUE(banded.csv == reference.csv);
      EXPECT_TRUE(banded.details == reference.details);
      EXPECT_TRUE(banded.outcome.report == reference.outcome.report);
    }
  }
}

// A run for our own formats alone writes no classic report, and its tables, notes and status are
// those of the run that writes the report too.
TEST(RecordPipeline, TablesWithoutTheClassicReportAreTheSame) {
  for (Procedure procedure : {Procedure::Entropy, Procedure::Parameters}) {
    SCOPED_TRACE(static_cast<int>(procedure));
    const std::string file = shapes(procedure)[3];  // a failing series in the middle
    for (int threads : {1, 3}) {
      SCOPED_TRACE("threads " + std::to_string(threads));
      const Banded withReport = runBanded(procedure, file, threads, 0);
      const Banded tablesOnly = runBanded(procedure, file, threads, 0, /*classicReport=*/false);
      EXPECT_FALSE(withReport.outcome.report.empty());
      EXPECT_TRUE(tablesOnly.outcome.report.empty());
      EXPECT_FALSE(tablesOnly.csv.empty());
      EXPECT_TRUE(tablesOnly.csv == withReport.csv);
      EXPECT_TRUE(tablesOnly.details == withReport.details);
      EXPECT_EQ(tablesOnly.outcome.status, withReport.outcome.status);
      EXPECT_EQ(tablesOnly.outcome.dependency, withReport.outcome.dependency);
      EXPECT_EQ(tablesOnly.outcome.diagnostics.seriesLeftOut, withReport.outcome.diagnostics.seriesLeftOut);
      EXPECT_EQ(tablesOnly.outcome.diagnostics.notes.size(), withReport.outcome.diagnostics.notes.size());
    }
  }
}

TEST(RecordPipeline, CopiesAreSizedOncePerRunNotPerSeries) {
  Draws draws{10};
  std::string few, many;
  for (int s = 0; s < 5; ++s) few += series(draws, s, 200);
  for (int s = 0; s < 40; ++s) many += series(draws, s, 200);
  for (Procedure procedure : {Procedure::Entropy, Procedure::Parameters}) {
    SCOPED_TRACE(static_cast<int>(procedure));
    {
      auto count = [&](const std::string& text) {
        TemporaryDirectory directory;
        writeWholeFile(directory.file("in.txt"), text);
        RecordRunOptions options;
        options.surrogates = 15;
        AnalysisOptions layout;
        const long long before = allocations.load();
        if (procedure == Procedure::Entropy) {
          runApproximateEntropy(directory.file("in.txt"), directory.file("out.txt"), 1, 2, 0.2, options);
        } else {
          runParametersStages(directory.file("in.txt"), directory.file("t.tmp"), directory.file("out.txt"), layout,
                              options);
        }
        return allocations.load() - before;
      };
      EXPECT_EQ(count(many), count(few));
    }
  }
}

// Series over the times limit, over the bin limit and over both, among series that fit: every
// thread count leaves out the same series with the same limits named, and the report of the
// series analysed is the same.
TEST(RecordPipeline, LimitNotesAreTheSameAtEveryThreadCount) {
  Draws draws{77};
  std::string file;
  for (int s = 0; s < 24; ++s) {
    const int kind = s % 4;
    const int n = kind == 1 ? 501 + draws.below(300) : kind == 3 ? 300 + draws.below(150) : 20 + draws.below(150);
    file += series(draws, s, n, kind >= 2 ? 2400 : 600);  // 2.4 s gaps in ms need more than 5000 bins
  }
  RecordRunOptions sequential;
  sequential.keepGoing = true;
  const Outcome reference = run(Procedure::Parameters, file, sequential);
  ASSERT_GT(reference.diagnostics.limitsLeftOut, 5);
  ASSERT_GT(reference.diagnostics.neededTimes, 500);
  ASSERT_GT(reference.diagnostics.neededBins, 5000);
  for (int threads : {2, 3, hardwareThreads()}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    RecordRunOptions options = sequential;
    options.threads = threads;
    const Outcome outcome = run(Procedure::Parameters, file, options);
    EXPECT_TRUE(outcome.report == reference.report);
    ASSERT_EQ(outcome.diagnostics.notes.size(), reference.diagnostics.notes.size());
    for (std::size_t i = 0; i < reference.diagnostics.notes.size(); ++i) {
      const SeriesDiagnostic& want = reference.diagnostics.notes[i];
      const SeriesDiagnostic& got = outcome.diagnostics.notes[i];
      EXPECT_EQ(got.ordinal, want.ordinal);
      EXPECT_EQ(got.problem, want.problem);
      EXPECT_EQ(got.neededTimes, want.neededTimes);
      EXPECT_EQ(got.neededBins, want.neededBins);
    }
    EXPECT_EQ(outcome.diagnostics.neededBins, reference.diagnostics.neededBins);
  }
  // The values of the closing note admit every series it counts.
  RecordRunOptions admitted = sequential;
  admitted.maxTimes = static_cast<int>(reference.diagnostics.neededTimes);
  admitted.maxBins = static_cast<int>(reference.diagnostics.neededBins);
  admitted.threads = 3;
  const Outcome all = run(Procedure::Parameters, file, admitted);
  EXPECT_EQ(all.diagnostics.seriesLeftOut, reference.diagnostics.seriesLeftOut - reference.diagnostics.limitsLeftOut);
  EXPECT_EQ(all.diagnostics.limitsLeftOut, 0);
}

// A few records in flight per thread at the default limits; high limits hold them within the
// storage budget, and a run always has one.
TEST(RecordPipeline, HighLimitsHoldTheRecordsInFlightWithinTheirStorage) {
  struct Case {
    int maxTimes, maxBins, threads, records;
  } cases[] = {
      {500, 5000, 1, 1},
      {500, 5000, 15, 15 * RecordsInFlightPerThread},
      {500, 5000, 1024, 1024 * RecordsInFlightPerThread},
      {32767, 5000, 15, 15 * RecordsInFlightPerThread},
      {32767, 5000, 1024, static_cast<int>(RecordsWorkingBytes / recordWorkingBytes(32767, 5000))},
      {500, HighestMaxBins, 15, static_cast<int>(RecordsWorkingBytes / recordWorkingBytes(500, HighestMaxBins))},
      {HighestMaxTimes, HighestMaxBins, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxTimes) + " times, " + std::to_string(c.maxBins) + " bins, " +
                 std::to_string(c.threads) + " threads");
    const int records = recordsInFlight(c.maxTimes, c.maxBins, c.threads);
    EXPECT_EQ(records, c.records);
    EXPECT_LE(static_cast<std::size_t>(records) * recordWorkingBytes(c.maxTimes, c.maxBins),
              records == 1 ? recordWorkingBytes(c.maxTimes, c.maxBins) : RecordsWorkingBytes);
  }
  EXPECT_GE(recordsInFlight(HighestMaxTimes, HighestMaxBins, 1024), 1);
  EXPECT_LT(recordsInFlight(HighestMaxTimes, HighestMaxBins, 1024), 10);
}

}  // namespace
