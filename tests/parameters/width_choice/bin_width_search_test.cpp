#include "parameters/width_choice/bin_width_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "io/bin_limit.h"
#include "parameters/width_choice/literal_width_rule.h"
#include "parameters/width_choice/pearson_correlation.h"
#include "support/series_fixture.h"

namespace {

TEST(PearsonCorrelation, EdgeCasesAndKnownValues) {
  struct Case {
    const char* name;
    std::vector<double> x, y;
    int k;
    double expected;
  };
  const Case cases[] = {
      {"constant x", {5, 5, 5, 5}, {1, 2, 3, 4}, 4, 0.0},
      {"constant y", {1, 2, 3, 4}, {7, 7, 7, 7}, 4, 0.0},
      {"one element", {3}, {9}, 1, 0.0},
      {"no element", {}, {}, 0, 0.0},
      {"only the first k count", {1, 2, 3, 100}, {2, 4, 6, -50}, 3, 1.0},
      {"reversed", {1, 2, 3}, {30, 20, 10}, 3, -1.0},
      {"partial", {1, 2, 3, 4}, {2, 1, 4, 3}, 4, 0.6},  // (4*28 - 100) / sqrt(20*20)
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(pearsonCorrelation(c.x.data(), c.y.data(), c.k), c.expected) << c.name;
  }
}

TEST(BinWidthSearch, ScanRanges) {
  struct Case {
    std::int64_t width, lo, hi;
  };
  const Case cases[] = {{100, 100, 150}, {400, 100, 600}, {401, 201, 602}, {1000, 500, 1500}, {1001, 501, 1502}};
  for (const Case& c : cases) {
    const ScanRange range = scanRange(c.width);
    EXPECT_EQ(range.lo, c.lo) << c.width;
    EXPECT_EQ(range.hi, c.hi) << c.width;
  }
}

TEST(BinWidthSearch, SpreadOfEqualLargeValuesIsZeroNotNaN) {
  // Seven times 100000002: rounding makes the mean of squares fall below the square of the mean.
  const std::vector<double> equal(7, 100000002.0);
  EXPECT_EQ(baseIntervalSpread(equal.data(), 7), 0.0);
  EXPECT_EQ(literalSpread(equal.data(), 7), 0.0);
  const double spread[] = {100, 200, 300, 400};
  EXPECT_DOUBLE_EQ(baseIntervalSpread(spread, 4), std::sqrt(12500.0));
  EXPECT_DOUBLE_EQ(literalSpread(spread, 4), std::sqrt(12500.0));
}

// Responses 150 and 202 into every base interval of 202: the base interval is 101, where half of
// the responses share a bin.
const std::vector<std::int32_t> PairedResponses = repeatSteps({150, 52}, 10);
// Base intervals of 400, the base interval 200. Each "350, 50" puts two responses in one bin of
// 200; with three of them 17 of 20 responses are kept, with four 16 of 20.
const std::vector<std::int32_t> SeventeenOfTwenty = {350, 50, 400, 400, 400, 400, 350, 50, 400, 400, 400,
                                                     400, 400, 350, 50, 400, 400, 400, 400, 400};
const std::vector<std::int32_t> SixteenOfTwenty = repeatSteps({350, 50, 400, 400, 400}, 4);
// Base intervals 5000 and 1000 by turns: the base interval 1000 keeps every response in a third of
// the bins, so the width grows until 1044 puts 23000 and 24000 in one bin.
const std::vector<std::int32_t> SparseResponses = repeatSteps({5000, 1000}, 4);

TEST(BinWidthSearch, NarrowsOrWidensFromTheBaseInterval) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> steps;
    std::int64_t baseInterval;
    std::int64_t searched;
  };
  const Case cases[] = {
      // P(101) = 0.5: one coarse step to 67 (kept every response), where no fine step runs.
      {"coarse narrowing below 100", PairedResponses, 101, 67},
      // P(200) = 0.85 is not below the floor: only the fine narrowing runs, 199 keeps all.
      {"recuperation exactly at the floor", SeventeenOfTwenty, 200, 199},
      // P(200) = 0.8: one coarse step to 133, which keeps all responses.
      {"recuperation below the floor", SixteenOfTwenty, 200, 133},
      // P(150) = 7/8; at 149 also 600 and 680 share a bin (6/8): the width goes back to 150.
      {"fine narrowing steps back when a response is lost", {300, 300, 80, 400, 300, 500, 300, 20}, 150, 150},
      {"widening while the fill is below one half", SparseResponses, 1000, 1043},
  };
  for (const Case& c : cases) {
    auto work = workspaceWithSteps(c.steps);
    EXPECT_EQ(estimateBaseInterval(*work), c.baseInterval) << c.name;
    EXPECT_EQ(searchBinWidth(*work), c.searched) << c.name;
    EXPECT_EQ(literalSearch(*work), c.searched) << c.name << " (the rule written plainly)";
  }
}

