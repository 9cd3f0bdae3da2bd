// Test helpers: records whose times change bins every few widths across a scan range, for the
// tests of the walk: steps that are small multiples of a scale, with double responses, times
// that go back, equal times, and alternating steps that make equal scores.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

enum class DenseKind { Multiples, DoubleResponses, Alternating, GoingBack, EqualTimes };

inline constexpr DenseKind DenseKinds[] = {DenseKind::Multiples, DenseKind::DoubleResponses, DenseKind::Alternating,
                                           DenseKind::GoingBack, DenseKind::EqualTimes};

inline const char* denseKindName(DenseKind kind) {
  switch (kind) {
    case DenseKind::Multiples: return "multiples";
    case DenseKind::DoubleResponses: return "double responses";
    case DenseKind::Alternating: return "alternating";
    case DenseKind::GoingBack: return "going back";
    default: return "equal times";
  }
}

inline std::vector<std::int32_t> denseSteps(std::mt19937& engine, DenseKind kind, int responses, std::int32_t scale) {
  auto below = [&](std::int32_t bound) { return static_cast<std::int32_t>(engine() % static_cast<std::uint32_t>(bound)); };
  std::vector<std::int32_t> steps;
  for (int i = 0; i < responses; ++i) {
    std::int32_t step = 0;
    switch (kind) {
      case DenseKind::Multiples: step = scale * (1 + below(5)); break;
      case DenseKind::DoubleResponses:
        step = below(8) == 0 ? below(100) : scale * (1 + below(3)) + below(scale / 50 + 1);
        break;
      case DenseKind::Alternating: step = i % 2 == 0 ? scale : scale * (1 + below(3)); break;
      case DenseKind::GoingBack: step = below(6) == 0 ? -below(2 * scale) : scale * (1 + below(4)); break;
      default: step = below(5) == 0 ? 0 : scale * (1 + below(3)) + below(7); break;
    }
    steps.push_back(step);
  }
  return steps;
}
