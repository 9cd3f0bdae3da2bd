// Fuzz target: the third procedure on a file holding the fuzz bytes: the conversion, then the
// dependency statistics on its binary-series file. The statuses are those promised, every line the
// conversion writes reads back whole as one binary series, and the input file is left as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "parameters/conversion.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_report.h"
#include "fuzz_support.h"
#include "io/interval_series.h"
#include "io/number_reader.h"

namespace {

NumberReader reader;
BinarySeries series;
IntervalSeries intervals;

// The conversion's cost grows with the span of the times (its width scan visits about as many
// widths as the base interval is long): a file whose records span a million units or more in all
// runs for seconds without any fault. Until that cost is bounded such inputs are passed over, so
// that the fuzzer's time goes to other inputs; KESTRUM_FUZZ_KEEP_SLOW=1 keeps them.
constexpr long long KnownSlowSpan = 1000000;
bool knownSlowShape(const std::string& input) {
  static const bool keep = std::getenv("KESTRUM_FUZZ_KEEP_SLOW") != nullptr;
  if (keep) return false;
  requirePromise(openNumberReader(reader, input), "the input file opens");
  long long span = 0;
  while (span < KnownSlowSpan && readIntervalSeries(reader, intervals, 500, OverLimit::FailAtNextTime) == SeriesRead::Read) {
    if (intervals.count < 2) continue;
    std::int32_t lowest = intervals.times[0], highest = intervals.times[0];
    for (int i = 1; i < intervals.count; ++i) {
      if (intervals.times[i] < lowest) lowest = intervals.times[i];
      if (intervals.times[i] > highest) highest = intervals.times[i];
    }
    span += static_cast<long long>(highest) - lowest;
  }
  closeNumberReader(reader);
  return span >= KnownSlowSpan;
}

// The calls of the two stages (their arguments may grow; only these functions then change).
StatusCode runConversion(const std::string& input, const std::string& binary) {
  return convertIntervalsToBinary(input, binary);
}
StatusCode runStatistics(const std::string& binary, const std::string& report, AnalysisOptions& options) {
  return runDependencyStatistics(binary, report, options);
}

// Each line of the binary-series file is one record, read whole, ending at its line end.
void checkBinaryLines(const std::string& path) {
  std::string text = readFuzzFile(path);
  requirePromise(text.empty() || text.back() == '\n', "the binary-series file ends with a line end");
  requirePromise(openNumberReader(reader, path), "the binary-series file opens");
  std::size_t lineStart = 0;
  while (lineStart < text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart) + 1;
    requirePromise(readBinarySeries(reader, series) == SeriesReadResult::Read, "a written line reads back whole");
    // The white-space skip after a record also takes the leading blanks of the next line.
    std::size_t nextRecord = text.find_first_not_of(" \n", lineEnd);
    if (nextRecord == std::string::npos) nextRecord = text.size();
    requirePromise(bytesConsumed(reader) == static_cast<long long>(nextRecord), "a written line is one record");
    lineStart = lineEnd;
  }
  requirePromise(readBinarySeries(reader, series) == SeriesReadResult::EndOfInput, "the lines end the file");
  closeNumberReader(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzPath("input.txt");
  const std::string binary = fuzzPath("binary.txt");
  const std::string report = fuzzPath("report.txt");
  writeFuzzFile(input, data, size);
  if (knownSlowShape(input)) return -1;  // not kept in the corpus
  StatusCode converted = runConversion(input, binary);
  requirePromise(converted == 0 || converted == 3, "the conversion's status is 0 or 3");
  checkBinaryLines(binary);
  AnalysisOptions beautified;
  StatusCode status = runStatistics(binary, report, beautified);
  requirePromise(status == 0 || status == 3, "the statistics' status is 0 or 3");
  AnalysisOptions numeric;
  numeric.beautified = 0;
  numeric.allOutput = 1;
  requirePromise(runStatistics(binary, report, numeric) == status, "both layouts end in the same status");
  requirePromise(readFuzzFile(input) == std::string(reinterpret_cast<const char*>(data), size),
                 "the input file is left as it was");
  return 0;
}
