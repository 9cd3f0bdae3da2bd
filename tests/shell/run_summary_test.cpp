// The summary a window paints after a run: its first line, the headline numbers of each
// procedure across series, and the notes it shows before it only counts them.
#include <gtest/gtest.h>

#include "shell/run_summary.h"

namespace {

// Wraps the lags of one series; the entry at index 0 is lag 1.
LagSeriesResult lagSeries(std::vector<LagTest> lags) {
  LagSeriesResult series;
  // The size has to be read before the vector is moved from on the next line.
  series.test.highestLag = static_cast<int>(lags.size());
  series.test.lags = std::move(lags);
  return series;
}

// With defined set to false, the numbers are still filled in, so a test can show that they are
// ignored.
LagTest lag(double observed, double probability, bool defined = true) {
  LagTest test;
  test.observed = observed;
  test.probability = probability;
  test.defined = defined;
  return test;
}

// Index 0 holds length 1 because firstLength is 1. A series given one value has no length 2 at
// all, which is how a failed length is represented here.
EntropySeriesResult entropySeries(std::vector<double> values) {
  EntropySeriesResult series;
  series.firstLength = 1;
  series.line.valueCount = static_cast<int>(values.size());
  for (std::size_t k = 0; k < values.size(); ++k) series.line.values[k] = values[k];
  return series;
}

// A series whose best model is given by the lowest RMSD total; alpha > 0, so that Random and
// Perseveration are two models.
ParametersSeriesResult parametersSeries(double random, double perseveration, double alternation, double aIndex,
                                        double pi) {
  ParametersSeriesResult series;
  series.models.alpha = 0.5;
  series.models.model[RandomModel].rmsdTotal = random;
  series.models.model[PerseverationModel].rmsdTotal = perseveration;
  series.models.model[AlternationModel].rmsdTotal = alternation;
  series.observed.observedAIndex = aIndex;
  series.models.pi = pi;
  return series;
}

TEST(RunSummary, HeadlineNumbersOfEachProcedure) {
  // Lag 1 adds up to -0.2 + 0.1 + 0.3 = 0.2, over three series 0.0667. Its probabilities 0.01 and
  // 0.99 lie in the outer 2.5 % at either end, 0.5 does not, hence 2 of 3. At lag 2 only 0.05 is
  // left, so the count is of 1 series.
  RunResults lagRun;
  lagRun.procedure = Procedure::LagCorrelations;
  // Lag 1: r -0.2 (p 0.01, outside), 0.1 (p 0.5), 0.3 (p 0.99, outside); lag 2 only in two
  // series, one of them undefined.
  lagRun.lag = {lagSeries({lag(-0.2, 0.01), lag(0.05, 0.4)}), lagSeries({lag(0.1, 0.5), lag(0.9, 0.999, false)}),
                lagSeries({lag(0.3, 0.99)})};
  // Length 1 averages 0.8 and 1.0 to 0.9, with those two as its range.
  RunResults entropyRun;
  entropyRun.procedure = Procedure::ApproximateEntropy;
  // The second series' length 2 failed: the mean of length 2 is the first series' alone.
  entropyRun.entropy = {entropySeries({0.8, 0.6}), entropySeries({1.0})};
  // The lowest totals are Random in the first series, Alternation in the second, and Random tied
  // with Perseveration in the third, so the counts 2, 1 and 1 add up to four for three series. The
  // A-indexes average (0.5 + 0.3 + 0.4) / 3 = 0.4, and pi (0.1 + 0.3 + 0.0) / 3 = 0.1333.
  RunResults parametersRun;
  parametersRun.procedure = Procedure::Parameters;
  parametersRun.parameters = {parametersSeries(0.1, 0.2, 0.3, 0.5, 0.1), parametersSeries(0.3, 0.3, 0.2, 0.3, 0.3),
                              parametersSeries(0.2, 0.2, 0.4, 0.4, 0.0)};
  const struct {
    const char* name;
    // A reference, so the results must outlive the table; all three are locals declared before it.
    const RunResults& results;
    std::vector<std::string> lines;
  } cases[] = {
      {"lag correlations", lagRun,
       {"Lag 1: mean r 0.0667; r outside the middle 95 % of its shuffled copies in 2 of 3 series",
        "Lag 2: mean r 0.0500; r outside the middle 95 % of its shuffled copies in 0 of 1 series"}},
      {"approximate entropy", entropyRun,
       {"Mean approximate entropy: length 1 0.9000 (0.8000 to 1.0000, 2 series); length 2 0.6000 (0.6000 to 0.6000, "
        "1 series)"}},
      {"parameters", parametersRun,
       {"Best model: Random in 2, Perseveration in 1, Alternation in 1 of 3 series (a tie counts for each)",
        "Mean A-index 0.4000, mean pi of the Random and Perseveration models 0.1333"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(headlineLines(c.results), c.lines);
  }
  // Without any series there is nothing to average, and no line is expected rather than one with
  // empty figures.
  RunResults none;
  none.procedure = Procedure::Parameters;
  EXPECT_TRUE(headlineLines(none).empty());
}

TEST(RunSummary, FirstLineSeedAndNotes) {
  RunResults results;
  results.procedure = Procedure::LagCorrelations;
  results.seed = -1234;
  results.seedFromClock = true;
  // Series without any lags still count as analysed.
  results.lag = {lagSeries({}), lagSeries({})};
  RunDiagnostics diagnostics;
  diagnostics.seriesRead = 10;
  diagnostics.seriesLeftOut = 8;
  RunSummaryFacts facts;
  facts.completed = true;
  facts.showSeed = true;
  // Eight notes are more than the summary shows: six appear in full and the other two are only
  // counted.
  facts.notes = "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight";
  const std::vector<std::string> lines = runSummaryLines(results, diagnostics, facts);
  const std::vector<std::string> expected = {
      "Last run: Lag Correlations, 2 series analysed, 8 left out, 10 read, seed -1234 (the clock's)",
      "Note: one", "Note: two", "Note: three", "Note: four", "Note: five", "Note: six",
      "... and 2 more notes (in the message's details)"};
  EXPECT_EQ(lines, expected);

  // The same facts are reused with parts switched off. A count of zero left out, a hidden seed and
  // empty notes must each drop their text entirely, leaving a single line.
  facts.completed = false;
  facts.stopped = true;
  facts.showSeed = false;
  facts.notes.clear();
  diagnostics.seriesLeftOut = 0;
  EXPECT_EQ(runSummaryLines(results, diagnostics, facts),
            std::vector<std::string>{"Stopped: Lag Correlations, 2 series analysed, 10 read"});
  // Neither completed nor stopped is what reads as Failed.
  facts.stopped = false;
  EXPECT_EQ(runSummaryLines(results, diagnostics, facts).front(), "Failed: Lag Correlations, 2 series analysed, 10 read");
}

}  // namespace
