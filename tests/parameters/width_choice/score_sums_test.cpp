#include "parameters/width_choice/score_sums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Taken eight at a time, the sums must be the ones that index order gives, bit for bit: at every
// length (the tail after the last eight included), with negative first intervals, at magnitudes
// up to the edge of exactness, and beyond it, where index order is taken instead.
TEST(ScoreSums, EqualTheSumsInIndexOrder) {
  std::mt19937_64 engine(4242);
  struct Scale {
    const char* name;
    std::int64_t base;
    std::int64_t reconstructed;
  };
  const Scale scales[] = {{"data in ms", 3000, 3000},
                          {"microseconds", 900000, 900000},
                          {"at the edge of exactness", 120000, 180000},
                          {"well beyond it", 40000000, 60000000},
                          {"huge", 2000000000, 4000000000}};
  for (const Scale& scale : scales) {
    for (int trial = 0; trial < 400; ++trial) {
      const int shared = static_cast<int>(engine() % 520);
      std::vector<double> base(shared), reconstructed(shared);
      for (int i = 0; i < shared; ++i) {
        const std::int64_t c = static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(scale.base));
        base[i] = static_cast<double>(i == 0 && trial % 3 == 0 ? -c : c);
        reconstructed[i] = static_cast<double>(1 + engine() % static_cast<std::uint64_t>(scale.reconstructed));
      }
      const ScoreSums expected = scoreSumsInOrder(base.data(), reconstructed.data(), shared);
      double total = 0.0;
      for (double r : reconstructed) total += r;
      const ScoreSums got = scoreSums(base.data(), reconstructed.data(), shared, trial % 2 == 0 ? total : 0.0);
      ASSERT_TRUE(sameBits(got.sumR, expected.sumR)) << scale.name << " trial " << trial;
      ASSERT_TRUE(sameBits(got.sumRR, expected.sumRR)) << scale.name << " trial " << trial;
      ASSERT_TRUE(sameBits(got.sumCR, expected.sumCR)) << scale.name << " trial " << trial;
      ASSERT_TRUE(sameBits(got.squares, expected.squares)) << scale.name << " trial " << trial;
    }
  }
}

}  // namespace
