#include "parameters/width_choice/reconstructed_intervals.h"

#include "base/processor_features.h"
#include "parameters/binarisation/bin_quotients.h"
#include "parameters/width_choice/placement.h"

#include <cmath>

int reconstructIntervals(const std::int32_t* times, int n, std::int64_t width, int count, double* reconstructed) {
  const std::int64_t first = times[0];
  const WidthDivisor divisor = divisorOf(width);
  std::int64_t state = headState(0, false);
  std::int64_t lastOne = -1;
  int ones = 0;
  for (int k = 1; k < n && state != PlacementEnd; ++k) {
    const std::int64_t bin = naturalBin(std::int64_t{times[k]} - first, divisor);
    bool placedHere = false;
    state = placeOne(state, bin, count, placedHere);
    if (placedHere) {
      reconstructed[ones++] = static_cast<double>(width * (bin - lastOne));
      lastOne = bin;
    }
  }
  reconstructed[ones] = static_cast<double>(width * (count - lastOne));
  return ones;
}

namespace {

typedef double Quad __attribute__((vector_size(32)));
typedef std::int32_t QuadInt __attribute__((vector_size(16)));

// The natural bins of times[1 .. n-1], held between -1 and count, four at a time in doubles:
// naturalBin's steps lane by lane. Every value is a whole number below 2^53, so the offsets and
// the products of a bin and the width are exact, and the quotient by the reciprocal is corrected
// by one comparison each way; the lanes convert to 32 bits, half the room of naturalBin's.
[[gnu::always_inline]] inline void binsOfTimes(const std::int32_t* times, int n, std::int64_t width, int count,
                                              std::int32_t* naturalBins) {
  const double w = static_cast<double>(width);
  const double reciprocal = 1.0 / w;
  const double start = static_cast<double>(times[0]) + 1.0;
  const double last = static_cast<double>(count);
  const double beyondLast = last + 1.0;
  for (int k = 1; k < n; k += 4) {
    QuadInt raw;
    if (k + 4 <= n) {
      __builtin_memcpy(&raw, times + k, sizeof raw);
    } else {
      raw = QuadInt{times[k], k + 1 < n ? times[k + 1] : times[0], k + 2 < n ? times[k + 2] : times[0], times[0]};
    }
    const Quad offset = __builtin_convertvector(raw, Quad) - start;
    // Held between -1 and count + 1 the quotient fits 32 bits, and those ends act as any beyond.
    Quad quotient = offset * reciprocal;
    quotient = quotient < -1.0 ? Quad{-1.0, -1.0, -1.0, -1.0} : quotient;
    quotient = quotient > beyondLast ? Quad{beyondLast, beyondLast, beyondLast, beyondLast} : quotient;
    Quad bin = __builtin_convertvector(__builtin_convertvector(quotient, QuadInt), Quad);
    bin = bin * w > offset ? bin - 1.0 : bin;
    bin = (bin + 1.0) * w <= offset ? bin + 1.0 : bin;
    bin = offset < 0.0 ? Quad{-1.0, -1.0, -1.0, -1.0} : bin;
    bin = bin > last ? Quad{last, last, last, last} : bin;
    const QuadInt whole = __builtin_convertvector(bin, QuadInt);
    __builtin_memcpy(naturalBins + k, &whole, sizeof whole);
  }
}

typedef float Octo __attribute__((vector_size(32)));
typedef std::int32_t OctoInt __attribute__((vector_size(32)));

// The same bins eight at a time in single precision and 32-bit integers, twice the lanes, for a
// series whose times lie within 2^24 of the first and a width below 2^24 with (count + 2) * width
// below 2^31: the offsets are then exact floats, the quotient by the rounded reciprocal lies
// within one of the bin (its error is below count * 2^-23), and the corrections multiply in 32
// bits without overflow.
[[gnu::always_inline]] inline void binsOfTimesNarrow(const std::int32_t* times, int n, std::int64_t width, int count,
                                                    std::int32_t* naturalBins) {
  const std::int32_t w = static_cast<std::int32_t>(width);
  const float reciprocal = 1.0f / static_cast<float>(w);
  const std::int32_t first = times[0];
  const float beyondLast = static_cast<float>(count) + 1.0f;
  const OctoInt wide = {w, w, w, w, w, w, w, w};
  for (int k = 1; k < n; k += 8) {
    OctoInt raw;
    if (k + 8 <= n) {
      __builtin_memcpy(&raw, times + k, sizeof raw);
    } else {
      for (int lane = 0; lane < 8; ++lane) raw[lane] = k + lane < n ? times[k + lane] : first;
    }
    const OctoInt offset = (raw - first) - 1;
    Octo quotient = __builtin_convertvector(offset, Octo) * reciprocal;
    quotient = quotient < -1.0f ? Octo{} - 1.0f : quotient;
    quotient = quotient > beyondLast ? Octo{} + beyondLast : quotient;
    OctoInt bin = __builtin_convertvector(quotient, OctoInt);
    bin = bin * wide > offset ? bin - 1 : bin;
    bin = (bin + 1) * wide <= offset ? bin + 1 : bin;
    bin = offset < 0 ? OctoInt{} - 1 : bin;
    bin = bin > count ? OctoInt{} + count : bin;
    __builtin_memcpy(naturalBins + k, &bin, sizeof bin);
  }
}

// Whether binsOfTimesNarrow holds for a series of times within reach of the first and this width.
bool narrowBinsHold(std::int64_t reach, std::int64_t width, int count) {
  constexpr std::int64_t Exact = std::int64_t{1} << 24;
  return reach < Exact && width < Exact && (std::int64_t{count} + 2) * width < (std::int64_t{1} << 31);
}

void binsOfTimesDefault(const std::int32_t* times, int n, std::int64_t width, int count, std::int32_t* bins) {
  binsOfTimes(times, n, width, count, bins);
}

void binsOfTimesNarrowDefault(const std::int32_t* times, int n, std::int64_t width, int count, std::int32_t* bins) {
  binsOfTimesNarrow(times, n, width, count, bins);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void binsOfTimesAvx2(const std::int32_t* times, int n, std::int64_t width, int count,
                                             std::int32_t* bins) {
  binsOfTimes(times, n, width, count, bins);
}

[[gnu::target("avx2")]] void binsOfTimesNarrowAvx2(const std::int32_t* times, int n, std::int64_t width, int count,
                                                   std::int32_t* bins) {
  binsOfTimesNarrow(times, n, width, count, bins);
}

#endif

}  // namespace

std::int64_t timesReach(const std::int32_t* times, int n) {
  std::int32_t lowest = times[0];
  std::int32_t highest = times[0];
  for (int k = 1; k < n; ++k) {
    lowest = times[k] < lowest ? times[k] : lowest;
    highest = times[k] > highest ? times[k] : highest;
  }
  const std::int64_t above = std::int64_t{highest} - times[0];
  const std::int64_t below = std::int64_t{times[0]} - lowest;
  return above > below ? above : below;
}

int reconstructIntervalsFromBins(const std::int32_t* times, int n, std::int64_t width, int count, std::int64_t reach,
                                 std::int32_t* naturalBins, double* reconstructed) {
  const bool narrow = narrowBinsHold(reach, width, count);
#if defined(__x86_64__)
  if (haveAvx2()) {
    if (narrow) {
      binsOfTimesNarrowAvx2(times, n, width, count, naturalBins);
    } else {
      binsOfTimesAvx2(times, n, width, count, naturalBins);
    }
  } else if (narrow) {
    binsOfTimesNarrowDefault(times, n, width, count, naturalBins);
  } else {
    binsOfTimesDefault(times, n, width, count, naturalBins);
  }
#else
  if (narrow) {
    binsOfTimesNarrowDefault(times, n, width, count, naturalBins);
  } else {
    binsOfTimesDefault(times, n, width, count, naturalBins);
  }
#endif
  naturalBins[n] = count;  // read beside the last time: it ends the placement
  // A time lies at or below the lower edge of bin j when its bin is below j, and in bin j when
  // its bin is j: the comparisons of reconstructIntervals, on the bins. Between placements the
  // loop stands at the bin after the last 1 with the next time at the head; there the head is
  // placed when its bin lies beyond the last 1, and otherwise discarded while the time after it
  // is checked at the same bin. Only a second old time in a row makes an empty bin, and from
  // there placeOne steps the placement until a time is placed again.
  int lastOne = -1;
  int next = 1;
  int ones = 0;
  for (;;) {
    int at = naturalBins[next];
    if (at <= lastOne) {
      ++next;  // discarded at the bin after the last 1, where the time after it is checked
      at = naturalBins[next];
      if (at <= lastOne) {
        // That one is old too: the bin stays empty, and the placement is stepped time by time
        // until a time is placed again (the count beside the last time ends it).
        std::int64_t state = headState(lastOne + 1, true);
        bool placedHere = false;
        while (!placedHere && state != PlacementEnd) {
          state = placeOne(state, naturalBins[next], count, placedHere);
          next += placedHere ? 0 : 1;
        }
        at = placedHere ? naturalBins[next] : count;
      }
    }
    if (at >= count) break;  // every bin before the end stays empty
    reconstructed[ones++] = static_cast<double>(width * (at - lastOne));
    lastOne = at;
    ++next;
  }
  reconstructed[ones] = static_cast<double>(width * (count - lastOne));
  return ones;
}
