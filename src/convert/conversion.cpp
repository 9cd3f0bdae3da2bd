#include "convert/conversion.h"

// Not built yet: the Run command shows nothing for a negative status.
StatusCode convertIntervalsToBinary(const std::string&, const std::string&) { return StatusNotBuilt; }
