/*
 * Runs a table of raw lengths and tolerances through normaliseEntropyArguments and compares all
 * three returned fields: a first length below 1 becomes 1, a last length above 10 becomes 10, and
 * a tolerance equal to zero becomes 0.2.
 */
#include "approximate_entropy/entropy_arguments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

TEST(EntropyArguments, Normalising) {
  struct Case {
    std::int16_t first, last;
    double tolerance;
    std::int16_t expectedFirst, expectedLast;
    double expectedTolerance;
  };
  const Case cases[] = {
      {1, 2, 0.2, 1, 2, 0.2},
      {0, 2, 0.2, 1, 2, 0.2},
      {-32768, 2, 0.2, 1, 2, 0.2},
      {32767, 2, 0.2, 32767, 2, 0.2},      // the first length has no upper bound
      {1, 10, 0.2, 1, 10, 0.2},
      {1, 11, 0.2, 1, 10, 0.2},
      {1, 32767, 0.2, 1, 10, 0.2},
      {1, 0, 0.2, 1, 0, 0.2},              // the last length has no lower bound
      {1, -32768, 0.2, 1, -32768, 0.2},
      {1, 2, 0.0, 1, 2, 0.2},
      {1, 2, -0.0, 1, 2, 0.2},             // minus zero equals zero
      {1, 2, -0.2, 1, 2, -0.2},            // a negative tolerance is kept
      {1, 2, 1e-300, 1, 2, 1e-300},
  };
  for (const Case& c : cases) {
    EntropyArguments got = normaliseEntropyArguments(c.first, c.last, c.tolerance);
    EXPECT_EQ(got.firstLength, c.expectedFirst) << c.first << " " << c.last << " " << c.tolerance;
    EXPECT_EQ(got.lastLength, c.expectedLast) << c.first << " " << c.last << " " << c.tolerance;
    // Exact equality works because each expected tolerance is either the input itself or the
    // literal 0.2, with no arithmetic between; even 1e-300 must not be taken for zero.
    EXPECT_EQ(got.tolerance, c.expectedTolerance) << c.first << " " << c.last << " " << c.tolerance;
  }
}

}  // namespace