TEST(BinWidthSearch, SearchBelowHundredScansFromHundred) {
  auto work = workspaceWithSteps(PairedResponses);
  const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_GE(*chosen, 100);
  EXPECT_LT(*chosen, 150);
}

TEST(BinWidthSearch, RecordsWithoutAWidth) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> times;
  };
  const Case cases[] = {
      {"two times: one base interval", {0, 500}},
      {"one time", {7}},
      {"last time before the first", {0, 500, 1000, -5}},
      {"last time equal to the first", {0, 500, 1000, 0}},
      // Base interval 200 over a span of 2000000 needs 10000 bins.
      {"searched width needs too many bins", {0, 200, 400, 600, 2000000}},
  };
  for (const Case& c : cases) {
    auto work = workspaceWithTimes(c.times);
    EXPECT_FALSE(searchBinWidth(*work).has_value()) << c.name;
    EXPECT_FALSE(chooseBinWidth(*work).has_value()) << c.name;
    EXPECT_FALSE(literalChooseBinWidth(*work).has_value()) << c.name << " (the rule written plainly)";
  }
}

TEST(BinWidthCriterion, HandComputedScores) {
  // C = 100, 100, 100 (SD 0). Width 100: every response in its own bin, R = C, r = 0 (C constant).
  auto even = workspaceWithTimes({0, 100, 200, 300});
  ASSERT_TRUE(estimateBaseInterval(*even).has_value());
  even->spread = baseIntervalSpread(even->base.data(), even->baseCount);
  prepareBaseSums(*even);
  EXPECT_EQ(binWidthCriterion(*even, 100), 2.0);
  EXPECT_EQ(literalScore(*even, 100), 2.0);
  // Width 150: bins 1 1, 300 lost (p = 2/3), R = 150, 150, 150: RMSD 50.
  const double p = 2.0 / 3.0;
  EXPECT_DOUBLE_EQ(binWidthCriterion(*even, 150), 50.0 + 2.0 + (1 - p) + (1 - p * p) + (1 - p * p * p * p));
  EXPECT_DOUBLE_EQ(literalScore(*even, 150), 50.0 + 2.0 + (1 - p) + (1 - p * p) + (1 - p * p * p * p));
  // C = 100, 200, 300 rebuilt exactly by bins 1 0 1 0 0 1: r = 1, RMSD 0, p = 1.
  auto growing = workspaceWithTimes({0, 100, 300, 600});
  ASSERT_TRUE(estimateBaseInterval(*growing).has_value());
  growing->spread = baseIntervalSpread(growing->base.data(), growing->baseCount);
  prepareBaseSums(*growing);
  EXPECT_EQ(binWidthCriterion(*growing, 100), 0.0);
  EXPECT_EQ(literalScore(*growing, 100), 0.0);
}

// The scan skips empty bins and takes the sums of C from running sums; every score must still be
// the one the rule gives, to the last bit, since the last bit decides near-ties.
TEST(BinWidthCriterion, AgreesWithTheRuleAsWritten) {
  std::mt19937 engine(4242);
  int compared = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<std::int32_t> steps;
    const int responses = 2 + static_cast<int>(engine() % 150);
    for (int i = 0; i < responses; ++i) {
      steps.push_back(engine() % 8 == 0 ? static_cast<std::int32_t>(engine() % 100)
                                        : 150 + 250 * static_cast<std::int32_t>(engine() % 4) +
                                              static_cast<std::int32_t>(engine() % 120));
    }
    auto work = workspaceWithSteps(steps);
    const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
    if (!chosen) continue;
    const ScanRange range = scanRange(*chosen < 100 ? 100 : *chosen);
    for (std::int64_t width = range.lo; width < range.hi; width += 7) {
      if (binCount(work->series.times.data(), work->series.count, width) >= DefaultMaxBins) continue;
      ASSERT_EQ(binWidthCriterion(*work, width), literalScore(*work, width)) << "trial " << trial << " width " << width;
      ++compared;
    }
  }
  EXPECT_GT(compared, 3000);
}

