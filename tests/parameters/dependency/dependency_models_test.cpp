/*
 * Checks the three dependency models fitted to a binary series: random, perseveration and
 * alternation. Most tests turn a short list of 0s and 1s into observed statistics and pass those
 * to fitDependencyModels; two of them change or fill in the statistics by hand to reach cases a
 * series would not give directly. Estimates are compared with fractions worked out from the stay
 * probabilities P00 and P11, and the remaining figures as three-decimal text or, where the
 * arithmetic allows it, exactly.
 */
#include "parameters/dependency/dependency_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Relies on a new series starting with count 0, and does not check the storage limit, so lists
// must stay short.
BinarySeries seriesOf(const std::vector<int>& values) {
  BinarySeries series;
  for (int v : values) series.values[series.count++] = static_cast<std::int16_t>(v);
  return series;
}

std::string printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::vector<std::string> printedList(const double* values, int count) {
  std::vector<std::string> list;
  for (int i = 0; i < count; ++i) list.push_back(printed(values[i]));
  return list;
}

// The figures of one model as the report prints them (three decimals).
struct PrintedModel {
  std::vector<std::string> expectedAutocorrelation;  // the first lags given
  std::vector<std::string> expectedRun;              // lengths 1..L
  std::string expectedAIndex;
  std::string rmsdC, rmsdU, rmsdTotal;
};

// The number of lags compared follows from the expected list, so a case may give only the first
// few. Run lengths are different: runRows values are printed, and the expected list must have
// exactly that many entries.
void expectPrinted(const ModelFit& fit, const PrintedModel& want, int runRows, const std::string& name) {
  int lags = static_cast<int>(want.expectedAutocorrelation.size());
  EXPECT_EQ(printedList(fit.expectedAutocorrelation, lags), want.expectedAutocorrelation) << name;
  EXPECT_EQ(printedList(fit.expectedRun, runRows), want.expectedRun) << name;
  EXPECT_EQ(printed(fit.expectedAIndex), want.expectedAIndex) << name;
  EXPECT_EQ(printed(fit.rmsdC), want.rmsdC) << name;
  EXPECT_EQ(printed(fit.rmsdU), want.rmsdU) << name;
  EXPECT_EQ(printed(fit.rmsdTotal), want.rmsdTotal) << name;
}

TEST(DependencyModels, WorkedSeriesOfTwelve) {
  const ObservedStatistics observed = computeObservedStatistics(seriesOf({0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1}));
  ASSERT_EQ(observed.runRows, 3);
  const DependencyResult result = fitDependencyModels(observed);
  // Of the 4 zeros 1 is followed by a zero, and of the 7 ones with a successor 5 are followed by a
  // one, so P00 = 1/4 and P11 = 5/7. Then pi = (1 - P00) / (2 - P00 - P11) = (21/28) / (29/28) =
  // 21/29, and alternationPi = P11 / (P00 + P11) = 20/27.
  EXPECT_NEAR(result.pi, 21.0 / 29, 1e-15);
  EXPECT_EQ(result.alpha, 0.0);  // P00 + P11 - 1 = -1/28 is cut off
  // A zero with its sign bit set would be printed as -0.000.
  EXPECT_FALSE(std::signbit(result.alpha));
  EXPECT_NEAR(result.alternationPi, 20.0 / 27, 1e-15);
  EXPECT_NEAR(result.beta, 1.0 / 28, 1e-15);
  EXPECT_EQ(printed(result.pi), "0.724");
  EXPECT_EQ(printed(result.alternationPi), "0.741");
  EXPECT_EQ(printed(result.beta), "0.036");

  // With alpha = 0 Models 1 and 2 coincide.
  const PrintedModel randomOrPerseveration = {std::vector<std::string>(10, "0.524"),
                                              {"0.724", "0.524", "0.380"}, "0.400", "0.150", "0.116", "0.113"};
  // The three RMSD figures fit together: 10 lags give 10 * 0.150^2 = 0.225, 3 run lengths give 3 *
  // 0.116^2 = 0.040, and the A index, 5/11 observed against 0.400, gives 0.003. The sum 0.268
  // divided by 21 has the root 0.113.
  expectPrinted(result.model[RandomModel], randomOrPerseveration, 3, "Model 1");
  expectPrinted(result.model[PerseverationModel], randomOrPerseveration, 3, "Model 2");
  expectPrinted(result.model[AlternationModel], {{"0.476", "0.483"}, {"0.667", "0.476", "0.340"}, "0.406", "0.139", "0.082", "0.102"}, 3, "Model 3");
  // The proportion of ones times the chance that a one stays: 8/12 * 5/7 = 10/21.
  EXPECT_NEAR(result.model[AlternationModel].expectedAutocorrelation[0], 10.0 / 21, 1e-15);

  // Deviations are observed minus expected.
  for (const ModelFit& fit : result.model) {
    for (int k = 0; k < LagCount; ++k) {
      EXPECT_EQ(fit.autocorrelationDeviation[k], observed.observedAutocorrelation[k] - fit.expectedAutocorrelation[k]);
    }
    EXPECT_EQ(fit.aIndexDeviation, observed.observedAIndex - fit.expectedAIndex);
  }
}

