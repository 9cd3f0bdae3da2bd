#include "permutation/permutation_test.h"

// Not built yet: the Run command shows nothing for a negative status.
StatusCode runPermutationTest(const std::string&, const std::string&, std::int16_t, std::int16_t,
                              GeneratorState&, std::int16_t) {
  return StatusNotBuilt;
}
