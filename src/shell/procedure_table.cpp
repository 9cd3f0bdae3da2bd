/*
 * Fills the shared procedure table by position, so the entries must follow ProcedureTable's field
 * order.
 */
#include "shell/procedure_table.h"

#include "entropy/approximate_entropy.h"
#include "permutation/permutation_test.h"

const ProcedureTable& builtInProcedures() {
  static const ProcedureTable table{runPermutationTest, runApproximateEntropy, runParametersStages};
  return table;
}
