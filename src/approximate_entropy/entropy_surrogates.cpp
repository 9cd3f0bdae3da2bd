/*
 * Shuffles one series' base intervals count times, computes the line's lengths for each copy, and
 * condenses the copies' values of each length into one summary beside the observed value.
 */
#include "approximate_entropy/entropy_surrogates.h"

#include "surrogates/surrogate_stream.h"

EntropySurrogateScratch entropySurrogateScratch(int maxBase, int count) {
  EntropySurrogateScratch scratch;
  scratch.shuffled.assign(static_cast<std::size_t>(maxBase < 1 ? 1 : maxBase), 0);
  scratch.values.assign(static_cast<std::size_t>(count) * MaxEmbeddingLength, 0.0);
  return scratch;
}

void summariseEntropySurrogates(const EntropyArguments& arguments, const EntropyLine& line, const std::int64_t* base,
                                int n, int count, GeneratorState& stream, EntropySurrogateScratch& scratch,
                                SurrogateSummary* summaries) {
  std::int64_t* copy = scratch.shuffled.data();
  double* values = scratch.values.data();
  for (int q = 0; q < count; ++q) {
    // Each shuffle starts from base again; shuffling the previous copy further would change which
    // copies a given stream yields.
    for (int i = 0; i < n; ++i) copy[i] = base[i];
    shuffleValues(stream, copy, n);
    for (int k = 0; k < line.valueCount; ++k) {
      const auto m = static_cast<std::int16_t>(arguments.firstLength + k);
      double value = 0.0;
      const EntropyCode code = approximateEntropy(arguments.tolerance, m, copy, n, value);
      // Values lie grouped by length, as the loop below passes them on: with count 100, copy q = 3
      // of k = 1 goes to place 103.
      values[k * count + q] = code == EntropyCode::Computed ? value : SurrogateMissing;
    }
  }
  for (int k = 0; k < line.valueCount; ++k) {
    summaries[k] = summariseSurrogates(line.values[k], values + k * count, count);
  }
}
