#include "approximate_entropy/template_matches.h"

#include "base/processor_features.h"

#include <algorithm>
#include <cmath>

namespace {

bool within(double lower, double value, double upper) { return lower <= value && value <= upper; }

// An integer v lies in [x - d, x + d] taken in doubles exactly when it lies in [ceil(x - d),
// floor(x + d)] taken from the same doubles. The values are held relative to the smallest, as
// 32-bit integers, and each bound is clamped to just outside [0, span], which keeps every
// comparison with a value; a NaN bound matches nothing.
constexpr std::int64_t BoundLimit = std::int64_t{1} << 62;
constexpr std::int64_t MaxSpan = 2147483647 - 2;

// The whole number next to `bound` in the given direction (+1: at or above it, -1: at or below
// it), relative to the smallest value and clamped to just outside [0, span]. Requires: bound not
// NaN.
std::int32_t wholeBound(double bound, int direction, std::int64_t smallest, std::int64_t span) {
  if (bound <= -static_cast<double>(BoundLimit)) return -1;
  if (bound >= static_cast<double>(BoundLimit)) return static_cast<std::int32_t>(span + 1);
  std::int64_t whole = static_cast<std::int64_t>(bound);  // toward zero
  const double back = static_cast<double>(whole);
  if (direction > 0 && back < bound) ++whole;
  if (direction < 0 && back > bound) --whole;
  const std::int64_t relative = whole - smallest;
  if (relative < -1) return -1;
  if (relative > span + 1) return static_cast<std::int32_t>(span + 1);
  return static_cast<std::int32_t>(relative);
}

// The series in the form the counting reads: values relative to the smallest, the integer bounds
// of each value, and for s = 0 .. m the value at position s of each candidate, candidates in
// ascending order of their first value.
struct SortedSeries {
  std::int32_t value[SortedMatchCapacity];
  std::int32_t lower[SortedMatchCapacity];
  std::int32_t upper[SortedMatchCapacity];
  std::int32_t start[SortedMatchCapacity];  // the candidate at each place of the order
  // Eight more places, so that the last candidates of a window are read as one whole vector.
  alignas(32) std::int32_t position[MaxEmbeddingLength + 1][SortedMatchCapacity + 8];
};

// start[0 .. count-1] = the starts 0 .. count-1 in ascending order of value, by a radix sort a
// byte at a time from the lowest, leaving out the high bytes that no value uses.
void sortStartsByValue(const std::int32_t* value, int count, std::int32_t* start) {
  std::int32_t other[SortedMatchCapacity];
  std::int32_t* from = start;
  std::int32_t* to = other;
  std::int32_t largest = 0;
  for (int k = 0; k < count; ++k) {
    from[k] = k;
    largest = std::max(largest, value[k]);
  }
  for (int shift = 0; shift < 32 && (largest >> shift) != 0; shift += 8) {
    int place[257] = {};
    for (int k = 0; k < count; ++k) ++place[((value[from[k]] >> shift) & 255) + 1];
    for (int digit = 0; digit < 256; ++digit) place[digit + 1] += place[digit];
    for (int k = 0; k < count; ++k) to[place[(value[from[k]] >> shift) & 255]++] = from[k];
    std::swap(from, to);
  }
  if (from != start) std::copy(from, from + count, start);
}

typedef std::int32_t Lanes8 __attribute__((vector_size(32)));

[[gnu::always_inline]] inline void loadLanes(Lanes8& v, const std::int32_t* p) { __builtin_memcpy(&v, p, sizeof v); }

// Counts, among the candidates at places first .. last-1 of the order, those matching template i
// on positions 1 .. M-1 (position 0 matches every one of them) and those matching on M too.
// Eight places at a time; the places of the last vector beyond the window are masked off.
template <int M>
[[gnu::always_inline]] inline void countInWindow(const SortedSeries& s, int i, int first, int last, int& onM,
                                                 int& onNext) {
  Lanes8 matched = {};
  Lanes8 matchedNext = {};
  const Lanes8 lane = {0, 1, 2, 3, 4, 5, 6, 7};
  for (int place = first; place < last; place += 8) {
    Lanes8 all = lane < last - place;
#pragma GCC unroll 10
    for (int p = 1; p < M; ++p) {
      Lanes8 v;
      loadLanes(v, s.position[p] + place);
      all &= (v >= s.lower[i + p]) & (v <= s.upper[i + p]);
    }
    Lanes8 v;
    loadLanes(v, s.position[M] + place);
    matched -= all;
    matchedNext -= all & (v >= s.lower[i + M]) & (v <= s.upper[i + M]);
  }
  for (int k = 0; k < 8; ++k) {
    onM += matched[k];
    onNext += matchedNext[k];
  }
}

// Walks the templates in the order of their first values, so that the window of candidates
// whose first value lies within the template's first bounds only moves forward.
template <int M>
[[gnu::always_inline]] inline void countAllTemplates(const SortedSeries& s, int templates, int* matchedOnM,
                                                     int* matchedOnNext) {
  int first = 0;
  int last = 0;
  for (int place = 0; place < templates; ++place) {
    const int i = s.start[place];
    while (first < templates && s.position[0][first] < s.lower[i]) ++first;
    while (last < templates && s.position[0][last] <= s.upper[i]) ++last;
    int onM = 0;
    int onNext = 0;
    if (first < last) countInWindow<M>(s, i, first, last, onM, onNext);
    matchedOnM[i] = onM;
    matchedOnNext[i] = onNext;
  }
}

template <int M>
void countDefault(const SortedSeries& s, int templates, int* onM, int* onNext) {
  countAllTemplates<M>(s, templates, onM, onNext);
}

#if defined(__x86_64__)
template <int M>
[[gnu::target("avx2")]] void countAvx2(const SortedSeries& s, int templates, int* onM, int* onNext) {
  countAllTemplates<M>(s, templates, onM, onNext);
}

#endif

using CountFunction = void (*)(const SortedSeries&, int, int*, int*);

template <int M>
CountFunction countFor() {
#if defined(__x86_64__)
  if (haveAvx2()) return countAvx2<M>;
#endif
  return countDefault<M>;
}

CountFunction countForLength(int m) {
  switch (m) {
    case 1: return countFor<1>();
    case 2: return countFor<2>();
    case 3: return countFor<3>();
    case 4: return countFor<4>();
    case 5: return countFor<5>();
    case 6: return countFor<6>();
    case 7: return countFor<7>();
    case 8: return countFor<8>();
    case 9: return countFor<9>();
    case 10: return countFor<10>();
    default: return nullptr;
  }
}

}  // namespace

