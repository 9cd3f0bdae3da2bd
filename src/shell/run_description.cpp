/*
 * Puts the run's settings into one line of text and copies the input, seed and procedure beside it
 * into RunResults. The text opens with a part that depends on the procedure, followed by the
 * options common to all three, each optional one named when it is in force.
 */
#include "shell/run_description.h"

#include <sstream>

#include "io/bin_limit.h"
#include "lag_correlations/permutation_test.h"

void describeRun(const RunSettings& settings, const std::string& inputShown, bool seedFromClock, RunResults& results) {
  results.inputPath = inputShown;
  // Without a fixed seed this leaves 0, since the clock's reading is not passed in.
  results.seed = settings.fixedSeed ? *settings.fixedSeed : 0;
  results.seedFromClock = seedFromClock;
  results.surrogates = settings.run.surrogates;
  std::ostringstream words;
  results.procedure = procedureOf(settings);
  if (results.procedure == Procedure::LagCorrelations) {
    // The text gives the lags and replications that lagRunShape works out from the settings, not
    // the raw fields.
    const LagRunShape shape = lagRunShape(settings.maxLag, settings.replications, settings.run);
    words << "lags 1 to " << shape.maxLag << ", " << shape.replications << " replications";
    if (settings.run.lagInDouble) words << ", double precision";
  } else if (results.procedure == Procedure::ApproximateEntropy) {
    words << "embedding lengths " << settings.firstLength << " to " << settings.lastLength << ", tolerance "
          << settings.entropyTolerance << " SD";
  } else {
    // A limit of 0 or below means the default, so the default's number is shown.
    words << "bin limit " << (settings.run.maxBins > 0 ? settings.run.maxBins : DefaultMaxBins);
  }
  if (settings.run.surrogates > 0) words << ", " << settings.run.surrogates << " shuffled copies (surrogates)";
  words << ", merge threshold " << settings.run.mergeThreshold;
  if (settings.run.maxTimes > 0) words << ", at most " << settings.run.maxTimes << " times";
  if (settings.run.keepGoing) words << ", keep going";
  results.settings = words.str();
}
