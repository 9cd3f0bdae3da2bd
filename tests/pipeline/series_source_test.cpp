// Series held in memory against the interval file that holds the same series: every read gives
// the same result, record, times beyond the limit and note (but the line), with and without
// keep-going, for both ways a procedure treats a series over its limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "io/series_input.h"
#include "pipeline/series_slot.h"
#include "support/temporary_directory.h"

namespace {

struct Series {
  std::int16_t subject, condition, task;
  std::vector<std::int32_t> times;
};

// n times from start, step apart.
std::vector<std::int32_t> steps(int n, std::int32_t start = 0, std::int32_t step = 300) {
  std::vector<std::int32_t> times(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) times[static_cast<std::size_t>(i)] = start + step * i;
  return times;
}

// The series as one interval file: a record a line.
std::string asFile(const std::vector<Series>& table) {
  std::string text;
  for (const Series& s : table) {
    text += std::to_string(s.subject) + " " + std::to_string(s.condition) + " " + std::to_string(s.task) + " " +
            std::to_string(s.times.size());
    for (std::int32_t t : s.times) text += " " + std::to_string(t);
    text += "\n";
  }
  return text;
}

// Everything of a note but where it stands in a file.
auto withoutLine(const SeriesDiagnostic& n) {
  return std::make_tuple(n.problem, n.ordinal, n.labelsRead, n.subject, n.condition, n.task, n.text, n.value, n.limit,
                         n.threshold, n.warning, n.neededTimes, n.timesLimit, n.neededBins, n.binsLimit);
}

// What one read left: the slot, the record it filled (the times up to the limit) and the times beyond.
struct Read {
  SlotKind kind;
  StatusCode status;
  SeriesDiagnostic note;
  std::int16_t subject, condition, task, count;
  std::vector<std::int32_t> times;
  std::vector<std::int32_t> beyond;
};

std::vector<Read> readAll(SeriesInput& input, int limit, OverLimit overLimit, bool keepGoing, bool withBeyond) {
  RecordRunOptions options;
  options.keepGoing = keepGoing;
  IntervalSeries series;
  series.times.assign(static_cast<std::size_t>(limit), 0);
  std::vector<std::int32_t> beyond;
  long long ordinal = 0;
  SeriesSlot head;
  std::vector<Read> reads;
  while (readSeriesSlot(input, series, limit, overLimit, options, ordinal, head, withBeyond ? &beyond : nullptr)) {
    Read read{head.kind, head.status, head.note, 0, 0, 0, 0, {}, {}};
    if (head.note.labelsRead) {
      read.subject = series.subject;
      read.condition = series.condition;
      read.task = series.task;
      read.count = series.count;
    }
    if (head.kind == SlotKind::Record) read.times.assign(series.times.begin(), series.times.begin() + series.count);
    if (head.note.neededTimes > 0 && overLimit == OverLimit::FailAtNextTime && withBeyond) {
      read.beyond.assign(beyond.begin(), beyond.begin() + (read.count - limit));
    }
    reads.push_back(read);
    if (head.kind == SlotKind::Stop) break;
  }
  return reads;
}

TEST(SeriesSource, SeriesInMemoryReadAsTheFileThatHoldsThem) {
  const int limit = 8;
  std::vector<std::int32_t> decreasing = steps(6);
  decreasing[3] = 100;  // below 600, the time before it
  std::vector<std::int32_t> decreasingBeyond = steps(11);
  decreasingBeyond[9] = 5;  // after the limit: only a series read whole finds it
  const std::vector<Series> table = {
      {1, 1, 1, steps(3)},                // short
      {2, 1, 2, {}},                      // empty
      {3, 2, 1, steps(limit)},            // at the limit
      {-4, 2, 2, steps(limit + 1, -900)},  // over it by one
      {5, 3, 1, decreasing},              // a warning
      {6, 3, 2, decreasingBeyond},        // over the limit, decreasing beyond it
      {32767, -32768, 7, steps(4, 2147483647 - 3000, 1000)},  // the ranges' ends
      {8, 4, 1, steps(2)},                // read after the ones left out
  };
  TemporaryDirectory directory;
  const std::string path = directory.file("series.txt");
  writeWholeFile(path, asFile(table));
  std::vector<SeriesInMemory> memory;
  memory.reserve(table.size());
  for (const Series& s : table) memory.push_back({s.subject, s.condition, s.task, s.times});

  struct Mode {
    const char* name;
    OverLimit overLimit;
    bool withBeyond;
  };
  const Mode modes[] = {
      {"refused after the header", OverLimit::RefuseAfterHeader, false},
      {"failing at the next time", OverLimit::FailAtNextTime, false},
      {"read whole beyond the limit", OverLimit::FailAtNextTime, true},
  };
  for (const Mode& mode : modes) {
    for (bool keepGoing : {false, true}) {
      SCOPED_TRACE(std::string(mode.name) + (keepGoing ? ", keep-going" : ""));
      SeriesInput file;
      ASSERT_TRUE(openSeriesInput(file, fileSource(path)));
      const std::vector<Read> fromFile = readAll(file, limit, mode.overLimit, keepGoing, mode.withBeyond);
      closeSeriesInput(file);
      SeriesInput held;
      ASSERT_TRUE(openSeriesInput(held, memorySource(memory)));
      const std::vector<Read> fromMemory = readAll(held, limit, mode.overLimit, keepGoing, mode.withBeyond);
      // Without keep-going the first series over the limit stops the run; with it every series is read.
      ASSERT_EQ(fromFile.size(), keepGoing ? table.size() : 4u);
      ASSERT_EQ(fromMemory.size(), fromFile.size());
      for (std::size_t i = 0; i < fromFile.size(); ++i) {
        SCOPED_TRACE("series " + std::to_string(i + 1));
        const Read& f = fromFile[i];
        const Read& m = fromMemory[i];
        EXPECT_EQ(m.kind, f.kind);
        EXPECT_EQ(m.status, f.status);
        EXPECT_EQ(withoutLine(m.note), withoutLine(f.note));
        EXPECT_EQ(std::tie(m.subject, m.condition, m.task, m.count), std::tie(f.subject, f.condition, f.task, f.count));
        EXPECT_EQ(m.times, f.times);
        EXPECT_EQ(m.beyond, f.beyond);
        EXPECT_EQ(m.note.line, 0);
        EXPECT_EQ(m.note.seriesLine, 0);
      }
      // The cases show what they are meant to: the series over the limit, a warning, a series
      // left out and one read after it.
      EXPECT_EQ(fromFile[3].note.problem, SeriesProblem::TooManyTimes);
      EXPECT_EQ(fromFile[3].kind, keepGoing ? SlotKind::LeftOut : SlotKind::Stop);
      if (keepGoing) {
        EXPECT_EQ(fromFile[4].note.problem, SeriesProblem::DecreasingTime);
        EXPECT_EQ(fromFile[5].note.neededTimes, 11);
        EXPECT_EQ(fromFile[5].kind, SlotKind::LeftOut);
        EXPECT_EQ(fromFile[7].kind, SlotKind::Record);
      }
    }
  }
}

// The count is a 16-bit field of the file: a series in memory of more times fails as the file's
// count would, and no keep-going passes over it, while 32767 times are read.
TEST(SeriesSource, ACountAboveSixteenBitsIsRefusedAsTheFileRefusesIt) {
  const int limit = HighestMaxTimes;
  const std::vector<Series> table = {
      {1, 1, 1, steps(32767, 0, 2)},
      {2, 1, 1, steps(32768, 0, 2)},
      {3, 1, 1, steps(3)},
  };
  TemporaryDirectory directory;
  const std::string path = directory.file("long.txt");
  writeWholeFile(path, asFile(table));
  std::vector<SeriesInMemory> memory;
  memory.reserve(table.size());
  for (const Series& s : table) memory.push_back({s.subject, s.condition, s.task, s.times});
  SeriesInput file;
  ASSERT_TRUE(openSeriesInput(file, fileSource(path)));
  const std::vector<Read> fromFile = readAll(file, limit, OverLimit::FailAtNextTime, /*keepGoing=*/true, true);
  closeSeriesInput(file);
  SeriesInput held;
  ASSERT_TRUE(openSeriesInput(held, memorySource(memory)));
  const std::vector<Read> fromMemory = readAll(held, limit, OverLimit::FailAtNextTime, /*keepGoing=*/true, true);
  ASSERT_EQ(fromFile.size(), 2u);
  ASSERT_EQ(fromMemory.size(), 2u);
  EXPECT_EQ(fromFile[0].kind, SlotKind::Record);
  EXPECT_EQ(fromMemory[0].times, fromFile[0].times);
  EXPECT_EQ(fromFile[1].kind, SlotKind::Stop);
  EXPECT_EQ(fromFile[1].status, StatusBadContent);
  EXPECT_EQ(fromFile[1].note.problem, SeriesProblem::HeaderOutOfRange);
  EXPECT_EQ(fromMemory[1].kind, fromFile[1].kind);
  EXPECT_EQ(fromMemory[1].status, fromFile[1].status);
  EXPECT_EQ(withoutLine(fromMemory[1].note), withoutLine(fromFile[1].note));
}

}  // namespace
