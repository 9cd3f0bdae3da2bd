#include "plot/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

struct Step {
  double value;
  int decimals;
};

// The smallest step of 1, 2, 2.5 or 5 times a power of ten that is at least raw; whole steps only
// for counts (no 2.5, nothing below 1).
Step niceStep(double raw, bool whole) {
  if (whole && raw <= 1.0) return {1.0, 0};
  int power = static_cast<int>(std::floor(std::log10(raw)));
  for (int attempt = 0; attempt < 2; ++attempt, ++power) {
    const double unit = std::pow(10.0, power);
    for (double mantissa : {1.0, 2.0, 2.5, 5.0}) {
      if (whole && mantissa == 2.5) continue;
      const double step = mantissa * unit;
      if (step >= raw * (1.0 - 1e-12)) {
        const int decimals = std::max(0, -power + (mantissa == 2.5 ? 1 : 0));
        return {step, decimals};
      }
    }
  }
  return {std::pow(10.0, power), std::max(0, -power)};
}

}  // namespace

AxisScale axisScale(double lo, double hi, AxisKind kind, int maxTicks) {
  const bool whole = kind == AxisKind::Count;
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo > hi) {
    lo = 0.0;
    hi = whole ? 1.0 : 0.0;
  }
  // 0 is the reference of every axis drawn; counts and probabilities start there.
  lo = std::min(lo, 0.0);
  hi = std::max(hi, 0.0);
  double span = hi - lo;
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  if (span <= magnitude * 1e-9 || span == 0.0) {
    // One value (0 included): a unit around it, or a tenth of its size.
    const double half = magnitude > 0.0 ? magnitude * 0.1 : (whole ? 1.0 : 0.5);
    if (lo < 0.0) lo -= half;
    if (hi > 0.0 || lo == 0.0) hi += half;
    span = hi - lo;
  }
  // A little room so that no point sits on the frame, never past 0 (nor past 1 for probabilities).
  const double pad = whole ? 0.0 : span * 0.04;
  const double low = lo < 0.0 ? lo - pad : lo;
  double high = hi > 0.0 ? hi + pad : hi;
  if (kind == AxisKind::Probability && hi <= 1.0) high = std::min(high, 1.0);
  const int intervals = std::max(maxTicks, 2) - 1;
  Step step = niceStep((high - low) / intervals, whole);
  AxisScale scale;
  // A quotient within rounding of a whole number is that number: 0.3 / 0.1 is 3, not 3.0000000000000004.
  auto snapped = [](double q) {
    const double whole = std::round(q);
    return std::fabs(q - whole) < 1e-9 ? whole : q;
  };
  for (int widen = 0; widen < 8; ++widen) {
    scale.min = std::floor(snapped(low / step.value)) * step.value;
    scale.max = std::ceil(snapped(high / step.value)) * step.value;
    if (tickCount({scale.min, scale.max, step.value, step.decimals}) <= maxTicks + 1) break;
    step = niceStep(step.value * 1.01, whole);
  }
  scale.step = step.value;
  scale.decimals = step.decimals;
  return scale;
}

int tickCount(const AxisScale& scale) {
  return static_cast<int>(std::llround((scale.max - scale.min) / scale.step)) + 1;
}

std::string tickLabel(const AxisScale& scale, int k) {
  const long long index = std::llround(scale.min / scale.step) + k;
  const double value = index == 0 ? 0.0 : static_cast<double>(index) * scale.step;
  const double largest = std::max(std::fabs(scale.min), std::fabs(scale.max));
  char text[64];
  if (scale.decimals > 6 || largest >= 1e7) {
    // As many digits after the point as lie between the largest tick's power of ten and the step's.
    const int top = static_cast<int>(std::floor(std::log10(largest)));
    const int bottom = static_cast<int>(std::floor(std::log10(scale.step) + 1e-9));
    const double mantissa = scale.step / std::pow(10.0, bottom);
    const int digits = std::max(0, top - bottom + (mantissa > 2.2 && mantissa < 2.8 ? 1 : 0));
    (void)std::snprintf(text, sizeof text, "%.*e", digits, value);  // 64 bytes hold any of them
  } else {
    (void)std::snprintf(text, sizeof text, "%.*f", scale.decimals, value);
  }
  return text;
}
