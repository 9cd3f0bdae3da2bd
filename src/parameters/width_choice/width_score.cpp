#include "parameters/width_choice/width_score.h"

#include <cmath>

#include "parameters/binarisation/binarisation.h"
#include "parameters/width_choice/reconstructed_intervals.h"
#include "parameters/width_choice/score_sums.h"

namespace {

// The score of a width from its reconstructed intervals R_0 .. R_ones in work.reconstructed.
double scoreReconstructed(ConversionWorkspace& work, std::int64_t width, int count, int ones) {
  const double recuperation = seriesRecuperation(ones, work.series.count);
  const int reconstructedCount = ones + 1;
  const int shared = work.baseCount < reconstructedCount ? work.baseCount : reconstructedCount;

  // The correlation of C and R over the shared positions, with the sums of C taken from the
  // record's running sums (the same values a fresh pass over C would give). All the R add up to
  // width * (count + 1).
  CorrelationSums sums;
  sums.count = static_cast<double>(shared);
  sums.sumX = work.baseSum[shared];
  sums.sumXX = work.baseSquareSum[shared];
  const double total = static_cast<double>(width) * (static_cast<double>(count) + 1.0);
  const ScoreSums taken = scoreSums(work.base.data(), work.reconstructed.data(), shared, total);
  sums.sumY = taken.sumR;
  sums.sumYY = taken.sumRR;
  sums.sumXY = taken.sumCR;
  return scoreFromParts(work, sums, taken.squares, shared, recuperation);
}

// The score of a width whose bin count is already known.
double scoreWidth(ConversionWorkspace& work, std::int64_t width, int count) {
  const int ones = reconstructIntervalsFromBins(work.series.times.data(), work.series.count, width, count,
                                                work.timesReach, work.naturalBins.data(), work.reconstructed.data());
  return scoreReconstructed(work, width, count, ones);
}

}  // namespace

double scoreFromParts(const ConversionWorkspace& work, const CorrelationSums& sums, double squares, int shared,
                      double recuperation) {
  const double correlation = correlationFromSums(sums);
  const double rootMeanSquare = std::sqrt(squares / static_cast<double>(shared));

  return addScoreTerms(rootMeanSquare / (work.spread + 1.0), 2.0 * (1.0 - correlation * correlation),
                       lostTermsOf(recuperation));
}

void prepareBaseSums(ConversionWorkspace& work) {
  work.baseSum[0] = 0.0;
  work.baseSquareSum[0] = 0.0;
  for (int i = 0; i < work.baseCount; ++i) {
    work.baseSum[i + 1] = work.baseSum[i] + work.base[i];
    work.baseSquareSum[i + 1] = work.baseSquareSum[i] + work.base[i] * work.base[i];
  }
}

double baseIntervalSpread(const double* base, int m) {
  double sum = 0.0;
  double sumOfSquares = 0.0;
  for (int i = 0; i < m; ++i) {
    sum = sum + base[i];
    sumOfSquares = sumOfSquares + base[i] * base[i];
  }
  const double mean = sum / m;
  const double radicand = sumOfSquares / m - mean * mean;
  return radicand < 0.0 ? 0.0 : std::sqrt(radicand);
}

double binWidthCriterion(ConversionWorkspace& work, std::int64_t width) {
  return scoreWidth(work, width, static_cast<int>(binCount(work.series.times.data(), work.series.count, width)));
}
