// convertSeries: the whole conversion of one interval series held in the workspace: the chosen
// width, its bins (left in the workspace) and its recuperation, as the line to be written.
#pragma once

#include "parameters/binarisation/binary_series_line.h"
#include "parameters/width_choice/conversion_workspace.h"

struct SeriesConversion {
  bool converted = false;   // false: the record has no width (status 3)
  bool binsCapped = false;  // the width scan left out widths that need the bin limit or more
  BinarySeriesLine line;    // its bins point into the workspace
};

// Not converted when the series has fewer than two base intervals (fewer than three times), when
// its last time is not after its first, or when a searched width needs work.limits.maxBins bins or more.
// Requires: 0 <= work.series.count <= work.limits.maxTimes.
SeriesConversion convertSeries(ConversionWorkspace& work);
