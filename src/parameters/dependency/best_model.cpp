/*
 * Reduces the totals to one minimum and sets a bit for each model close enough to it; modelSetName
 * spells those bits out.
 */
#include "parameters/dependency/best_model.h"

namespace {

const char* const ModelKeys[ModelCount] = {"random", "perseveration", "alternation"};

}  // namespace

ModelSet bestModels(const DependencyResult& models) {
  double total[ModelCount];
  for (int model = 0; model < ModelCount; ++model) total[model] = models.model[model].rmsdTotal;
  const bool sameAsRandom = models.alpha == 0.0;
  // The formulas of the two models round differently, so one shared total keeps their tie exact.
  if (sameAsRandom) total[PerseverationModel] = total[RandomModel];
  double lowest = total[0];
  for (int model = 1; model < ModelCount; ++model) {
    if (total[model] < lowest) lowest = total[model];
  }
  ModelSet best = 0;
  for (int model = 0; model < ModelCount; ++model) {
    // The bound is relative: a lowest total of 0 admits only totals of 0.
    if (total[model] - lowest <= BestModelTolerance * lowest) best |= 1U << model;
  }
  return best == 0 ? 1U << RandomModel : best;  // only when a total is not a number
}

std::string modelSetName(ModelSet set) {
  std::string name;
  for (int model = 0; model < ModelCount; ++model) {
    if (!holdsModel(set, model)) continue;
    if (!name.empty()) name += '=';
    name += ModelKeys[model];
  }
  return name;
}