TEST(DependencyModels, WorkedSeriesOfTwentyFour) {
  const ObservedStatistics observed = computeObservedStatistics(
      seriesOf({0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0}));
  ASSERT_EQ(observed.runRows, 5);
  EXPECT_EQ(observed.stayZero, 8.0 / 11);
  EXPECT_EQ(observed.stayOne, 3.0 / 4);
  // Here the stay probabilities add up to more than 1, so alpha = 8/11 + 3/4 - 1 = 21/44 is kept
  // and beta is cut to 0, the reverse of the series of twelve.
  const DependencyResult result = fitDependencyModels(observed);
  EXPECT_NEAR(result.pi, 12.0 / 23, 1e-15);
  EXPECT_NEAR(result.alpha, 21.0 / 44, 1e-15);
  EXPECT_NEAR(result.alternationPi, 33.0 / 65, 1e-15);
  EXPECT_EQ(result.beta, 0.0);
  EXPECT_EQ(printed(result.pi), "0.522");
  EXPECT_EQ(printed(result.alpha), "0.477");
  EXPECT_EQ(printed(result.alternationPi), "0.508");
  // Model 2's A equals d = 6/23; evaluated as written the deviation is exactly 0 (printed 0.000, not -0.000).
  EXPECT_EQ(printed(result.model[PerseverationModel].expectedAIndex), "0.261");
  EXPECT_EQ(result.model[PerseverationModel].aIndexDeviation, 0.0);
  EXPECT_FALSE(std::signbit(result.model[PerseverationModel].aIndexDeviation));
}

