/*
 * Compares the settings a procedure was given with those it would use and words each difference as
 * a line. The same helpers that shape the run's arguments are asked, so no limit is repeated here.
 * Only lag correlations and approximate entropy can add notes; other procedures return empty text.
 */
#include "shell/adjusted_values.h"

#include <cstdio>

#include "approximate_entropy/entropy_arguments.h"
#include "lag_correlations/permutation_test.h"

std::string adjustedValueNotes(const RunSettings& settings, const OptionNames& names) {
  std::string text;
  // The newline goes before every note but the first, so the text never ends in one.
  auto line = [&text](const std::string& more) { text += (text.empty() ? "" : "\n") + more; };
  const Procedure procedure = procedureOf(settings);
  if (procedure == Procedure::LagCorrelations) {
    const LagRunShape shape = lagRunShape(settings.maxLag, settings.replications, settings.run);
    if (shape.replications != settings.replications) {
      line(names.replications + names.beforeValue + std::to_string(settings.replications) + " is used as " +
           std::to_string(shape.replications) + (shape.replications == 2 ? " (the points need two shuffled copies)" : ""));
    }
    if (shape.maxLag != settings.maxLag) {
      line(names.maxLag + names.beforeValue + std::to_string(settings.maxLag) + " is used as " + std::to_string(shape.maxLag));
    }
  } else if (procedure == Procedure::ApproximateEntropy) {
    const EntropyArguments used =
        normaliseEntropyArguments(settings.firstLength, settings.lastLength, settings.entropyTolerance);
    // An exact comparison suffices, since a tolerance passed through unaltered compares equal; %g
    // then prints six significant digits.
    if (used.tolerance != settings.entropyTolerance) {
      char given[32];
      char taken[32];
      (void)std::snprintf(given, sizeof given, "%g", settings.entropyTolerance);
      (void)std::snprintf(taken, sizeof taken, "%g", used.tolerance);
      line(names.tolerance + names.beforeValue + given + " is used as " + taken + " (0 stands for the classic 0.2)");
    }
  }
  return text;
}
