#include "permutation/lag_correlation.h"

#include <cmath>
#include <cstring>

// Every value is a float variable, so each sum, product and quotient is rounded to 32 bits as
// it is formed (SSE arithmetic, contraction into fused multiply-adds switched off by the build).

namespace {

float correlationFromSums(float sx, float sy, float sxx, float syy, float sxy, int pairs) {
  const float m = static_cast<float>(pairs);
  const float mx = sx / m;
  const float my = sy / m;
  const float cov = sxy / m - mx * my;
  const float p = (sxx / m - mx * mx) * (syy / m - my * my);
  if (!(p > 0.0f)) return 0.0f;
  const float s = std::sqrt(p);
  return cov / s;
}

// The side-by-side sums keep a lane for each lag; two more make whole vectors of four. The
// vectors are GCC/Clang vector types: lane-wise float additions and products, each rounded to
// 32 bits exactly as the scalar ones.
constexpr int Lanes = 12;
typedef float Lane4 __attribute__((vector_size(16)));
using LaneSums = Lane4[Lanes / 4];

}  // namespace

float correlationAtLag(const float* x, std::int16_t n, std::int16_t lag) {
  const int pairs = n - lag;
  const float* y = x + lag;
  float sx = 0.0f;
  float sy = 0.0f;
  float sxx = 0.0f;
  float syy = 0.0f;
  float sxy = 0.0f;
  for (int i = 0; i < pairs; ++i) {
    const float a = x[i];
    const float b = y[i];
    sx = sx + a;
    sy = sy + b;
    sxx = sxx + a * a;
    syy = syy + b * b;
    sxy = sxy + a * b;
  }
  return correlationFromSums(sx, sy, sxx, syy, sxy, pairs);
}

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

  for (int lag = 1; lag <= highestLag; ++lag) {
    const int l = lag - 1;
    r[l] = correlationFromSums(leadSum[lag], trailSum[l / 4][l % 4], leadSquares[lag], trailSquares[l / 4][l % 4],
                               cross[l / 4][l % 4], n - lag);
  }
}