// Degenerate stay probabilities: every estimate from its formula or fall-back, no NaN anywhere.
TEST(DependencyModels, DegenerateStayProbabilities) {
  struct Case {
    const char* name;
    double stayZero, stayOne, proportionOfOnes;
    double pi, alpha, alternationPi, beta;
  };
  // Two cases run into 0/0. Under strict alternation P00 + P11 is 0, which leaves alternationPi
  // without a quotient; with both stay probabilities 1 it is 2 - P00 - P11 that vanishes, and pi
  // has none. Both must come out as 0.5.
  const Case cases[] = {
      {"no 1 at all", 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
      {"only 1s", 0.0, 1.0, 1.0, 1.0, 0.0, 1.0, 0.0},
      {"strict alternation", 0.0, 0.0, 0.5, 0.5, 0.0, 0.5, 1.0},
      {"both stay probabilities 1", 1.0, 1.0, 0.5, 0.5, 1.0, 0.5, 0.0},
  };
  for (const Case& c : cases) {
    // Only the stay probabilities and the first run value are set; all other statistics keep the
    // defaults of the struct.
    ObservedStatistics observed;
    observed.stayZero = c.stayZero;
    observed.stayOne = c.stayOne;
    observed.observedRun[0] = c.proportionOfOnes;
    const DependencyResult result = fitDependencyModels(observed);
    EXPECT_EQ(result.pi, c.pi) << c.name;
    EXPECT_EQ(result.alpha, c.alpha) << c.name;
    EXPECT_EQ(result.alternationPi, c.alternationPi) << c.name;
    EXPECT_EQ(result.beta, c.beta) << c.name;
    for (const ModelFit& fit : result.model) {
      for (int i = 0; i < LagCount; ++i) {
        EXPECT_TRUE(std::isfinite(fit.expectedAutocorrelation[i])) << c.name;
        EXPECT_TRUE(std::isfinite(fit.expectedRun[i])) << c.name;
      }
      EXPECT_TRUE(std::isfinite(fit.expectedAIndex) && std::isfinite(fit.rmsdTotal)) << c.name;
    }
    // A power with exponent 0 is 1 for every base, 0 included.
    EXPECT_EQ(result.model[PerseverationModel].expectedRun[0], c.pi) << c.name;
    // Model 3 starts its run values from the observed proportion of ones, not from its own
    // estimate; in the series of twelve these are 0.667 and 0.741.
    EXPECT_EQ(result.model[AlternationModel].expectedRun[0], c.proportionOfOnes) << c.name;
  }
}

// With beta = 1 the alternation model's chain flips every step: t_k is 1 for even k and 0 for odd k.
TEST(DependencyModels, StrictAlternationFlipsEveryStep) {
  const ObservedStatistics observed = computeObservedStatistics(seriesOf({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  const DependencyResult result = fitDependencyModels(observed);
  const ModelFit& alternation = result.model[AlternationModel];
  for (int k = 1; k <= LagCount; ++k) {
    // The value is the proportion of ones, 0.5, times t_k, so even lags give 0.5 and odd lags 0.
    EXPECT_EQ(alternation.expectedAutocorrelation[k - 1], k % 2 == 0 ? 0.5 : 0.0) << "lag " << k;
  }
  EXPECT_EQ(alternation.expectedAIndex, 1.0);
  EXPECT_EQ(alternation.aIndexDeviation, 0.0);
  EXPECT_EQ(alternation.expectedRun[0], 0.5);
  EXPECT_EQ(alternation.expectedRun[1], 0.0);
}

// Run lengths beyond L keep their deviations (the numeric report shows all ten) but take no part
// in rmsdU or rmsdTotal, and the total still divides by 21.
TEST(DependencyModels, RunLengthsBeyondRunRowsStayOutOfTheFit) {
  ObservedStatistics observed = computeObservedStatistics(seriesOf({0, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1}));
  ASSERT_EQ(observed.runRows, 3);
  const DependencyResult before = fitDependencyModels(observed);
  // Lengths 4 to 10 get a value far from what the models expect, so any use of them in the fit
  // would shift rmsdU or rmsdTotal, which are compared exactly below.
  for (int m = 4; m <= LagCount; ++m) observed.observedRun[m - 1] = 0.9;
  const DependencyResult after = fitDependencyModels(observed);
  for (int i = 0; i < ModelCount; ++i) {
    EXPECT_EQ(after.model[i].rmsdU, before.model[i].rmsdU) << "model " << i + 1;
    EXPECT_EQ(after.model[i].rmsdTotal, before.model[i].rmsdTotal) << "model " << i + 1;
    for (int m = 4; m <= LagCount; ++m) {
      // Unchanged expectations show that the models do not take these observed values as input.
      EXPECT_EQ(after.model[i].expectedRun[m - 1], before.model[i].expectedRun[m - 1]);
      EXPECT_EQ(after.model[i].runDeviation[m - 1], 0.9 - after.model[i].expectedRun[m - 1]);
    }
  }
  // Model 1's run values beyond L are still pi^m.
  EXPECT_EQ(before.model[RandomModel].expectedRun[9], std::pow(before.pi, 10));
}

}  // namespace