TEST(BinWidthSearch, EqualScoresChooseTheLargerWidth) {
  // Twenty responses at the first time, then one at 480: no bin of the scan (100 .. 149) holds a
  // 1, so R_0 = w * (count + 1): 600 for both 100 (5 bins) and 120 (4 bins), the lowest value.
  std::vector<std::int32_t> times(21, 0);
  times.push_back(480);
  auto work = workspaceWithTimes(times);
  const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
  ASSERT_EQ(searchBinWidth(*work), 70);
  EXPECT_EQ(binWidthCriterion(*work, 100), binWidthCriterion(*work, 120));
  EXPECT_LT(binWidthCriterion(*work, 120), binWidthCriterion(*work, 121));
  EXPECT_EQ(chosen, 120);
  EXPECT_EQ(literalChooseBinWidth(*work), 120);
}

TEST(BinWidthSearch, ScanLeavesOutWidthsThatNeedTooManyBins) {
  // A first interval of 3600000, then base intervals of 2000 with a lost response in every tenth:
  // the search ends near 1000, and the lower part of the scan range needs 5000 bins or more.
  std::vector<std::int32_t> steps{3600000};
  const std::vector<std::int32_t> blocks = repeatSteps({2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 1950, 50}, 20);
  steps.insert(steps.end(), blocks.begin(), blocks.end());
  auto work = workspaceWithSteps(steps);
  const std::optional<std::int64_t> searched = searchBinWidth(*work);
  ASSERT_TRUE(searched.has_value());
  const ScanRange range = scanRange(*searched);
  const int n = work->series.count;
  ASSERT_GE(binCount(work->series.times.data(), n, range.lo), DefaultMaxBins);
  const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
  ASSERT_TRUE(chosen.has_value());
  EXPECT_LT(binCount(work->series.times.data(), n, *chosen), DefaultMaxBins);
  EXPECT_GE(*chosen, range.lo);
  EXPECT_LT(*chosen, range.hi);
}

// The search jumps from one width where a time changes bins to the next; it must stop exactly
// where the unit steps stop, failures included: data in ms, sparse responses that widen a long
// way, times scaled to microseconds, few times, and times that decrease.
TEST(BinWidthSearch, JumpsStopWhereUnitStepsStop) {
  std::mt19937 engine(777);
  int widened = 0;
  int narrowed = 0;
  for (int trial = 0; trial < 600; ++trial) {
    const int kind = trial % 5;
    std::vector<std::int32_t> steps;
    const int responses = kind == 3 ? 2 + static_cast<int>(engine() % 4) : 5 + static_cast<int>(engine() % 120);
    const std::int32_t scale = kind == 2 ? 37 : 1;
    for (int i = 0; i < responses; ++i) {
      std::int32_t step;
      if (kind == 1) {
        step = i % 3 == 0 ? 900 + static_cast<std::int32_t>(engine() % 40000) : 150 + static_cast<std::int32_t>(engine() % 60);
      } else if (kind == 3) {
        step = static_cast<std::int32_t>(engine() % 3000000);
      } else if (kind == 4 && engine() % 9 == 0) {
        step = -static_cast<std::int32_t>(engine() % 300);
      } else {
        step = engine() % 7 == 0 ? static_cast<std::int32_t>(engine() % 100)
                                 : 150 + 250 * static_cast<std::int32_t>(engine() % 4) + static_cast<std::int32_t>(engine() % 120);
      }
      steps.push_back(step * scale);
    }
    auto jumping = workspaceWithSteps(steps);
    auto stepping = workspaceWithSteps(steps);
    const std::optional<std::int64_t> literal = literalSearch(*stepping);
    const std::optional<std::int64_t> searched = searchBinWidth(*jumping);
    ASSERT_EQ(searched, literal) << "trial " << trial;
    const std::optional<std::int64_t> base = estimateBaseInterval(*stepping);
    if (literal && base) {
      const std::int64_t start = *base <= 100 ? 100 : *base;
      widened += *literal > start + 5 ? 1 : 0;
      narrowed += *literal < start - 5 ? 1 : 0;
    }
  }
  EXPECT_GT(widened, 20);
  EXPECT_GT(narrowed, 20);
}

