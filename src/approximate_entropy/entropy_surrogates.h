// The approximate entropy of shuffled copies of one series' base intervals, each length of its
// line, set against the observed values: the chance band of a series of the same values.
#pragma once

#include <cstdint>
#include <vector>

#include "approximate_entropy/entropy_line.h"
#include "random/generator.h"
#include "surrogates/surrogate_summary.h"

// Room for the copies of one series: one shuffled copy, and count values of each length.
struct EntropySurrogateScratch {
  std::vector<std::int64_t> shuffled;
  std::vector<double> values;
};

// Sized for series of up to maxBase base intervals and count copies.
EntropySurrogateScratch entropySurrogateScratch(int maxBase, int count);

// Draws count copies of base[0 .. n-1] from stream, each one shuffle of the series in its own
// order, and computes for each copy every length the line holds a value for (valueCount of
// them), as computeEntropyLine does; summaries[k] sets line.values[k] against the copies of
// length firstLength + k. A copy whose length fails counts as missing there.
// Requires: 1 <= count, n <= MaxShuffled, scratch sized for n and count.
void summariseEntropySurrogates(const EntropyArguments& arguments, const EntropyLine& line, const std::int64_t* base,
                                int n, int count, GeneratorState& stream, EntropySurrogateScratch& scratch,
                                SurrogateSummary* summaries);
