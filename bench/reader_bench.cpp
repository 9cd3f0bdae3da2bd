// The interval reader's speed in bytes per second: a generated file of realistic records (times
// in ms, 500 a record) read record by record, as every procedure reads it.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "io/interval_series.h"
#include "io/number_reader.h"

namespace {

// A file of `records` records of 500 times about 700 ms apart; its path. Each line is formatted
// with to_chars and written at once, so that writing the file stays out of the reader's profile.
std::string writeIntervals(int records) {
  char path[] = "/tmp/kestrum-reader-bench-XXXXXX";
  const int descriptor = ::mkstemp(path);
  std::FILE* file = ::fdopen(descriptor, "w");
  char line[16 * 504];
  char* end = line;
  auto put = [&end, &line](long long value, char after) {
    end = std::to_chars(end, line + sizeof line - 1, value).ptr;
    *end++ = after;
  };
  unsigned state = 12345;
  for (int r = 0; r < records; ++r) {
    end = line;
    put(r % 40 + 1, ' ');
    put(r % 2 + 1, ' ');
    put(r % 3 + 1, ' ');
    put(500, ' ');
    long long t = 0;
    for (int i = 0; i < 500; ++i) {
      state = state * 1103515245u + 12345u;
      t += 300 + (state >> 16) % 800;
      put(t, i == 499 ? '\n' : ' ');
    }
    std::fwrite(line, 1, static_cast<std::size_t>(end - line), file);
  }
  std::fclose(file);
  return path;
}

void ReadIntervalFile(benchmark::State& state) {
  const std::string path = writeIntervals(2000);
  NumberReader reader;
  IntervalSeries series;
  long long bytes = 0;
  for (auto _ : state) {
    openNumberReader(reader, path);
    while (readIntervalSeries(reader, series, 1000, OverLimit::RefuseAfterHeader) == SeriesRead::Read) {
      benchmark::DoNotOptimize(series.times.data());
    }
    bytes += bytesConsumed(reader);
    closeNumberReader(reader);
  }
  state.SetBytesProcessed(bytes);
  ::unlink(path.c_str());
}
BENCHMARK(ReadIntervalFile)->Unit(benchmark::kMillisecond);

}  // namespace