// Records whose widening runs far over large steps, where blocks of widths in which every time
// keeps its own bin are passed over: the search must still stop where the unit steps stop.
TEST(BinWidthSearch, WideningOverLargeStepsStopsWhereUnitStepsStop) {
  std::mt19937 engine(333333);
  int widened = 0;
  for (int trial = 0; trial < 40; ++trial) {
    const std::int32_t scale = 3000 + static_cast<std::int32_t>(engine() % 20000);
    std::vector<std::int32_t> steps;
    const int responses = 20 + static_cast<int>(engine() % 100);
    for (int i = 0; i < responses; ++i) {
      const auto below = [&](std::uint32_t bound) { return static_cast<std::int32_t>(engine() % bound); };
      switch (trial % 4) {
        case 0: steps.push_back(scale * (1 + below(3)) + below(2) * (scale / 3)); break;  // thirds of a step
        case 1: steps.push_back(scale * (1 + below(5))); break;
        case 2: steps.push_back(below(10) == 0 ? below(100) : scale * (1 + below(5))); break;  // some double responses
        default: steps.push_back(scale * (2 + below(3)) + below(50)); break;
      }
    }
    auto jumping = workspaceWithSteps(steps);
    auto stepping = workspaceWithSteps(steps);
    const std::optional<std::int64_t> literal = literalSearch(*stepping);
    ASSERT_EQ(searchBinWidth(*jumping), literal) << "trial " << trial;
    const std::optional<std::int64_t> base = estimateBaseInterval(*stepping);
    widened += literal && base && *literal > *base + 100 ? 1 : 0;
  }
  EXPECT_GT(widened, 15);
}

// Records whose responses are lost at every width (equal times, times that go back) or now and
// then (double responses) narrow a long way over large steps, where blocks of widths that place
// the same responses are passed over: the search must still stop where the unit steps stop,
// also where the narrowing runs into the bin limit and fails.
TEST(BinWidthSearch, NarrowingOverLargeStepsStopsWhereUnitStepsStop) {
  std::mt19937 engine(271828);
  int narrowedFar = 0;
  int failed = 0;
  const char* kinds[] = {"equal times", "going back", "double responses"};
  for (int trial = 0; trial < 60; ++trial) {
    const int kind = trial % 3;
    const std::int32_t scale = 2000 + static_cast<std::int32_t>(engine() % 30000);
    const int responses = 10 + static_cast<int>(engine() % 90);
    // Fewer than one loss in seven, so that the fine narrowing runs.
    const std::uint32_t lossEvery = 8 + engine() % 5;
    std::vector<std::int32_t> steps;
    for (int i = 0; i < responses; ++i) {
      const auto below = [&](std::uint32_t bound) { return static_cast<std::int32_t>(engine() % bound); };
      const bool loss = engine() % lossEvery == 0;
      const std::int32_t lost = kind == 0 ? 0 : kind == 1 ? -below(static_cast<std::uint32_t>(2 * scale)) : below(100);
      steps.push_back(loss ? lost : scale * (1 + below(3)) + below(7));
    }
    auto jumping = workspaceWithSteps(steps);
    auto stepping = workspaceWithSteps(steps);
    // A lower bin limit now and then, so that more narrowings run into it.
    const int limit = trial % 4 == 0 ? 200 + static_cast<int>(engine() % 800) : DefaultMaxBins;
    jumping->limits.maxBins = limit;
    stepping->limits.maxBins = limit;
    const std::optional<std::int64_t> literal = literalSearch(*stepping);
    ASSERT_EQ(searchBinWidth(*jumping), literal) << kinds[kind] << " trial " << trial;
    const std::optional<std::int64_t> base = estimateBaseInterval(*stepping);
    failed += !literal && base ? 1 : 0;
    narrowedFar += literal && base && *literal < *base - 1000 ? 1 : 0;
  }
  EXPECT_GE(narrowedFar, 4);
  EXPECT_GE(failed, 10);
}

