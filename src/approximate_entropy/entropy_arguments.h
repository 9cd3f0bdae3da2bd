// EntropyArguments: the embedding lengths and tolerance of one approximate-entropy run.
// normaliseEntropyArguments turns the caller's values into the ones the run uses.
#pragma once

#include <cstdint>

// The tolerance used when the caller gives exactly zero.
inline constexpr double DefaultEntropyTolerance = 0.2;

struct EntropyArguments {
  std::int16_t firstLength = 1;  // 1 or more; no upper bound (lengths above 10 fail later)
  std::int16_t lastLength = 2;   // 10 or less; 0 or less asks for the first length alone
  double tolerance = DefaultEntropyTolerance;  // a factor of the standard deviation
};

// A first length of 0 or less becomes 1, a last length above 10 becomes 10, a tolerance equal
// to zero becomes 0.2; everything else (a negative tolerance included) is kept as given.
EntropyArguments normaliseEntropyArguments(std::int16_t firstLength, std::int16_t lastLength, double tolerance);
