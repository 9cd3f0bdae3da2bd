/*
 * Sizes the workspace buffers once from the run's limits, with at least one element each even when
 * a limit is zero or negative.
 */
#include "parameters/width_choice/conversion_workspace.h"

ConversionWorkspace::ConversionWorkspace(ConversionLimits runLimits) : limits(runLimits) {
  const std::size_t times = static_cast<std::size_t>(limits.maxTimes < 1 ? 1 : limits.maxTimes);
  series.times.assign(times, 0);
  wholeBase.assign(times, 0);
  base.assign(times, 0.0);
  baseSum.assign(times + 1, 0.0);
  baseSquareSum.assign(times + 1, 0.0);
  sizeClusterTable(clusters, static_cast<int>(times));
  reconstructed.assign(times, 0.0);
  // Binning eight at a time stores whole groups starting as late as n - 1, so it writes up to
  // index n + 6.
  naturalBins.assign(times + 7, 0);
  sizeWidthWalk(walk, static_cast<int>(times));
  sizeWidthBlocks(blocks, static_cast<int>(times));
  bins.assign(static_cast<std::size_t>(limits.maxBins < 1 ? 1 : limits.maxBins), 0);
}
