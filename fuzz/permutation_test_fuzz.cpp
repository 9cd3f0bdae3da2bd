// Fuzz target: the lag-correlation permutation test on a file holding the fuzz bytes. Its
// statuses are those it promises, its three points are ordered, its probabilities lie in [0, 1),
// the same seed gives the same report, and the input file is left as it was.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "lag_correlations/permutation_test.h"
#include "random/generator.h"

namespace {

constexpr int Replications = 20;  // few replications keep an execution fast
constexpr int MaxLag = 10;
constexpr int HeadingLines = 8;

// The one call of the procedure (its arguments may grow; only this function then changes).
StatusCode runProcedure(const std::string& input, const std::string& report) {
  GeneratorState generator;
  return runPermutationTest(input, report, MaxLag, Replications, generator, /*seed=*/1);
}

// A lag line is "%6d%6d%4d" and six "%10.4f" fields; the fields are taken by their widths from
// the end, since labels wider than their fields run together.
void checkReport(const std::string& text) {
  bool complete = false;
  std::vector<std::string> lines = splitLines(text, complete);
  requirePromise(complete, "the report ends with a line end");
  requirePromise(lines.size() >= HeadingLines, "the report starts with its heading");
  for (std::size_t i = HeadingLines; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line == " ") continue;
    requirePromise(line.size() >= 16 + 60, "a lag line holds its labels, lag and six values");
    double value[6] = {};
    for (int k = 0; k < 6; ++k) {
      requirePromise(wordAsDouble(line.substr(line.size() - 60 + 10 * k, 10), value[k]), "a lag line holds numbers");
    }
    double lag = 0;
    requirePromise(wordAsDouble(line.substr(line.size() - 64, 4), lag), "a lag line holds its lag");
    requirePromise(lag >= 1 && lag <= MaxLag, "the lag lies from 1 to the maximum lag");
    requirePromise(value[1] <= value[2] && value[2] <= value[3], "the three points are in ascending order");
    requirePromise(value[4] >= 0 && value[4] < 1, "the probability lies in [0, 1)");
    requirePromise(value[5] >= 0, "the deviation is a square");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzPath("input.txt");
  const std::string report = fuzzPath("report.txt");
  writeFuzzFile(input, data, size);
  StatusCode status = runProcedure(input, report);
  requirePromise(status == 0 || status == 3 || status == 4, "the status is 0, 3 or 4");
  std::string first = readFuzzFile(report);
  checkReport(first);
  requirePromise(runProcedure(input, report) == status, "the same seed gives the same status");
  requirePromise(readFuzzFile(report) == first, "the same seed gives the same report");
  requirePromise(readFuzzFile(input) == std::string(reinterpret_cast<const char*>(data), size),
                 "the input file is left as it was");
  return 0;
}