// Every width strictly between a width and the next change binarises as the width does.
TEST(BinWidthSearch, NoTimeChangesBinsBetweenChanges) {
  const std::vector<std::int32_t> times = timesFromSteps({450, 30, 700, 1200, 80, 300, 5000});
  auto work = workspaceWithTimes(times);
  const int n = static_cast<int>(times.size());
  for (std::int64_t width : {100, 137, 480, 999, 2500}) {
    const std::int64_t above = binChangeAbove(times.data(), n, width);
    const std::int64_t below = binChangeBelow(times.data(), n, width);
    ASSERT_GT(above, width);
    ASSERT_LT(below, width);
    auto binsOf = [&](std::int64_t w) {
      const int count = static_cast<int>(binCount(times.data(), n, w));
      std::vector<BinValue> bins(static_cast<std::size_t>(count));
      binariseSeries(times.data(), n, w, count, bins.data());
      return bins;
    };
    for (std::int64_t w = below + 1; w < above; ++w) ASSERT_EQ(binsOf(w), binsOf(width)) << width << " at " << w;
  }
}

}  // namespace

namespace {

// Key presses in ms: gaps of 0.6 to 3 s with a double response now and then, the kind of
// series that meets the bin limit.
std::vector<std::int32_t> keyPressSteps(std::mt19937& engine, int responses) {
  std::vector<std::int32_t> steps;
  for (int i = 0; i < responses; ++i) {
    steps.push_back(engine() % 25 == 0 ? static_cast<std::int32_t>(engine() % 90)
                                       : 600 + static_cast<std::int32_t>(engine() % 2400));
  }
  return steps;
}

std::unique_ptr<ConversionWorkspace> roomyWorkspace(const std::vector<std::int32_t>& steps, int maxBins) {
  ConversionLimits limits;
  limits.maxBins = 4000000;  // room for the literal search's bins
  auto work = std::make_unique<ConversionWorkspace>(limits);
  const std::vector<std::int32_t> times = timesFromSteps(steps);
  work->series.count = static_cast<std::int16_t>(times.size());
  for (std::size_t i = 0; i < times.size(); ++i) work->series.times[i] = times[i];
  work->limits.maxBins = maxBins;
  return work;
}

}  // namespace

// The bins a search needs is the exact threshold: one limit above it the literal search goes
// through to the width the search without a limit finds, at it the literal search fails.
TEST(BinWidthSearch, BinsTheSearchNeedsAreTheSmallestLimitThatAdmitsIt) {
  std::mt19937 engine(4242);
  int overDefault = 0;
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<std::int32_t> steps = keyPressSteps(engine, 40 + static_cast<int>(engine() % 450));
    if (trial % 5 == 4) steps.push_back(5000000);  // a long pause at the end
    auto unlimited = roomyWorkspace(steps, DefaultMaxBins);
    const std::int64_t needed = binsSearchNeeds(*unlimited);
    EXPECT_EQ(unlimited->limits.maxBins, DefaultMaxBins) << "the limit is put back";
    ASSERT_GT(needed, 0) << "trial " << trial;
    overDefault += needed >= DefaultMaxBins ? 1 : 0;
    auto admitted = roomyWorkspace(steps, static_cast<int>(needed + 1));
    auto refused = roomyWorkspace(steps, static_cast<int>(needed));
    auto fast = roomyWorkspace(steps, static_cast<int>(needed + 1));
    const std::optional<std::int64_t> literal = literalSearch(*admitted);
    ASSERT_TRUE(literal.has_value()) << "trial " << trial;
    EXPECT_EQ(searchBinWidth(*fast), literal) << "trial " << trial;
    EXPECT_FALSE(literalSearch(*refused).has_value()) << "trial " << trial;
  }
  EXPECT_GT(overDefault, 20);
  // No span, or fewer than two base intervals: no limit admits the series.
  auto flat = workspaceWithTimes({500, 500, 500, 500});
  EXPECT_EQ(binsSearchNeeds(*flat), 0);
  auto two = workspaceWithTimes({0, 300});
  EXPECT_EQ(binsSearchNeeds(*two), 0);
}

