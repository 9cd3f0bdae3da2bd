// bestModels: the models of a series whose RMSD TOTAL is the lowest, ties included, for our own
// formats (the classic report names no best model). A tie is a tie, never decided by rounding.
#pragma once

#include <string>

#include "parameters/dependency/dependency_models.h"

// Totals this close to the lowest, relative to it, tie: far below any difference the fit can
// show, and far above the rounding of the sums behind a total (about 1e-16 of it).
inline constexpr double BestModelTolerance = 1e-12;

// A set of models, bit 1 << model for each DependencyModel in it.
using ModelSet = unsigned;

inline bool holdsModel(ModelSet set, int model) { return (set >> model & 1U) != 0; }

// The models whose rmsdTotal is at most the lowest plus BestModelTolerance times the lowest.
// With alpha = 0 Model 2 is Model 1 (its formulas reduce to Model 1's), so the two are taken as
// one model with Model 1's total and are always best together. Never empty.
ModelSet bestModels(const DependencyResult& models);

// The names of the models in the set, in model order, joined by '=': "random",
// "random=perseveration", "random=perseveration=alternation".
std::string modelSetName(ModelSet set);
