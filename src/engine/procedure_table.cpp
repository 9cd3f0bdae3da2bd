/*
 * Hands out one shared table that holds the three real procedure operations, in field order.
 */
#include "engine/procedure_table.h"

#include "approximate_entropy/approximate_entropy.h"
#include "lag_correlations/permutation_test.h"

const ProcedureTable& builtInProcedures() {
  static const ProcedureTable table{runPermutationTest, runApproximateEntropy, runParametersStages};
  return table;
}
