/*
 * Computes four sums over paired base and reconstructed intervals, by a fast route where possible.
 * scoreSums first adds in vector lanes, which changes the order of the additions, and measures the
 * size of the terms along the way. When that measure shows that whole-number terms add without
 * rounding, the order cannot matter and the lane sums stand. Otherwise scoreSumsInOrder computes
 * everything again in index order.
 */
#include "convert/score_sums.h"

#include "io/processor_features.h"

// The reference result: once sums round, their last bits depend on this index order, so the
// additions must not be regrouped.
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

// Eight terms at a time in two sets of four lanes, the lanes added at the end; also the reach.
[[gnu::always_inline]] inline bool sumsByLanes(const double* base, const double* reconstructed, int shared,
                                                ScoreSums& sums) {
  Quad r1{}, rr1{}, cr1{}, sq1{}, reach1{};
  Quad r2{}, rr2{}, cr2{}, sq2{}, reach2{};
  int i = 0;
  // With shared = 19, two turns take elements 0 to 15 and the single-step loop below takes 16 to
  // 18.
  for (; i + 8 <= shared; i += 8) {
    Quad c, r, cc, rs;
    // Copying loads the lanes without requiring the arrays to be aligned to 32 bytes.
    __builtin_memcpy(&c, base + i, sizeof c);
    __builtin_memcpy(&r, reconstructed + i, sizeof r);
    __builtin_memcpy(&cc, base + i + 4, sizeof cc);
    __builtin_memcpy(&rs, reconstructed + i + 4, sizeof rs);
    r1 += r;
    rr1 += r * r;
    cr1 += c * r;
    const Quad d = c - r;
    sq1 += d * d;
    // R is added without taking its absolute value, so the bound holds only for reconstructed
    // intervals that are not negative.
    reach1 += (c < 0.0 ? -c : c) + r;
    r2 += rs;
    rr2 += rs * rs;
    cr2 += cc * rs;
    const Quad e = cc - rs;
    sq2 += e * e;
    reach2 += (cc < 0.0 ? -cc : cc) + rs;
  }
  const Quad r = r1 + r2, rr = rr1 + rr2, cr = cr1 + cr2, sq = sq1 + sq2, reachLanes = reach1 + reach2;
  ScoreSums total;
  double reach = 0.0;
  for (int lane = 0; lane < 4; ++lane) {
    total.sumR += r[lane];
    total.sumRR += rr[lane];
    total.sumCR += cr[lane];
    total.squares += sq[lane];
    reach += reachLanes[lane];
  }
  for (; i < shared; ++i) {
    const double c = base[i];
    const double rest = reconstructed[i];
    total.sumR += rest;
    total.sumRR += rest * rest;
    total.sumCR += c * rest;
    const double d = c - rest;
    total.squares += d * d;
    reach += (c < 0.0 ? -c : c) + rest;
  }
  // The limit squared is 8.1e15, below 2^53 (about 9.007e15). A NaN fails the comparison too, and
  // sums is then left untouched.
  if (!(reach < ExactReach)) return false;
  sums = total;
  return true;
}

bool sumsByLanesDefault(const double* base, const double* reconstructed, int shared, ScoreSums& sums) {
  return sumsByLanes(base, reconstructed, shared, sums);
}

#if defined(__x86_64__)
// The inlined body is compiled here with AVX2 instructions, so this may be called only after
// haveAvx2 has confirmed them.
[[gnu::target("avx2")]] bool sumsByLanesAvx2(const double* base, const double* reconstructed, int shared,
                                             ScoreSums& sums) {
  return sumsByLanes(base, reconstructed, shared, sums);
}
#endif

}  // namespace

ScoreSums scoreSums(const double* base, const double* reconstructed, int shared) {
  ScoreSums sums;
#if defined(__x86_64__)
  const bool exact = haveAvx2() ? sumsByLanesAvx2(base, reconstructed, shared, sums)
                                : sumsByLanesDefault(base, reconstructed, shared, sums);
#else
  const bool exact = sumsByLanesDefault(base, reconstructed, shared, sums);
#endif
  return exact ? sums : scoreSumsInOrder(base, reconstructed, shared);
}
