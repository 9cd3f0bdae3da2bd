#include "approximate_entropy/template_matches.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "approximate_entropy/entropy_value.h"

namespace {

// Series of the kinds that make counting hard: ties, constants, large offsets, negative values,
// values spread beyond 32 bits (counted pair by pair), each of many lengths.
std::vector<std::vector<std::int64_t>> generatedSeries() {
  std::uint64_t state = 20240601u;
  auto next = [&state](std::uint64_t below) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::int64_t>((state >> 17) % below);
  };
  struct Shape { std::int64_t offset; std::uint64_t spread; };
  const Shape shapes[] = {{300, 1200}, {300, 4}, {0, 1}, {1000000000000LL, 50}, {-5000, 3000},
                          {-(std::int64_t{1} << 52), 100}, {0, 5000000000ULL}, {100, 2}};
  const int lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 33, 100, 333, 999, 1024, 1100};
  std::vector<std::vector<std::int64_t>> all;
  for (const Shape& shape : shapes) {
    for (int n : lengths) {
      std::vector<std::int64_t> x(static_cast<std::size_t>(n));
      for (auto& v : x) v = shape.offset + next(shape.spread);
      all.push_back(x);
    }
  }
  // A repeating pattern: many templates match exactly on several positions.
  std::vector<std::int64_t> pattern;
  for (int i = 0; i < 500; ++i) pattern.push_back(400 + 100 * (i % 3) + (i % 7 == 0 ? 1 : 0));
  all.push_back(pattern);
  return all;
}

TEST(CountTemplateMatches, EqualsTheDirectCounts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Whole distances put candidates exactly on the bounds, which count; the near ones just inside
  // and outside them.
  const double distances[] = {0.0, 0.5, 1.0, 5.0, std::nextafter(5.0, 0.0), std::nextafter(5.0, 10.0), 74.6,
                              1e20, -1.0, inf, -inf, nan};
  for (const auto& x : generatedSeries()) {
    const int n = static_cast<int>(x.size());
    for (int m = 1; m <= 10 && m < n; ++m) {
      if (n > 400 && m > 2) continue;  // the long series at the lengths in use
      for (double distance : distances) {
        if (n > 400 && !(distance == 74.6 || distance == 0.0 || distance == 1e20)) continue;
        std::vector<int> onM(static_cast<std::size_t>(n - m), -1), onNext(static_cast<std::size_t>(n - m), -1);
        std::vector<int> directOnM(onM), directOnNext(onNext);
        countTemplateMatches(x.data(), n, m, distance, onM.data(), onNext.data());
        countTemplateMatchesDirect(x.data(), n, m, distance, directOnM.data(), directOnNext.data());
        ASSERT_EQ(onM, directOnM) << "n " << n << " m " << m << " distance " << distance << " first " << x[0];
        ASSERT_EQ(onNext, directOnNext) << "n " << n << " m " << m << " distance " << distance << " first " << x[0];
      }
    }
  }
}

// The whole value, code and bits, against the direct method, with the tolerances of the
// procedure, a zero, a negative and a large one.
TEST(ApproximateEntropy, EqualsTheDirectMethodBitForBit) {
  const double tolerances[] = {0.2, 0.0, 0.05, 1.0, 4.0, -0.2};
  for (const auto& x : generatedSeries()) {
    const int n = static_cast<int>(x.size());
    for (int m = 0; m <= 11; ++m) {
      if (n > 400 && m > 2) continue;
      for (double tolerance : tolerances) {
        if (n > 400 && tolerance != 0.2 && tolerance != -0.2) continue;
        double value = -7.0;
        double direct = -7.0;
        const EntropyCode code = approximateEntropy(tolerance, static_cast<std::int16_t>(m), x.data(), n, value);
        const EntropyCode directCode = approximateEntropyDirect(tolerance, static_cast<std::int16_t>(m), x.data(), n, direct);
        ASSERT_EQ(code, directCode) << "n " << n << " m " << m << " tolerance " << tolerance;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(direct))
            << "n " << n << " m " << m << " tolerance " << tolerance << ": " << value << " vs " << direct;
      }
    }
  }
}

}  // namespace
