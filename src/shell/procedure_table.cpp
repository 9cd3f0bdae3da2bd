#include "shell/procedure_table.h"

#include "convert/conversion.h"
#include "dependency/dependency_report.h"
#include "entropy/approximate_entropy.h"
#include "permutation/permutation_test.h"

const ProcedureTable& builtInProcedures() {
  static const ProcedureTable table{runPermutationTest, runApproximateEntropy, convertIntervalsToBinary,
                                    runDependencyStatistics};
  return table;
}
