// The bin-width score of one width, as every way of scoring a width computes it, and the parts of
// the record it takes: the spread and the running sums of the base intervals.
// Requires: 0 <= work.series.count <= work.limits.maxTimes (every function here).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/width_choice/pearson_correlation.h"

// The best score before any width is scored: the largest finite float, at or above every first score.
inline constexpr double InitialBestScore = std::numeric_limits<float>::max();

// The lost terms of recuperation p, each computed as the score computes it.
inline LostTerms lostTermsOf(double p) {
  LostTerms terms;
  terms.once = 1.0 - p;
  terms.squared = 1.0 - p * p;
  terms.fourth = 1.0 - std::pow(p, 4.0);
  return terms;
}

// A term a floor leaves out (one known to be at least 0): adding -0.0 leaves every double as it
// is, so the compiler drops the addition and the floor adds only the terms it keeps.
inline constexpr double LeftOut = -0.0;

// The one order in which the score and every floor under it add the score's terms, left to right:
// the root-mean-square term RMSD / (SD + 1), the correlation term 2 (1 - r r), then the lost terms
// 1 - p, 1 - p p and 1 - p^4. A floor passes a value no larger for each term (or LeftOut), and
// so stays at or below the score: each addition is monotone.
inline double addScoreTerms(double rootMeanSquareTerm, double correlationTerm, double lostOnce, double lostSquared,
                            double lostFourth) {
  double score = rootMeanSquareTerm;
  score = score + correlationTerm;
  score = score + lostOnce;
  score = score + lostSquared;
  score = score + lostFourth;
  return score;
}

inline double addScoreTerms(double rootMeanSquareTerm, double correlationTerm, const LostTerms& lost) {
  return addScoreTerms(rootMeanSquareTerm, correlationTerm, lost.once, lost.squared, lost.fourth);
}

// SD: sqrt(mean of squares - square of mean) of base[0 .. m-1], divisor m; 0 when rounding makes
// the radicand negative. Requires: m >= 1.
double baseIntervalSpread(const double* base, int m);

// Fills work.baseSum and work.baseSquareSum from C, once per record before any score.
void prepareBaseSums(ConversionWorkspace& work);

// The score of width w (lower is better); overwrites work.reconstructed.
// Equal to RMSD / (SD + 1) + 2(1 - r*r) + (1 - p) + (1 - p*p) + (1 - p^4) with
// r = pearsonCorrelation(C, R, L). Requires: estimateBaseInterval done, work.spread set,
// prepareBaseSums done, 1 <= binCount(w) < work.limits.maxBins.
double binWidthCriterion(ConversionWorkspace& work, std::int64_t width);

// The score from its parts, the arithmetic that every way of scoring a width ends with: r from
// the correlation sums over the shared positions, RMSD = sqrt(squares / shared), the five terms
// added by addScoreTerms.
double scoreFromParts(const ConversionWorkspace& work, const CorrelationSums& sums, double squares, int shared,
                      double recuperation);
