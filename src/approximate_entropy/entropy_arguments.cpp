/*
 * Settles the caller's lengths and tolerance before any record is computed: lengths 0 and 12 with
 * tolerance 0 become 1, 10 and 0.2.
 */
#include "approximate_entropy/entropy_arguments.h"

#include "approximate_entropy/entropy_value.h"

EntropyArguments normaliseEntropyArguments(std::int16_t firstLength, std::int16_t lastLength, double tolerance) {
  EntropyArguments arguments;
  arguments.firstLength = firstLength <= 0 ? std::int16_t{1} : firstLength;
  arguments.lastLength = lastLength > MaxEmbeddingLength ? MaxEmbeddingLength : lastLength;
  arguments.tolerance = tolerance == 0.0 ? DefaultEntropyTolerance : tolerance;
  return arguments;
}
