// Test helpers for the library API: an interval file's text read into series held in memory
// (the storage the spans point into), and a small file of series that fail in each way that keep-going
// passes over, all of them expressible in memory.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis.h"

struct HeldSeries {
  std::vector<std::vector<std::int32_t>> times;
  std::vector<SeriesInMemory> series;
};

// The records of a well-formed interval file, in order.
inline HeldSeries holdSeries(const std::string& text) {
  HeldSeries held;
  std::istringstream in(text);
  std::vector<SeriesInMemory> labels;
  long long subject = 0, condition = 0, task = 0, count = 0;
  while (in >> subject >> condition >> task >> count) {
    std::vector<std::int32_t> times(static_cast<std::size_t>(count));
    for (std::int32_t& t : times) in >> t;
    held.times.push_back(times);
    labels.push_back({static_cast<std::int16_t>(subject), static_cast<std::int16_t>(condition),
                      static_cast<std::int16_t>(task), {}});
  }
  held.series = labels;
  for (std::size_t i = 0; i < held.series.size(); ++i) held.series[i].times = held.times[i];
  return held;
}

// Series that analyse well, and between them series that every procedure or some of them leave
// out: over the default limits, too few times, no span, too many bins, decreasing times, and
// intervals that mostly merge.
inline std::string seriesWithFailures() {
  std::string text;
  unsigned long long state = 17;
  auto below = [&state](int n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
  };
  auto record = [&text](int subject, int condition, const std::vector<long long>& times) {
    text += std::to_string(subject) + " " + std::to_string(condition) + " 1 " + std::to_string(times.size());
    for (long long t : times) text += " " + std::to_string(t);
    text += "\n";
  };
  for (int i = 0; i < 24; ++i) {
    std::vector<long long> times;
    const int kind = i % 6;
    const int n = kind == 1 ? 1100 : kind == 2 ? 2 : 40 + below(80);
    long long t = below(500);
    for (int k = 0; k < n; ++k) {
      times.push_back(t);
      int gap = 250 + below(1200);
      if (kind == 3) gap = 0;                       // no span
      if (kind == 4) gap *= 2000;                   // needs more bins than the default limit
      if (kind == 5 && k % 4 != 0) gap = 20;        // mostly merges at 100
      t += gap;
    }
    if (kind == 0 && n > 10) times[5] = times[4] - 7;  // a decreasing time: a warning only
    record(i + 1, 1 + i % 3, times);
  }
  return text;
}
