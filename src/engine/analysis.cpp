/*
 * Answers any request with StatusBadRequest, without reading it or running anything.
 */
#include "engine/analysis.h"

AnalysisOutcome analyse(const AnalysisRequest& request, const RunFront& front) {
  (void)request;
  (void)front;
  AnalysisOutcome outcome;
  outcome.status = StatusBadRequest;
  return outcome;
}
