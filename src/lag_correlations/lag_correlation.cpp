#include "lag_correlations/lag_correlation.h"

#include "base/processor_features.h"

#include <cmath>
#include <cstring>

// Every value is a float variable, so each sum, product and quotient is rounded to 32 bits as
// it is formed (SSE arithmetic, contraction into fused multiply-adds switched off by the build).

namespace {

// The correlation from the five sums of its pairs, every step in Real (float for the test as
// written, double for the test in double).
template <typename Real>
Real correlationFromSums(Real sx, Real sy, Real sxx, Real syy, Real sxy, int pairs) {
  const Real m = static_cast<Real>(pairs);
  const Real mx = sx / m;
  const Real my = sy / m;
  const Real cov = sxy / m - mx * my;
  const Real p = (sxx / m - mx * mx) * (syy / m - my * my);
  if (!(p > Real(0))) return Real(0);
  const Real s = std::sqrt(p);
  return cov / s;
}

// The lengths of the runs of equal values at both ends of a series (values x[stride * i]): the
// leading part of a lag is constant when its pairs fit in the first run, the trailing part when
// they fit in the last.
struct EndRuns {
  int first = 0;
  int last = 0;
};

EndRuns endRuns(const float* x, int n, int stride) {
  EndRuns runs;
  runs.first = 1;
  while (runs.first < n && x[stride * runs.first] == x[0]) ++runs.first;
  runs.last = 1;
  while (runs.last < n && x[stride * (n - 1 - runs.last)] == x[stride * (n - 1)]) ++runs.last;
  return runs;
}

bool constantPart(const EndRuns& runs, int pairs) { return pairs <= runs.first || pairs <= runs.last; }

template <typename Real>
bool allEqual(const Real* x, int count) {
  for (int i = 1; i < count; ++i) {
    if (x[i] != x[0]) return false;
  }
  return true;
}

// The side-by-side sums keep a lane for each lag; two more make whole vectors of four. The
// vectors are GCC/Clang vector types: lane-wise float additions and products, each rounded to
// 32 bits exactly as the scalar ones.
constexpr int Lanes = 12;
typedef float Lane4 __attribute__((vector_size(16)));
using LaneSums = Lane4[Lanes / 4];

// One lag's correlation, pair by pair in index order, every sum held in Real.
template <typename Real>
Real correlationOfPairs(const Real* x, int n, int lag) {
  const int pairs = n - lag;
  const Real* y = x + lag;
  if (allEqual(x, pairs) || allEqual(y, pairs)) return Real(0);
  Real sx = 0;
  Real sy = 0;
  Real sxx = 0;
  Real syy = 0;
  Real sxy = 0;
  for (int i = 0; i < pairs; ++i) {
    const Real a = x[i];
    const Real b = y[i];
    sx = sx + a;
    sy = sy + b;
    sxx = sxx + a * a;
    syy = syy + b * b;
    sxy = sxy + a * b;
  }
  return correlationFromSums(sx, sy, sxx, syy, sxy, pairs);
}

}  // namespace

float correlationAtLag(const float* x, std::int16_t n, std::int16_t lag) { return correlationOfPairs(x, n, lag); }

