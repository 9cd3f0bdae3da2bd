// Fuzz target: the approximate-entropy procedure on a file holding the fuzz bytes. Its statuses
// are those it promises, every value it writes lies in [0, 1], and the input file is left as it was.
#include <cstdint>
#include <string>

#include "approximate_entropy/approximate_entropy.h"
#include "fuzz_support.h"

namespace {

// The one call of the procedure (its arguments may grow; only this function then changes).
StatusCode runProcedure(const std::string& input, const std::string& report) {
  return runApproximateEntropy(input, report, /*firstLength=*/1, /*lastLength=*/2, /*tolerance=*/0.2);
}

// Labels are written "%3d%3d%6d" and may run together when wider than their fields; each value
// is written "%8.4lf" after them, so the values are read off the end of the line, 8 characters each.
void checkReport(const std::string& text, StatusCode status) {
  bool complete = false;
  std::vector<std::string> lines = splitLines(text, complete);
  requirePromise(complete || status != 0, "a finished report ends with a line end");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    int values = 0;
    while (line.size() >= 8 && line.substr(line.size() - 8).find('.') != std::string::npos) {
      double value = 0;
      requirePromise(wordAsDouble(line.substr(line.size() - 8), value), "a value is a number");
      requirePromise(value >= 0 && value <= 1, "an approximate entropy lies in [0, 1]");
      line.resize(line.size() - 8);
      ++values;
    }
    requirePromise(line.size() >= 12, "a line starts with the three labels");
    requirePromise(line.find_first_not_of(" -0123456789") == std::string::npos, "the labels are integers");
    bool whole = i + 1 < lines.size() || complete;
    requirePromise(values <= 2 && (!whole || values == 2), "a whole line holds two values");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzPath("input.txt");
  const std::string report = fuzzPath("report.txt");
  writeFuzzFile(input, data, size);
  StatusCode status = runProcedure(input, report);
  requirePromise(status == 0 || status == 3 || status == 4, "the status is 0, 3 or 4 with a positive tolerance");
  checkReport(readFuzzFile(report), status);
  requirePromise(readFuzzFile(input) == std::string(reinterpret_cast<const char*>(data), size),
                 "the input file is left as it was");
  return 0;
}
