/*
 * Turns on the nine section switches and leaves beautified, allOutput and selectedOutput as the
 * caller set them.
 */
#include "parameters/dependency/analysis_options.h"

void switchAllSectionsOn(AnalysisOptions& options) {
  options.autocorrelations = 1;
  options.runs = 1;
  options.aIndex = 1;
  options.parameters = 1;
  options.models = 1;
  options.fit = 1;
  options.deviationsRandom = 1;
  options.deviationsPerseveration = 1;
  options.deviationsAlternation = 1;
}