void lagCorrelations(const float* x, std::int16_t n, std::int16_t highestLag, float* r) {
  // The leading part of lag L is x[0 .. n-L-1]: its sums are the running sums of the series
  // taken where they reach index n-L-1. Lane l holds lag l + 1: its trailing part is
  // x[l+1 .. n-1] and its cross products are x[i] * x[i+l+1]. Each lane is an ordinary float sum
  // in index order; four lanes share a vector, and the three kinds of sums run in one loop.
  float leadSum[MaxCorrelationLag + 1] = {};
  float leadSquares[MaxCorrelationLag + 1] = {};
  float runningSum = 0.0f;
  float runningSquares = 0.0f;
  LaneSums trailSum = {};
  LaneSums trailSquares = {};
  LaneSums cross = {};

  // The first values of the trailing parts enter lane by lane.
  const int allLanesFrom = n < Lanes ? n : Lanes;
  for (int j = 1; j < allLanesFrom; ++j) {
    const float square = x[j] * x[j];
    for (int l = 0; l < j; ++l) {
      trailSum[l / 4][l % 4] = trailSum[l / 4][l % 4] + x[j];
      trailSquares[l / 4][l % 4] = trailSquares[l / 4][l % 4] + square;
    }
  }
  // While x[i + Lanes] exists every lane takes a cross product at i and a trailing value at
  // i + Lanes; the running sums are still short of every leading part in use.
  int i = 0;
  for (; i + Lanes < n; ++i) {
    const float lead = x[i];
    runningSum = runningSum + lead;
    runningSquares = runningSquares + lead * lead;
    const Lane4 leads = {lead, lead, lead, lead};
    const float value = x[i + Lanes];
    const float square = value * value;
    const Lane4 values = {value, value, value, value};
    const Lane4 squares = {square, square, square, square};
    for (int v = 0; v < Lanes / 4; ++v) {
      Lane4 trail;
      std::memcpy(&trail, x + i + 1 + 4 * v, sizeof trail);
      cross[v] = cross[v] + leads * trail;
      trailSum[v] = trailSum[v] + values;
      trailSquares[v] = trailSquares[v] + squares;
    }
  }
  // The last pairs: lanes drop out as the pairs run out, and the leading parts end here.
  for (; i < n - 1; ++i) {
    const float lead = x[i];
    runningSum = runningSum + lead;
    runningSquares = runningSquares + lead * lead;
    const int lanesLeft = n - 1 - i;
    if (lanesLeft <= highestLag) {
      leadSum[lanesLeft] = runningSum;
      leadSquares[lanesLeft] = runningSquares;
    }
    for (int l = 0; l < lanesLeft; ++l) cross[l / 4][l % 4] = cross[l / 4][l % 4] + lead * x[i + l + 1];
  }

  const EndRuns runs = endRuns(x, n, 1);
  for (int lag = 1; lag <= highestLag; ++lag) {
    const int l = lag - 1;
    r[l] = constantPart(runs, n - lag)
               ? 0.0f
               : correlationFromSums(leadSum[lag], trailSum[l / 4][l % 4], leadSquares[lag],
                                     trailSquares[l / 4][l % 4], cross[l / 4][l % 4], n - lag);
  }
}

namespace {

// Sums of CopyLanes copies at once, one vector lane per copy.
typedef float Lane8 __attribute__((vector_size(32)));

// Through a reference, since a 32-byte vector passed by value would change the calling
// convention between the AVX2 and the plain code.
[[gnu::always_inline]] inline void loadLanes(Lane8& v, const float* p) { std::memcpy(&v, p, sizeof v); }

// The sums of copy c for lag L, in lane c: the leading sums are running sums captured where the
// leading part ends; the trailing and cross sums belong to each lag.
struct CopySums {
  Lane8 leadSum[MaxCorrelationLag + 1];
  Lane8 leadSquares[MaxCorrelationLag + 1];
  Lane8 trailSum[MaxCorrelationLag + 1];
  Lane8 trailSquares[MaxCorrelationLag + 1];
  Lane8 cross[MaxCorrelationLag + 1];
};

[[gnu::always_inline]] inline void leadingSums(const float* x, int n, int highestLag, CopySums& sums) {
  Lane8 sum = {};
  Lane8 squares = {};
  const int captureFrom = n - 1 - highestLag;
  int i = 0;
  for (; i < captureFrom; ++i) {
    Lane8 v;
    loadLanes(v, x + i * CopyLanes);
    sum = sum + v;
    squares = squares + v * v;
  }
  for (; i < n - 1; ++i) {
    Lane8 v;
    loadLanes(v, x + i * CopyLanes);
    sum = sum + v;
    squares = squares + v * v;
    sums.leadSum[n - 1 - i] = sum;
    sums.leadSquares[n - 1 - i] = squares;
  }
}

// Value i's part in the sums of lags firstLag .. firstLag + Group - 1: a trailing value of every
// lag it lies beyond, and a cross product with every value it pairs with.
template <int Group>
[[gnu::always_inline]] inline void addValueWhere(const float* x, int n, int i, int firstLag, Lane8* trail,
                                                 Lane8* trailSquares, Lane8* cross) {
  Lane8 v;
  loadLanes(v, x + i * CopyLanes);
  const Lane8 square = v * v;
  for (int g = 0; g < Group; ++g) {
    const int lag = firstLag + g;
    if (i >= lag) {
      trail[g] = trail[g] + v;
      trailSquares[g] = trailSquares[g] + square;
    }
    if (i + lag < n) {
      Lane8 w;
      loadLanes(w, x + (i + lag) * CopyLanes);
      cross[g] = cross[g] + v * w;
    }
  }
}

// The trailing and cross sums of Group lags from firstLag, kept in registers over one pass: the
// values before the largest lag and those that pair with no later value take the careful path.
template <int Group>
[[gnu::always_inline]] inline void lagGroupSums(const float* x, int n, int firstLag, CopySums& sums) {
  Lane8 trail[Group] = {};
  Lane8 trailSquares[Group] = {};
  Lane8 cross[Group] = {};
  const int lastLag = firstLag + Group - 1;
  const int headEnd = lastLag < n ? lastLag : n;
  const int tailStart = n - lastLag > lastLag ? n - lastLag : lastLag;
  for (int i = 0; i < headEnd; ++i) addValueWhere<Group>(x, n, i, firstLag, trail, trailSquares, cross);
  for (int i = lastLag; i < n - lastLag; ++i) {
    Lane8 v;
    loadLanes(v, x + i * CopyLanes);
    const Lane8 square = v * v;
#pragma GCC unroll 4
    for (int g = 0; g < Group; ++g) {
      trail[g] = trail[g] + v;
      trailSquares[g] = trailSquares[g] + square;
      Lane8 w;
      loadLanes(w, x + (i + firstLag + g) * CopyLanes);
      cross[g] = cross[g] + v * w;
    }
  }
  for (int i = tailStart; i < n; ++i) addValueWhere<Group>(x, n, i, firstLag, trail, trailSquares, cross);
  for (int g = 0; g < Group; ++g) {
    sums.trailSum[firstLag + g] = trail[g];
    sums.trailSquares[firstLag + g] = trailSquares[g];
    sums.cross[firstLag + g] = cross[g];
  }
}

// Every lag in groups of at most GroupSize, so that a group's sums fit in the vector registers.
template <int GroupSize>
[[gnu::always_inline]] inline void copySums(const float* x, int n, int highestLag, CopySums& sums) {
  leadingSums(x, n, highestLag, sums);
  int lag = 1;
  for (; lag + GroupSize - 1 <= highestLag; lag += GroupSize) lagGroupSums<GroupSize>(x, n, lag, sums);
  switch (highestLag - lag + 1) {
    case 3: lagGroupSums<3>(x, n, lag, sums); break;
    case 2: lagGroupSums<2>(x, n, lag, sums); break;
    case 1: lagGroupSums<1>(x, n, lag, sums); break;
    default: break;
  }
}

void copySumsDefault(const float* x, int n, int highestLag, CopySums& sums) { copySums<2>(x, n, highestLag, sums); }

#if defined(__x86_64__)
// With AVX2 a vector holds all eight lanes; the float operations are the same, lane by lane.
[[gnu::target("avx2")]] void copySumsAvx2(const float* x, int n, int highestLag, CopySums& sums) {
  copySums<4>(x, n, highestLag, sums);
}

#endif

}  // namespace

