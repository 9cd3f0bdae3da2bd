// WidthBlocks, the record of the block floors: the bins of the times at a block's two ends and the
// floors under the bin-width score of one scan; sized once per run.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "parameters/width_choice/exact_sums.h"

// A floor that bounds nothing.
inline constexpr double NoFloor = -std::numeric_limits<double>::infinity();

// The terms the score adds for the responses lost, 1 - p, 1 - p p and 1 - p^4 with p the
// recuperation, each computed as the score computes it.
struct LostTerms {
  double once = 0.0;
  double squared = 0.0;
  double fourth = 0.0;
};

struct WidthBlocks {
  std::vector<std::int64_t> binsAtLast;   // the bin of each time at the block's largest width
  std::vector<std::int64_t> binsAtFirst;  // at its smallest
  std::vector<std::int64_t> lossEnds;     // the last width through which each loss at the block's start holds
  // The floors of one scan: lossFloor[o], the lowest score a width with at most o responses
  // placed can have; fullCorrelationFloor, the lowest correlation term with every response placed.
  std::vector<double> correlationCeilings;  // a bound on |r| as computed, for each number of shared positions
  std::vector<double> lossFloor;
  std::vector<LostTerms> lost;  // the lost terms with o responses placed, for each o
  // The parts of the bound on |r| with all m positions shared, for a block's own sums of D.
  long double fullSpreadRatio = 0.0L;       // the root of the exact spread of C over the computed one
  long double fullProductsRounding = 0.0L;  // the rounding of the products, per unit of the sum of D
  long double fullEqualGapsBound = 0.0L;    // the bound where every D is the same
  double fullCorrelationFloor = 0.0;
  WideSum fullSquares = 0;      // the sum of C_i C_i over all m positions
  bool blockSumsFit64 = false;  // a block's sums of C D and D D fit 64 bits
};

// Room for series of up to maxTimes times, once per run.
void sizeWidthBlocks(WidthBlocks& blocks, int maxTimes);
