#include "entropy/approximate_entropy.h"

// Not built yet: the Run command shows nothing for a negative status.
StatusCode runApproximateEntropy(const std::string&, const std::string&, std::int16_t, std::int16_t, double) {
  return StatusNotBuilt;
}