void lagCorrelationsOfCopies(const float* copies, std::int16_t n, std::int16_t highestLag, float* r) {
  CopySums sums;
#if defined(__x86_64__)
  if (haveAvx2()) {
    copySumsAvx2(copies, n, highestLag, sums);
  } else {
    copySumsDefault(copies, n, highestLag, sums);
  }
#else
  copySumsDefault(copies, n, highestLag, sums);
#endif
  for (int c = 0; c < CopyLanes; ++c) {
    const EndRuns runs = endRuns(copies + c, n, CopyLanes);
    for (int lag = 1; lag <= highestLag; ++lag) {
      const int pairs = n - lag;
      r[c * MaxCorrelationLag + lag - 1] =
          constantPart(runs, pairs) ? 0.0f
                                    : correlationFromSums(sums.leadSum[lag][c], sums.trailSum[lag][c],
                                                          sums.leadSquares[lag][c], sums.trailSquares[lag][c],
                                                          sums.cross[lag][c], pairs);
    }
  }
}

double correlationAtLag(const double* x, int n, int lag) { return correlationOfPairs(x, n, lag); }

void allLagCorrelations(const float* x, int n, int highestLag, float* r) {
  const int together = highestLag < MaxCorrelationLag ? highestLag : MaxCorrelationLag;
  if (together >= 1) lagCorrelations(x, static_cast<std::int16_t>(n), static_cast<std::int16_t>(together), r);
  for (int lag = MaxCorrelationLag + 1; lag <= highestLag; ++lag) {
    r[lag - 1] = correlationAtLag(x, static_cast<std::int16_t>(n), static_cast<std::int16_t>(lag));
  }
}

void allLagCorrelations(const double* x, int n, int highestLag, double* r) {
  for (int lag = 1; lag <= highestLag; ++lag) r[lag - 1] = correlationAtLag(x, n, lag);
}
