// Test helper: prepares a record's scan as chooseBinWidth does (the search, the spread and the
// running sums of the base intervals) and gives its range and raised width.
#pragma once

#include <cstdint>
#include <optional>

#include "parameters/width_choice/bin_width_search.h"
#include "parameters/width_choice/conversion_workspace.h"

// The scan range, with raised set to the searched width raised to 100; nothing when the search fails.
inline std::optional<ScanRange> prepared(ConversionWorkspace& work, std::int64_t& raised) {
  const std::optional<std::int64_t> searched = searchBinWidth(work);
  if (!searched) return std::nullopt;
  raised = *searched < MinBinWidth ? MinBinWidth : *searched;
  work.spread = baseIntervalSpread(work.base.data(), work.baseCount);
  prepareBaseSums(work);
  return scanRange(raised);
}
