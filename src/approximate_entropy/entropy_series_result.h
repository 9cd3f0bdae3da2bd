// EntropySeriesResult: one series' approximate entropies as our own formats read them.
// A plain record: the procedure fills it, writers only read it.
#pragma once

#include "approximate_entropy/entropy_line.h"
#include "io/series_labels.h"
#include "surrogates/surrogate_summary.h"

struct EntropySeriesResult {
  SeriesLabels labels;
  SeriesDescriptives descriptives;
  EntropyLine line;           // values[k] for embedding length firstLength + k
  int firstLength = 1;
  // The last length asked for, as normalised (0 or less: the first length alone). The lengths
  // after the line's valueCount values are missing: the first of them failed with line.status.
  int lastLength = 2;
  double tolerance = 0.0;     // the factor of the SD
  double toleranceUnits = 0.0;  // the tolerance in the file's units (factor * SD)
  double plainValues[MaxEmbeddingLength] = {};  // before division by ln(n - m)
  int surrogateCount = 0;     // shuffled copies asked for; 0: none were drawn
  int surrogateSeed = 0;      // the seed their streams came from
  SurrogateSummary surrogates[MaxEmbeddingLength];  // for the line's valueCount lengths
};

