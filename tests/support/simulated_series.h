// Test helper: series of response times whose truth is known, drawn from a fixed engine
// (std::mt19937_64 is defined to the bit) with the inverse of each distribution, so that every
// platform draws the same series.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

enum class SimulatedOrder {
  Independent,  // gaps of lowest + an exponential of the given mean, a double response after 8 % of them
  Alternating,  // lowest and twice lowest in turn, with a normal jitter of SD `mean`
  Autoregressive,  // lowest + an AR(1) with phi 0.7 and innovations of SD `mean`, at least 150
};

struct SimulatedSeries {
  std::mt19937_64 engine;
  explicit SimulatedSeries(std::uint64_t seed) : engine(seed) {}

  double uniform() { return (static_cast<double>(engine() >> 11) + 0.5) * 0x1.0p-53; }
  double normal() { return std::sqrt(-2.0 * std::log(uniform())) * std::cos(6.283185307179586 * uniform()); }

  // n cumulative times from 0.
  std::vector<std::int32_t> times(SimulatedOrder order, int n, double lowest, double mean) {
    std::vector<std::int32_t> t = {0};
    double previous = 0.0;
    while (static_cast<int>(t.size()) < n) {
      double gap = lowest;
      switch (order) {
        case SimulatedOrder::Independent: gap = lowest - mean * std::log(uniform()); break;
        case SimulatedOrder::Alternating: gap = (t.size() % 2 == 1 ? lowest : 2.0 * lowest) + mean * normal(); break;
        case SimulatedOrder::Autoregressive:
          previous = 0.7 * previous + mean * normal();
          gap = std::max(lowest + previous, 150.0);
          break;
      }
      t.push_back(t.back() + static_cast<std::int32_t>(std::lround(gap)));
      if (order == SimulatedOrder::Independent && uniform() < 0.08 && static_cast<int>(t.size()) < n) {
        t.push_back(t.back() + 20 + static_cast<std::int32_t>(uniform() * 70.0));
      }
    }
    return t;
  }

  // A file of count such series, one record a line.
  std::string file(SimulatedOrder order, int count, int n, double lowest, double mean) {
    std::string text;
    for (int s = 1; s <= count; ++s) {
      const std::vector<std::int32_t> t = times(order, n, lowest, mean);
      text += std::to_string(s) + " 1 1 " + std::to_string(n);
      for (std::int32_t time : t) text += " " + std::to_string(time);
      text += "\n";
    }
    return text;
  }
};
