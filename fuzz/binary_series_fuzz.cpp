// Fuzz target: the binary-series reader with the observed statistics and the three models. A
// record reads the same across the reader's block boundary, and for a series of 0s and 1s every
// share, probability and autocorrelation lies in [0, 1], the run rows from 3 to 10.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "parameters/dependency/binary_series.h"
#include "parameters/dependency/dependency_models.h"
#include "parameters/dependency/observed_statistics.h"
#include "fuzz_support.h"
#include "io/number_reader.h"

namespace {

// One read as it is compared between the plain and the padded file. The fields after the result
// are filled only when a series was read, except consumed, which is set for every step; the
// defaults keep values left in the shared series by an earlier read out of the comparison.
struct ReadStep {
  SeriesReadResult result = SeriesReadResult::EndOfInput;
  std::int16_t subject = 0, condition = 0, task = 0, count = 0;
  std::int32_t interval = 0;
  double recuperation = 0;
  std::vector<std::int16_t> values;
  long long consumed = 0;  // bytes consumed after the read, less the padding
};

// Shared by all inputs and both passes; readAll opens the reader at its start and closes it before
// returning.
NumberReader reader;
BinarySeries series;

// A NaN fails both comparisons, so it counts as outside the range.
bool inUnitRange(double x) { return x >= 0 && x <= 1; }

void checkStatistics(const BinarySeries& s) {
  // The models are fitted for any series, binary or not, to exercise that code; their result is
  // not checked.
  ObservedStatistics observed = computeObservedStatistics(s);
  DependencyResult models = fitDependencyModels(observed);
  (void)models;
  requirePromise(observed.runRows >= MinRunRows && observed.runRows <= LagCount, "the run rows lie from 3 to 10");
  // An empty series passes as binary, since the loop finds nothing against it, and must then meet
  // the same ranges with 0 pairs.
  bool binary = true;
  for (int i = 0; i < s.count; ++i) binary = binary && (s.values[i] == 0 || s.values[i] == 1);
  if (!binary) return;
  for (int k = 0; k < LagCount; ++k) {
    requirePromise(inUnitRange(observed.observedAutocorrelation[k]), "an autocorrelation of 0s and 1s lies in [0, 1]");
    requirePromise(inUnitRange(observed.observedRun[k]), "a run value of 0s and 1s lies in [0, 1]");
  }
  requirePromise(inUnitRange(observed.observedAIndex), "the A-index lies in [0, 1]");
  requirePromise(inUnitRange(observed.stayZero) && inUnitRange(observed.stayOne), "the stay probabilities lie in [0, 1]");
  std::int64_t pairs = 0;
  for (int a = 0; a < 2; ++a) {
    for (int b = 0; b < 2; ++b) pairs += observed.transitionCount[a][b];
  }
  // A series of n values has n - 1 successive pairs: 0 1 1 0 has three, of which two are changes.
  // The empty series is set apart because n - 1 would be -1.
  requirePromise(pairs == (s.count > 0 ? s.count - 1 : 0), "every successive pair is counted once");
  requirePromise(observed.changeCount == observed.transitionCount[0][1] + observed.transitionCount[1][0],
                 "the changes are the pairs that differ");
}

std::vector<ReadStep> readAll(const std::string& path, long long padding, bool check) {
  std::vector<ReadStep> steps;
  requirePromise(openNumberReader(reader, path), "the input file opens");
  for (;;) {
    ReadStep step;
    step.result = readBinarySeries(reader, series);
    // Taking off the padding makes the position relative to the fuzz bytes, so that both passes
    // can be compared.
    step.consumed = bytesConsumed(reader) - padding;
    requirePromise(!reader.readFailed, "a regular file never fails to read");
    if (step.result == SeriesReadResult::Read) {
      requirePromise(series.count >= 0 && series.count <= MaxSeriesValues, "a series read fits its values");
      step.subject = series.subject;
      step.condition = series.condition;
      step.task = series.task;
      step.count = series.count;
      step.interval = series.interval;
      step.recuperation = series.recuperation;
      step.values.assign(std::begin(series.values), std::begin(series.values) + series.count);
      if (check) checkStatistics(series);
    }
    // The step that ends the loop is stored too, so both files must also stop with the same result
    // at the same position.
    steps.push_back(step);
    if (step.result != SeriesReadResult::Read) break;
  }
  closeNumberReader(reader);
  return steps;
}

// Compares bits, not values: a NaN matches an identical NaN, which == would deny, and 0.0 differs
// from -0.0.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameRecord(const ReadStep& a, const ReadStep& b) {
  return a.result == b.result && a.subject == b.subject && a.condition == b.condition && a.task == b.task &&
         a.count == b.count && a.interval == b.interval && sameBits(a.recuperation, b.recuperation) &&
         a.values == b.values && a.consumed == b.consumed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string plain = fuzzPath("input.txt");
  writeFuzzFile(plain, data, size);
  std::vector<ReadStep> expected = readAll(plain, 0, true);

  // Leading white space so that the block boundary falls inside the text, near its middle.
  std::size_t cut = size > 0 ? (size - 1) / 2 : 0;
  // The padding is 1 to NumberReaderBlockSize - 1 bytes. For 101 bytes cut is 50, and if that is
  // below NumberReaderBlockSize - 1, padding + 50 equals NumberReaderBlockSize - 1: byte 50 is the
  // last of the first block and byte 51 opens the second.
  std::size_t padding = NumberReaderBlockSize - 1 - cut % (NumberReaderBlockSize - 1);
  std::vector<std::uint8_t> padded(padding, ' ');
  padded.insert(padded.end(), data, data + size);
  const std::string straddling = fuzzPath("straddling.txt");
  writeFuzzFile(straddling, padded.data(), padded.size());
  // The statistics are not checked again here; equal records would only repeat the first pass.
  std::vector<ReadStep> shifted = readAll(straddling, static_cast<long long>(padding), false);
  // The lengths are compared first because the loop indexes both lists by the length of the first.
  requirePromise(shifted.size() == expected.size(), "the same number of reads across a block boundary");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    requirePromise(sameRecord(expected[i], shifted[i]), "a record reads the same across a block boundary");
  }
  return 0;
}
