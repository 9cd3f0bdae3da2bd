#include "parameters/width_choice/score_sums.h"

#include "base/processor_features.h"

ScoreSums scoreSumsInOrder(const double* base, const double* reconstructed, int shared) {
  ScoreSums sums;
  for (int i = 0; i < shared; ++i) {
    const double c = base[i];
    const double r = reconstructed[i];
    sums.sumR = sums.sumR + r;
    sums.sumRR = sums.sumRR + r * r;
    sums.sumCR = sums.sumCR + c * r;
    const double difference = c - r;
    sums.squares = sums.squares + difference * difference;
  }
  return sums;
}

namespace {

typedef double Quad __attribute__((vector_size(32)));

// Below this the sum of |C_i| + R_i, as computed (within a few parts in 10^13 of the exact one),
// keeps the exact sum below 2^26.5: then (sum |C_i| + R_i)^2, which bounds every partial sum of
// the four, stays below 2^53.
constexpr double ExactReach = 90000000.0;

// Four lanes of each sum, and of the reach.
struct LaneSums {
  Quad r{}, rr{}, cr{}, squares{}, reach{};
};

[[gnu::always_inline]] inline void addLanes(LaneSums& lanes, const double* base, const double* reconstructed) {
  Quad c, r;
  __builtin_memcpy(&c, base, sizeof c);
  __builtin_memcpy(&r, reconstructed, sizeof r);
  lanes.r += r;
  lanes.rr += r * r;
  lanes.cr += c * r;
  const Quad difference = c - r;
  lanes.squares += difference * difference;
  lanes.reach += (c < 0.0 ? -c : c) + r;
}

// Eight terms at a time in two sets of four lanes, the lanes added at the end; also the reach.
[[gnu::always_inline]] inline bool sumsByLanes(const double* base, const double* reconstructed, int shared,
                                                ScoreSums& sums) {
  LaneSums first, second;
  int i = 0;
  for (; i + 8 <= shared; i += 8) {
    addLanes(first, base + i, reconstructed + i);
    addLanes(second, base + i + 4, reconstructed + i + 4);
  }
  ScoreSums total;
  double reach = 0.0;
  for (int lane = 0; lane < 4; ++lane) {
    total.sumR += first.r[lane] + second.r[lane];
    total.sumRR += first.rr[lane] + second.rr[lane];
    total.sumCR += first.cr[lane] + second.cr[lane];
    total.squares += first.squares[lane] + second.squares[lane];
    reach += first.reach[lane] + second.reach[lane];
  }
  for (; i < shared; ++i) {
    const double c = base[i];
    const double rest = reconstructed[i];
    total.sumR += rest;
    total.sumRR += rest * rest;
    total.sumCR += c * rest;
    const double difference = c - rest;
    total.squares += difference * difference;
    reach += (c < 0.0 ? -c : c) + rest;
  }
  if (!(reach < ExactReach)) return false;
  sums = total;
  return true;
}

bool sumsByLanesDefault(const double* base, const double* reconstructed, int shared, ScoreSums& sums) {
  return sumsByLanes(base, reconstructed, shared, sums);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] bool sumsByLanesAvx2(const double* base, const double* reconstructed, int shared,
                                             ScoreSums& sums) {
  return sumsByLanes(base, reconstructed, shared, sums);
}
#endif

}  // namespace

ScoreSums scoreSums(const double* base, const double* reconstructed, int shared, double reconstructedTotal) {
  if (!(reconstructedTotal < ExactReach)) return scoreSumsInOrder(base, reconstructed, shared);
  ScoreSums sums;
#if defined(__x86_64__)
  const bool exact = haveAvx2() ? sumsByLanesAvx2(base, reconstructed, shared, sums)
                                : sumsByLanesDefault(base, reconstructed, shared, sums);
#else
  const bool exact = sumsByLanesDefault(base, reconstructed, shared, sums);
#endif
  return exact ? sums : scoreSumsInOrder(base, reconstructed, shared);
}
