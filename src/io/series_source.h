// SeriesSource: where a run's series come from: an interval data file, or series held in memory
// (labels and cumulative times in the caller's storage), read with the same limits and notes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SeriesInMemory {                 // one series, as an interval data file's record holds it
  std::int16_t subject = 0, condition = 0, task = 0;
  std::span<const std::int32_t> times;  // cumulative times in the file's unit; the caller's storage
};

struct SeriesSource {
  std::string path;                         // an interval data file (used when inMemory is false)
  bool inMemory = false;
  std::span<const SeriesInMemory> series;   // series held in memory, analysed in this order
};

// The source that reads the interval data file at path.
inline SeriesSource fileSource(const std::string& path) {
  SeriesSource source;
  source.path = path;
  return source;
}

// The source that reads the series held in memory, in their order.
inline SeriesSource memorySource(std::span<const SeriesInMemory> series) {
  SeriesSource source;
  source.inMemory = true;
  source.series = series;
  return source;
}
