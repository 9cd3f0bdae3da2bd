#include "permutation/lag_correlation.h"

#include <cmath>

// Every value is a float variable, so each sum, product and quotient is rounded to 32 bits as
// it is formed (SSE arithmetic, contraction into fused multiply-adds switched off by the build).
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
  const float m = static_cast<float>(pairs);
  const float mx = sx / m;
  const float my = sy / m;
  const float cov = sxy / m - mx * my;
  const float p = (sxx / m - mx * mx) * (syy / m - my * my);
  if (!(p > 0.0f)) return 0.0f;
  const float s = std::sqrt(p);
  return cov / s;
}
