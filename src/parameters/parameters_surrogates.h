// The third procedure's statistics of shuffled copies of one series: its base intervals (each
// with the double responses merged into it) in a random order from the same first time, each
// copy converted and analysed as a series is, set against the observed autocorrelations and RMSD totals.
#pragma once

#include <cstdint>
#include <vector>

#include "parameters/width_choice/conversion_workspace.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "io/interval_series.h"
#include "random/generator.h"
#include "surrogates/surrogate_summary.h"

// The bands of one series: one per lag and one per model.
struct ParametersSurrogates {
  SurrogateSummary autocorrelation[LagCount];  // r_k at index k - 1
  SurrogateSummary rmsdTotal[ModelCount];      // indexed by DependencyModel
};

// Room for the copies of one series within the run's limits, and count copies.
struct ParametersSurrogateScratch {
  std::vector<int> blockStart;       // the first interval of each base interval, and one past the last
  std::vector<int> order;            // the base intervals in the copy's order
  ConversionWorkspace work;          // the copy's times and its conversion
  BinarySeries series;               // the copy's bins as the statistics read them
  std::vector<double> values;        // count values of each statistic, statistic by statistic
};

// valueLimit: the most bins the statistics take (as for the series themselves).
ParametersSurrogateScratch parametersSurrogateScratch(ConversionLimits limits, int valueLimit, int count);

// The series' times split into its base intervals by the merge rule (an interval shorter than
// mergeThreshold stays with the one before), the base intervals shuffled by stream as a whole
// (every order equally likely) and laid end to end from the first time. The copy has the same
// responses and the same span; only their order differs. Each copy then has its own width chosen,
// is binarised and analysed exactly as a series is, since the series' width is fitted to the
// series' own times. A copy counts as missing when its times leave the 32-bit range, when no width
// is found for it, or when its bins are fewer than MinSeriesValues or more than valueLimit.
// Requires: 1 <= surrogates, 3 <= series.count <= MaxShuffled, the scratch sized for the run.
ParametersSurrogates summariseParametersSurrogates(const IntervalSeries& series, int mergeThreshold,
                                                   const ObservedStatistics& observed, const DependencyResult& models,
                                                   int surrogates, int valueLimit, GeneratorState& stream,
                                                   ParametersSurrogateScratch& scratch);
