#include "convert/width_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "series_fixture.h"

namespace {

// Prepares the scan as chooseBinWidth does and returns its range, or nothing when the search fails.
std::optional<ScanRange> prepared(ConversionWorkspace& work, std::int64_t& raised) {
  const std::optional<std::int64_t> searched = searchBinWidth(work);
  if (!searched) return std::nullopt;
  raised = *searched < MinBinWidth ? MinBinWidth : *searched;
  work.spread = baseIntervalSpread(work.base.data(), work.baseCount);
  prepareBaseSums(work);
  return scanRange(raised);
}

// The stretches and bounds must choose the width that scoring every width chooses, ties
// included: data in ms (every range walked in stretches here), few times of huge magnitude,
// widths up to 10^6 and beyond, times that decrease, and equal base intervals.
TEST(ScanWidths, ChoosesWhatScoringEveryWidthChooses) {
  std::mt19937 engine(31337);
  int compared = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int kind = trial % 5;
    std::vector<std::int32_t> steps;
    const int responses = kind == 0 ? 20 + static_cast<int>(engine() % 200) : 2 + static_cast<int>(engine() % 8);
    for (int i = 0; i < responses; ++i) {
      std::int32_t step = 0;
      switch (kind) {
        case 0: step = engine() % 8 == 0 ? static_cast<std::int32_t>(engine() % 100)
                                         : 150 + 250 * static_cast<std::int32_t>(engine() % 4) + static_cast<std::int32_t>(engine() % 120);
          break;
        case 1: step = 100 + static_cast<std::int32_t>(engine() % 3000000); break;
        case 2: step = engine() % 3 == 0 ? 5 : 200000 + static_cast<std::int32_t>(engine() % 400000); break;
        case 3: step = i % 2 == 0 ? 123457 : 123457 * (1 + static_cast<std::int32_t>(engine() % 3)); break;  // ties
        default: step = engine() % 4 == 0 ? -static_cast<std::int32_t>(engine() % 5000) : static_cast<std::int32_t>(engine() % 900000); break;
      }
      steps.push_back(step);
    }
    auto work = workspaceWithSteps(steps);
    std::int64_t raised = 0;
    const std::optional<ScanRange> range = prepared(*work, raised);
    if (!range) continue;
    if (range->hi - range->lo > 2000000) continue;  // scoring every width would take too long here
    const std::int64_t every = scanEveryWidth(*work, *range, raised);
    ASSERT_EQ(scanWidths(*work, *range, raised, 0), every) << "trial " << trial << " range " << range->lo << " .. " << range->hi;
    ++compared;
  }
  EXPECT_GT(compared, 250);
}

// A record whose searched width is in the hundreds of millions: the scan walks a few stretches.
TEST(ScanWidths, HugeWidthsChooseFromFewStretches) {
  struct Case { std::vector<std::int32_t> times; };
  const Case cases[] = {{{0, 9, 999999999}}, {{-2147483647 - 1, -2147483548, 2147483647}}};
  for (const Case& c : cases) {
    auto work = workspaceWithTimes(c.times);
    const std::optional<std::int64_t> chosen = chooseBinWidth(*work);
    ASSERT_TRUE(chosen.has_value());
    const ScanRange range = scanRange(*searchBinWidth(*work));
    EXPECT_GE(*chosen, range.lo);
    EXPECT_LT(*chosen, range.hi);
  }
}

}  // namespace
