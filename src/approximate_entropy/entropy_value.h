// approximateEntropy: the normalised approximate entropy of one series of base intervals for one
// embedding length, from exact counts of matching templates; a value from 0 to 1 when computed.
#pragma once

#include <cstdint>

#include "approximate_entropy/template_matches.h"

enum class EntropyCode : std::int16_t {
  Computed = 0,         // value holds the result
  TooFewIntervals = 1,  // m outside 1 to 10, or fewer than m + 2 base intervals (under two templates)
  TemplateUnmatched = 2,  // some template matched no candidate on m positions (a negative tolerance)
};

// The matching distance: tolerance times the population standard deviation of x[0 .. n-1], the
// variance taken as 0 when rounding makes it negative. Requires: n >= 1.
double matchingDistance(double tolerance, const std::int64_t* x, int n);

// Stores the approximate entropy of x[0 .. n-1] for embedding length m, with the matching
// distance tolerance times the population standard deviation, and returns Computed. On any other
// code value is left unchanged. A series with a single template (n = m + 1) gives TooFewIntervals,
// since its normaliser ln(1) is zero.
EntropyCode approximateEntropy(double tolerance, std::int16_t m, const std::int64_t* x, int n, double& value);

// The same value by the direct method, every template compared with every candidate in doubles;
// the reference that approximateEntropy equals bit for bit.
EntropyCode approximateEntropyDirect(double tolerance, std::int16_t m, const std::int64_t* x, int n, double& value);
