// Fuzz target: the interval data file reader. Every record reads the same whether it lies in one
// block or straddles the reader's block boundary, and a record written back plainly reads the same.
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "io/interval_series.h"
#include "io/number_reader.h"

namespace {

struct ReadStep {
  SeriesRead result = SeriesRead::EndOfInput;
  std::int16_t subject = 0, condition = 0, task = 0, count = 0;
  std::vector<std::int32_t> times;
  long long consumed = 0;  // bytes consumed after the read, less the padding
};

NumberReader reader;
IntervalSeries series;

// Every read of path until the first that is not Read.
std::vector<ReadStep> readAll(const std::string& path, int limit, OverLimit overLimit, long long padding) {
  std::vector<ReadStep> steps;
  requirePromise(openNumberReader(reader, path), "the input file opens");
  for (;;) {
    ReadStep step;
    step.result = readIntervalSeries(reader, series, limit, overLimit);
    step.consumed = bytesConsumed(reader) - padding;
    if (step.result == SeriesRead::Read) {
      requirePromise(series.count >= 0 && series.count <= limit, "a record read holds 0 to limit times");
      step.subject = series.subject;
      step.condition = series.condition;
      step.task = series.task;
      step.count = series.count;
      step.times.assign(std::begin(series.times), std::begin(series.times) + series.count);
    }
    requirePromise(step.result != SeriesRead::ReadFailure, "a regular file never fails to read");
    requirePromise(step.result != SeriesRead::TooLong || overLimit == OverLimit::RefuseAfterHeader,
                   "a count above the limit fails at the next time in the conversion's mode");
    steps.push_back(step);
    if (step.result != SeriesRead::Read) break;
  }
  closeNumberReader(reader);
  return steps;
}

bool sameRecord(const ReadStep& a, const ReadStep& b) {
  return a.result == b.result && a.subject == b.subject && a.condition == b.condition && a.task == b.task &&
         a.count == b.count && a.times == b.times;
}

void checkAcrossBlocks(const std::uint8_t* data, std::size_t size, int limit, OverLimit overLimit,
                       const std::vector<ReadStep>& expected) {
  // Leading white space so that the block boundary falls inside the text, near its middle.
  std::size_t cut = size > 0 ? (size - 1) / 2 : 0;
  std::size_t padding = NumberReaderBlockSize - 1 - cut % (NumberReaderBlockSize - 1);
  std::vector<std::uint8_t> padded(padding, ' ');
  padded.insert(padded.end(), data, data + size);
  const std::string straddling = fuzzPath("straddling.txt");
  writeFuzzFile(straddling, padded.data(), padded.size());
  std::vector<ReadStep> shifted = readAll(straddling, limit, overLimit, static_cast<long long>(padding));
  requirePromise(shifted.size() == expected.size(), "the same number of reads across a block boundary");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    requirePromise(sameRecord(expected[i], shifted[i]), "a record reads the same across a block boundary");
    requirePromise(expected[i].consumed == shifted[i].consumed, "a read consumes the same bytes across a block boundary");
  }
}

void checkWrittenBack(const std::vector<ReadStep>& expected, int limit, OverLimit overLimit) {
  // The records read, written back one a line, read back the same and end the input.
  std::string plainText;
  char field[32];
  std::vector<ReadStep> records;
  for (const ReadStep& step : expected) {
    if (step.result != SeriesRead::Read) break;
    records.push_back(step);
    std::snprintf(field, sizeof field, "%d %d %d %d", step.subject, step.condition, step.task, step.count);
    plainText += field;
    for (std::int32_t time : step.times) {
      std::snprintf(field, sizeof field, " %ld", static_cast<long>(time));
      plainText += field;
    }
    plainText += "\n";
  }
  const std::string rewritten = fuzzPath("rewritten.txt");
  writeFuzzFile(rewritten, reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size());
  std::vector<ReadStep> again = readAll(rewritten, limit, overLimit, 0);
  requirePromise(again.size() == records.size() + 1, "the records written back read back, no more");
  for (std::size_t i = 0; i < records.size(); ++i) {
    requirePromise(sameRecord(records[i], again[i]), "a record written back reads the same");
  }
  requirePromise(again.back().result == SeriesRead::EndOfInput, "the records written back end the input");
}

void checkMode(const std::uint8_t* data, std::size_t size, int limit, OverLimit overLimit, bool acrossBlocks) {
  const std::string plain = fuzzPath("input.txt");
  writeFuzzFile(plain, data, size);
  std::vector<ReadStep> expected = readAll(plain, limit, overLimit, 0);
  if (acrossBlocks) checkAcrossBlocks(data, size, limit, overLimit, expected);
  checkWrittenBack(expected, limit, overLimit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The reader's code is the same in both modes; one pass across a block boundary covers it.
  checkMode(data, size, MaxSeriesTimes, OverLimit::RefuseAfterHeader, /*acrossBlocks=*/true);
  checkMode(data, size, 500, OverLimit::FailAtNextTime, /*acrossBlocks=*/false);
  return 0;
}