void countTemplateMatchesDirect(const std::int64_t* x, int n, int m, double distance, int* matchedOnM,
                                int* matchedOnNext) {
  const int templates = n - m;
  double lower[MaxEmbeddingLength + 1];
  double upper[MaxEmbeddingLength + 1];
  for (int i = 0; i < templates; ++i) {
    for (int s = 0; s <= m; ++s) {
      lower[s] = static_cast<double>(x[i + s]) - distance;
      upper[s] = static_cast<double>(x[i + s]) + distance;
    }
    int onM = 0;
    int onNext = 0;
    for (int k = 0; k < templates; ++k) {
      bool matches = true;
      for (int s = 0; s < m && matches; ++s) matches = within(lower[s], static_cast<double>(x[k + s]), upper[s]);
      if (!matches) continue;
      ++onM;
      if (within(lower[m], static_cast<double>(x[k + m]), upper[m])) ++onNext;
    }
    matchedOnM[i] = onM;
    matchedOnNext[i] = onNext;
  }
}

void countTemplateMatches(const std::int64_t* x, int n, int m, double distance, int* matchedOnM, int* matchedOnNext) {
  const CountFunction count = countForLength(m);
  if (count == nullptr || n > SortedMatchCapacity) {
    countTemplateMatchesDirect(x, n, m, distance, matchedOnM, matchedOnNext);
    return;
  }
  std::int64_t smallest = x[0];
  std::int64_t largest = x[0];
  for (int j = 1; j < n; ++j) {
    smallest = std::min(smallest, x[j]);
    largest = std::max(largest, x[j]);
  }
  constexpr std::int64_t Exact = std::int64_t{1} << 53;
  if (smallest < -Exact || largest > Exact || largest - smallest > MaxSpan) {
    countTemplateMatchesDirect(x, n, m, distance, matchedOnM, matchedOnNext);
    return;
  }
  const std::int64_t span = largest - smallest;
  SortedSeries s;
  for (int j = 0; j < n; ++j) {
    const double value = static_cast<double>(x[j]);
    s.value[j] = static_cast<std::int32_t>(x[j] - smallest);
    const double lower = value - distance;
    const double upper = value + distance;
    if (std::isnan(lower) || std::isnan(upper)) {
      s.lower[j] = static_cast<std::int32_t>(span + 1);
      s.upper[j] = -1;
      continue;
    }
    s.lower[j] = wholeBound(lower, 1, smallest, span);
    s.upper[j] = wholeBound(upper, -1, smallest, span);
  }
  const int templates = n - m;
  sortStartsByValue(s.value, templates, s.start);
  for (int p = 0; p <= m; ++p) {
    for (int place = 0; place < templates; ++place) s.position[p][place] = s.value[s.start[place] + p];
    for (int place = templates; place < templates + 8; ++place) s.position[p][place] = 0;
  }
  count(s, templates, matchedOnM, matchedOnNext);
}