// A scan that the bin limit did not cut keeps its width at any higher limit; one it cut may
// choose another (a narrower width, which the higher limit lets it score).
TEST(BinWidthSearch, OnlyAScanCutByTheBinLimitChangesWithAHigherLimit) {
  std::mt19937 engine(9090);
  int capped = 0;
  int changed = 0;
  int uncapped = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const std::vector<std::int32_t> steps = keyPressSteps(engine, 30 + static_cast<int>(engine() % 450));
    auto atDefault = roomyWorkspace(steps, DefaultMaxBins);
    auto higher = roomyWorkspace(steps, 4000000);
    const std::optional<std::int64_t> chosen = chooseBinWidth(*atDefault);
    if (!chosen) continue;
    const std::optional<std::int64_t> chosenHigher = chooseBinWidth(*higher);
    ASSERT_TRUE(chosenHigher.has_value());
    EXPECT_FALSE(higher->scanCapped) << "trial " << trial;
    if (atDefault->scanCapped) {
      ++capped;
      changed += *chosenHigher != *chosen ? 1 : 0;
      EXPECT_LE(*chosenHigher, *chosen) << "trial " << trial;
    } else {
      ++uncapped;
      EXPECT_EQ(*chosenHigher, *chosen) << "trial " << trial;
    }
  }
  EXPECT_GT(capped, 5);
  EXPECT_GT(uncapped, 5);
  EXPECT_GT(changed, 0) << capped << " " << uncapped;
}

// The whole choice against the rule written plainly (search by unit steps, every width of the
// range scored as written), ties and failures included, on records small enough for the rule:
// data in ms (short ranges, scored width by width), steps in the tens of thousands (long ranges:
// stretches, the walk and the floors of blocks), alternating steps that tie, double responses and
// times that go back, each now and then under a bin limit that cuts the low end of the scan.
TEST(BinWidthChoice, AgreesWithTheLiteralRule) {
  enum Family { Milliseconds, LargeSteps, Alternating, DoubleResponses, GoingBack, Families };
  const char* names[] = {"milliseconds", "large steps", "alternating", "double responses", "going back"};
  std::mt19937 engine(20261226);
  int longRanges = 0;
  int capped = 0;
  int failed = 0;
  for (int trial = 0; trial < 150; ++trial) {
    const Family family = static_cast<Family>(trial % Families);
    const auto below = [&](std::uint32_t bound) { return static_cast<std::int32_t>(engine() % bound); };
    const std::int32_t scale = family == Milliseconds ? 250 : 3000 + below(9000);
    const int responses = 4 + below(40);
    std::vector<std::int32_t> steps;
    for (int i = 0; i < responses; ++i) {
      switch (family) {
        case Milliseconds: steps.push_back(below(8) == 0 ? below(100) : scale * (1 + below(4)) + below(120)); break;
        case LargeSteps: steps.push_back(scale * (1 + below(5)) + below(40)); break;
        case Alternating: steps.push_back(i % 2 == 0 ? scale : scale * (1 + below(3))); break;
        case DoubleResponses: steps.push_back(below(7) == 0 ? below(100) : scale * (1 + below(3)) + below(9)); break;
        default: steps.push_back(below(6) == 0 ? -below(static_cast<std::uint32_t>(2 * scale)) : scale * (1 + below(4))); break;
      }
    }
    auto fast = workspaceWithSteps(steps);
    auto literal = workspaceWithSteps(steps);
    if (trial % 3 == 2) {
      // A limit a little above the bins of the searched width, so that the scan's low end is cut.
      std::int64_t searched = 0;
      auto probe = workspaceWithSteps(steps);
      const std::int64_t bins = binsSearchNeeds(*probe, &searched);
      if (bins > 0 && bins < 3000) {
        fast->limits.maxBins = static_cast<int>(bins + 1 + below(static_cast<std::uint32_t>(bins)));
        literal->limits.maxBins = fast->limits.maxBins;
      }
    }
    const std::optional<std::int64_t> expected = literalChooseBinWidth(*literal);
    ASSERT_EQ(chooseBinWidth(*fast), expected) << names[family] << " trial " << trial;
    if (!expected) {
      ++failed;
      continue;
    }
    const ScanRange range = scanRange(std::max<std::int64_t>(*searchBinWidth(*literal), MinBinWidth));
    longRanges += range.hi - range.lo > 4096 ? 1 : 0;
    capped += fast->scanCapped ? 1 : 0;
  }
  EXPECT_GT(longRanges, 40);
  EXPECT_GT(capped, 10);
  EXPECT_LT(failed, 30);
}
