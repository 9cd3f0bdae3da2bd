// EntropyLine: one record's line of the approximate-entropy report, before it is formatted.
// computeEntropyLine fills it from the record's labels and base intervals; it writes nothing.
#pragma once

#include <cstdint>

#include "io/status_code.h"
#include "approximate_entropy/entropy_arguments.h"
#include "approximate_entropy/entropy_value.h"

struct EntropyLine {
  std::int16_t subject = 0;
  std::int16_t condition = 0;
  std::int16_t task = 0;
  int valueCount = 0;                      // the values computed, in length order
  double values[MaxEmbeddingLength] = {};
  StatusCode status = StatusSuccess;       // 4 or 5 when a length failed after valueCount values
};

// Computes the value of each length from arguments.firstLength to arguments.lastLength, or of
// the first length alone when lastLength is 0 or less; stops at the first length that fails
// (code 1 gives status 4, code 2 status 5). With firstLength above a positive lastLength the line
// has no values and status 0. Requires: arguments normalised, base holds n values.
void computeEntropyLine(const EntropyArguments& arguments, std::int16_t subject, std::int16_t condition,
                        std::int16_t task, const std::int64_t* base, int n, EntropyLine& line);
