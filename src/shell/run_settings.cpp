/*
 * Translates between the three procedure flags and one Procedure value, and picks the seed for a
 * run.
 */
#include "shell/run_settings.h"

Procedure procedureOf(const RunSettings& settings) {
  // procedureParameters is not read: the third procedure is what remains when the other two flags
  // are 0.
  if (settings.procedurePermutationTest != 0) return Procedure::LagCorrelations;
  if (settings.procedureApproximateEntropy != 0) return Procedure::ApproximateEntropy;
  return Procedure::Parameters;
}

void chooseProcedure(RunSettings& settings, Procedure procedure) {
  settings.procedurePermutationTest = procedure == Procedure::LagCorrelations ? 1 : 0;
  settings.procedureApproximateEntropy = procedure == Procedure::ApproximateEntropy ? 1 : 0;
  settings.procedureParameters = procedure == Procedure::Parameters ? 1 : 0;
}

std::int16_t currentSeed(const RunSettings& settings) {
  // Tests whether a seed is present, not its value, so a fixed seed of 0 is used.
  return settings.fixedSeed ? *settings.fixedSeed : clockSeed();
}
