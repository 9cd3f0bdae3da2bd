#include "dependency/dependency_report.h"

// Not built yet: the Run command shows nothing for a negative status.
StatusCode runDependencyStatistics(const std::string&, const std::string&, AnalysisOptions&) {
  return StatusNotBuilt;
}
