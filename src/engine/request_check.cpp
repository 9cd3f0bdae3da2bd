#include "engine/request_check.h"

#include "lag_correlations/permutation_test.h"
#include "pipeline/run_options.h"

namespace {

// The most replications whose one table fits the run's storage at this lag and limit (0 when
// not even the fewest fit: every value is then refused).
int mostReplicationsThatFit(const AnalysisRequest& request, const RecordRunOptions& options) {
  int lowest = 1;
  int highest = HighestMaxTimes;  // 32767, the highest replications too
  if (lagRunShape(request.maxLag, lowest, options).tableBytes > MaxReplicationStorage) return 0;
  while (lowest < highest) {
    const int middle = lowest + (highest - lowest + 1) / 2;
    if (lagRunShape(request.maxLag, middle, options).tableBytes <= MaxReplicationStorage) {
      lowest = middle;
    } else {
      highest = middle - 1;
    }
  }
  return lowest;
}

}  // namespace

SeriesDiagnostic checkRequest(const AnalysisRequest& request) {
  SeriesDiagnostic note;
  auto outside = [&note](const char* field, double given, long long lowest, long long highest) {
    if (note.problem != SeriesProblem::None) return;
    // Written so that a NaN is outside too.
    if (given >= static_cast<double>(lowest) && given <= static_cast<double>(highest)) return;
    note.problem = SeriesProblem::RequestOutOfRange;
    note.text = field;
    note.measured = given;
    note.value = lowest;
    note.limit = highest;
  };
  outside("procedure", static_cast<double>(static_cast<int>(request.procedure)),
          static_cast<int>(Procedure::LagCorrelations), static_cast<int>(Procedure::Parameters));
  outside("maxLag", request.maxLag, 1, 32767);
  outside("replications", request.replications, 1, 32767);
  outside("firstLength", request.firstLength, 1, 10);
  outside("lastLength", request.lastLength, request.firstLength < 1 ? 1 : request.firstLength, 10);
  outside("tolerance", request.tolerance, 0, 10);
  outside("threads", request.threads, 0, HighestThreads);
  outside("maxTimes", request.maxTimes, 0, HighestMaxTimes);
  // 0 is the default limit; a limit of one bin admits nothing.
  outside("maxBins", request.maxBins == 0 ? 2 : request.maxBins, 2, HighestMaxBins);
  outside("mergeThreshold", request.mergeThreshold, 1, 1000000);
  // Only the procedures that draw copies draw them, and only our own formats have room for them.
  const bool copiesWritten = request.procedure != Procedure::LagCorrelations &&
                             (!request.csvPath.empty() || request.csvInMemory || request.keepResults);
  outside("surrogates", request.surrogates, 0, copiesWritten ? 100000 : 0);
  if (note.problem == SeriesProblem::None && request.procedure == Procedure::LagCorrelations) {
    RecordRunOptions options;
    options.maxTimes = request.maxTimes;
    options.lagValuesAsGiven = request.lagValuesAsGiven;
    options.lagInDouble = request.lagInDouble;
    outside("replications", request.replications, 1, mostReplicationsThatFit(request, options));
  }
  return note;
}
