/*
 * Estimates the parameters of three models from the stay probabilities of a series. From these it
 * fills in the autocorrelations, run values and A-index each model expects; Model 3 also uses the
 * first observed run value. completeFit compares them with the observed values, so it runs last.
 */
#include "parameters/dependency/dependency_models.h"

#include <cmath>

namespace {

// Deviations and fit measures of one model whose expected values are filled in.
void completeFit(const ObservedStatistics& observed, ModelFit& fit) {
  double sumC = 0.0;
  for (int k = 0; k < LagCount; ++k) {
    fit.autocorrelationDeviation[k] = observed.observedAutocorrelation[k] - fit.expectedAutocorrelation[k];
    sumC = sumC + fit.autocorrelationDeviation[k] * fit.autocorrelationDeviation[k];
  }
  double sumU = 0.0;
  for (int m = 0; m < LagCount; ++m) {
    fit.runDeviation[m] = observed.observedRun[m] - fit.expectedRun[m];
    if (m < observed.runRows) sumU = sumU + fit.runDeviation[m] * fit.runDeviation[m];
  }
  fit.aIndexDeviation = observed.observedAIndex - fit.expectedAIndex;
  fit.rmsdC = std::sqrt(sumC / 10);
  fit.rmsdU = std::sqrt(sumU / observed.runRows);
  // The divisor 21 counts 10 lags, 10 run lengths and 1 A-index, and stays so when runRows leaves
  // some lengths out of sumU.
  fit.rmsdTotal = std::sqrt(((sumC + sumU) + fit.aIndexDeviation * fit.aIndexDeviation) / 21);
}

}  // namespace

DependencyResult fitDependencyModels(const ObservedStatistics& observed) {
  DependencyResult result;
  const double p00 = observed.stayZero;
  const double p11 = observed.stayOne;
  const double u1 = observed.observedRun[0];

  // With P00 = 0.8 and P11 = 0.6, pi is 0.2 / 0.6 = 0.333 and alpha is 0.4; the fallback serves
  // two stay probabilities of 1.
  const double piDenominator = (2 - p00) - p11;
  const double pi = piDenominator > 0 ? (1 - p00) / piDenominator : 0.5;
  double alpha = (p11 + p00) - 1;
  if (alpha < 0) alpha = 0;
  const double staySum = p11 + p00;
  const double p3 = staySum > 0 ? p11 / staySum : 0.5;
  // This is alpha before clamping with its sign reversed, so at most one of alpha and beta is
  // above 0.
  double beta = (1 - p11) - p00;
  if (beta < 0) beta = 0;
  result.pi = pi;
  result.alpha = alpha;
  result.alternationPi = p3;
  result.beta = beta;

  // Model 1: independent values.
  ModelFit& random = result.model[RandomModel];
  for (int k = 1; k <= LagCount; ++k) random.expectedAutocorrelation[k - 1] = pi * pi;
  for (int m = 1; m <= LagCount; ++m) random.expectedRun[m - 1] = std::pow(pi, m);
  random.expectedAIndex = (2 * pi) * (1 - pi);

  // Model 2: the previous value repeated with probability alpha.
  ModelFit& perseveration = result.model[PerseverationModel];
  for (int k = 1; k <= LagCount; ++k) {
    perseveration.expectedAutocorrelation[k - 1] = ((std::pow(alpha, k) * pi) * (1 - pi)) + pi * pi;
  }
  // Equals alpha + (1 - alpha) * pi, the chance that a 1 follows a 1: 0.4 + 0.6 * 0.333 = 0.6, the
  // P11 of the example above.
  const double stayBase = (pi + alpha) - alpha * pi;
  for (int m = 1; m <= LagCount; ++m) perseveration.expectedRun[m - 1] = pi * std::pow(stayBase, m - 1);
  perseveration.expectedAIndex = (((1 - alpha) * 2) * pi) * (1 - pi);

  // Model 3: the previous value reversed with probability beta.
  ModelFit& alternation = result.model[AlternationModel];
  for (int k = 1; k <= LagCount; ++k) {
    double s = 0.0;
    // Sums beta - beta^2 + beta^3 and so on up to power k - 1; empty for lag 1.
    for (int j = 1; j <= k - 1; ++j) s = s + std::pow(-1.0, j + 1) * std::pow(beta, j);
    const double t = (p3 + p3 * std::pow(-beta, k)) + (1 - 2 * p3) * s;
    alternation.expectedAutocorrelation[k - 1] = u1 * t;
  }
  for (int m = 1; m <= LagCount; ++m) {
    alternation.expectedRun[m - 1] = (u1 * std::pow(1 - beta, m - 1)) * std::pow(p3, m - 1);
  }
  alternation.expectedAIndex = (((2 * p3) * (1 - p3)) * (1 - beta)) + beta;

  for (ModelFit& fit : result.model) completeFit(observed, fit);
  return result;
}
