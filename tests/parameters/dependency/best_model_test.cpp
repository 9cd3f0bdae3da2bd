// The best model of a series for our own formats: the lowest RMSD TOTAL, ties named as ties,
// Models 1 and 2 always together when alpha = 0 makes them one model.
#include "parameters/dependency/best_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/observed_statistics.h"

namespace {

DependencyResult withTotals(double random, double perseveration, double alternation, double alpha) {
  DependencyResult models;
  models.alpha = alpha;
  models.model[RandomModel].rmsdTotal = random;
  models.model[PerseverationModel].rmsdTotal = perseveration;
  models.model[AlternationModel].rmsdTotal = alternation;
  return models;
}

TEST(BestModel, TheLowestTotalWithTiesNamedInModelOrder) {
  const double below = std::nextafter(0.05, 0.0);  // the 1.7e-18 of a real series, in the last bit
  struct Case {
    const char* name;
    double totals[3];
    double alpha;
    const char* best;
  } cases[] = {
      {"alternation lowest", {0.3, 0.2, 0.1}, 0.5, "alternation"},
      {"random lowest", {0.1, 0.2, 0.3}, 0.5, "random"},
      {"two equal lowest", {0.2, 0.1, 0.1}, 0.5, "perseveration=alternation"},
      {"all three equal", {0.1, 0.1, 0.1}, 0.5, "random=perseveration=alternation"},
      {"alpha 0, Model 2 a bit below", {0.05, below, 0.3}, 0.0, "random=perseveration"},
      {"alpha 0, Model 2 a bit above", {below, 0.05, 0.3}, 0.0, "random=perseveration"},
      {"alpha 0 takes Model 1's total", {0.2, 0.1, 0.3}, 0.0, "random=perseveration"},
      {"alpha 0, both beaten", {0.113, 0.113, 0.102}, 0.0, "alternation"},
      {"alpha above 0, the last bit decides nothing", {0.05, below, 0.3}, 1e-9, "random=perseveration"},
      {"within 1e-12 of the lowest", {0.1 * (1 + 0.5e-12), 0.1, 0.3}, 0.2, "random=perseveration"},
      {"beyond 1e-12 of the lowest", {0.1 * (1 + 4e-12), 0.1, 0.3}, 0.2, "perseveration"},
      {"a perfect fit ties only with another", {0.0, 1e-300, 0.0}, 0.2, "random=alternation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(modelSetName(bestModels(withTotals(c.totals[0], c.totals[1], c.totals[2], c.alpha))), c.best);
  }
}

// Series where alpha comes out 0 give Model 2 the total of Model 1 only up to rounding (pi times a
// power against a power); the two are one model, so they are best together or not at all.
TEST(BestModel, ModelsOneAndTwoAreNeverSplitWhenAlphaIsZero) {
  std::uint32_t state = 12345;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 16;
  };
  int alphaZero = 0;
  int totalsDiffer = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    BinarySeries series;
    series.count = 40 + static_cast<int>(next() % 200);
    const unsigned share = 5 + next() % 60;  // percent of 1s
    for (int i = 0; i < series.count; ++i) series.values[static_cast<std::size_t>(i)] = next() % 100 < share ? 1 : 0;
    const DependencyResult models = fitDependencyModels(computeObservedStatistics(series));
    if (models.alpha != 0.0) continue;
    ++alphaZero;
    const double random = models.model[RandomModel].rmsdTotal;
    const double perseveration = models.model[PerseverationModel].rmsdTotal;
    if (random != perseveration) ++totalsDiffer;
    const ModelSet best = bestModels(models);
    EXPECT_EQ(holdsModel(best, RandomModel), holdsModel(best, PerseverationModel)) << trial;
  }
  EXPECT_GT(alphaZero, 1000);
  EXPECT_GT(totalsDiffer, 0);  // the fault is real: plain comparison would split some of them
}

}  // namespace
