// Fuzz target: the third procedure on a file holding the fuzz bytes, by the fused run the program
// uses (runParametersStages) and by its two stages run one after the other, in both layouts.
// The fused run gives the stages' statuses, temporary file and report byte for byte; every line of
// the temporary file reads back whole as one binary series; the input file is left as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "io/number_reader.h"
#include "parameters/conversion.h"
#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_report.h"
#include "parameters/parameters_run.h"

namespace {

NumberReader reader;
BinarySeries series;

// The text the fused run's report holds before the run; a failed conversion leaves it so.
const std::string EarlierReport = "an earlier report\n";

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

// The fused run in one layout against the stages' results: converted is the conversion's status,
// binary the temporary file it wrote.
void checkFusedRun(const std::string& input, StatusCode converted, const std::string& binary,
                   const AnalysisOptions& layout) {
  const std::string stagesReport = fuzzPath("stages-report.txt");
  const std::string fusedTemporary = fuzzPath("fused-binary.txt");
  const std::string fusedReport = fuzzPath("fused-report.txt");
  AnalysisOptions stagesOptions = layout;
  const StatusCode statistics = runDependencyStatistics(binary, stagesReport, stagesOptions);
  requirePromise(statistics == 0 || statistics == 3, "the statistics' status is 0 or 3");

  writeFuzzFile(fusedReport, reinterpret_cast<const std::uint8_t*>(EarlierReport.data()), EarlierReport.size());
  AnalysisOptions fusedOptions = layout;
  const ParametersStatus fused = runParametersStages(input, fusedTemporary, fusedReport, fusedOptions);
  requirePromise(fused.conversion == converted, "the fused run's conversion status is the first stage's");
  requirePromise(readFuzzFile(fusedTemporary) == readFuzzFile(binary),
                 "the fused run's temporary file is the first stage's");
  if (converted != StatusSuccess) {
    requirePromise(readFuzzFile(fusedReport) == EarlierReport, "a failed conversion leaves the report as it was");
    return;
  }
  requirePromise(fused.dependency == statistics, "the fused run's statistics status is the second stage's");
  requirePromise(readFuzzFile(fusedReport) == readFuzzFile(stagesReport), "the fused run's report is the second stage's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = fuzzPath("input.txt");
  const std::string binary = fuzzPath("binary.txt");
  writeFuzzFile(input, data, size);
  const StatusCode converted = convertIntervalsToBinary(input, binary);
  requirePromise(converted == 0 || converted == 3, "the conversion's status is 0 or 3");
  checkBinaryLines(binary);
  const AnalysisOptions beautified;
  checkFusedRun(input, converted, binary, beautified);
  AnalysisOptions numeric;
  numeric.beautified = 0;
  numeric.allOutput = 1;
  checkFusedRun(input, converted, binary, numeric);
  requirePromise(readFuzzFile(input) == std::string(reinterpret_cast<const char*>(data), size),
                 "the input file is left as it was");
  return 0;
}
