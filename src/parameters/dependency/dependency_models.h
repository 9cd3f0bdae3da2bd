// ModelFit and DependencyResult: the Random, Perseveration and Alternation models of one series,
// estimated from its stay probabilities. fitDependencyModels is pure and defined for any input.
#pragma once

#include "parameters/dependency/observed_statistics.h"

struct ModelFit {
  double expectedAutocorrelation[LagCount] = {};  // E_k at index k - 1
  double autocorrelationDeviation[LagCount] = {}; // r_k - E_k
  double expectedRun[LagCount] = {};              // U_m at index m - 1, for all ten lengths
  double runDeviation[LagCount] = {};             // u_m - U_m, for all ten lengths
  double expectedAIndex = 0.0;                    // A
  double aIndexDeviation = 0.0;                   // d - A
  double rmsdC = 0.0;                             // over the ten autocorrelation deviations
  double rmsdU = 0.0;                             // over the run deviations of lengths 1..L only
  double rmsdTotal = 0.0;                         // over both and the A-index deviation, always / 21
};

// The models in report order: Model 1 Random, Model 2 Perseveration, Model 3 Alternation.
enum DependencyModel { RandomModel = 0, PerseverationModel = 1, AlternationModel = 2 };
inline constexpr int ModelCount = 3;

struct DependencyResult {
  double pi = 0.0;             // Models 1 and 2
  double alpha = 0.0;          // Model 2
  double alternationPi = 0.0;  // Model 3
  double beta = 0.0;           // Model 3
  ModelFit model[ModelCount];  // indexed by DependencyModel
};

// Run values and their deviations are computed for all ten lengths (the numeric report shows
// them), while rmsdU and rmsdTotal take lengths 1..runRows only. Requires: 1 <= runRows <= 10.
DependencyResult fitDependencyModels(const ObservedStatistics& observed);
