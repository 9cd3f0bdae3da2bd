/*
 * Chooses a bin width by evaluating one width after another, binarising the series afresh for
 * each. The search follows recuperation and fill from the clustered base interval; the scan then
 * scores a range around its result and keeps the lowest score. The search must run first, since it
 * leaves in work the base intervals that the spread and the score read, and the spread must be set
 * before any scoring.
 */
#include "parameters/width_choice/literal_width_rule.h"

#include <cmath>

#include "parameters/binarisation/binarisation.h"
#include "parameters/width_choice/bin_width_search.h"
#include "parameters/width_choice/pearson_correlation.h"

namespace {

struct Evaluation {
  bool fits = false;
  double recuperation = 0.0;  // P(w)
  double fill = 0.0;          // F(w)
};

Evaluation evaluate(ConversionWorkspace& work, std::int64_t width) {
  const int n = work.series.count;
  const std::int64_t count = binCount(work.series.times.data(), n, width);
  // Checked before binarising, because work.bins is sized by maxBins. The divisor n - 1 below is
  // not zero, as the search stops earlier for fewer than two times.
  if (count <= 0 || count >= work.limits.maxBins) return {};
  const int ones = binariseSeries(work.series.times.data(), n, width, static_cast<int>(count), work.bins.data());
  return {true, static_cast<double>(ones) / static_cast<double>(n - 1),
          static_cast<double>(ones) / static_cast<double>(count)};
}

}  // namespace

std::optional<std::int64_t> literalSearch(ConversionWorkspace& work) {
  const std::optional<std::int64_t> base = estimateBaseInterval(work);
  if (!base) return std::nullopt;
  std::int64_t w = *base <= 100 ? 100 : *base;
  Evaluation e = evaluate(work, w);
  if (!e.fits) return std::nullopt;
  double p = e.recuperation;
  double q = e.fill;
  if (p < 1.0) {
    while (p < 0.85 && w > 100) {
      // Integer division can jump below 100: 101 gives 202 / 3 = 67. The unit steps are then
      // skipped, and literalChooseBinWidth raises the result.
      w = 2 * w / 3;
      e = evaluate(work, w);
      if (!e.fits) return std::nullopt;
      p = e.recuperation;
    }
    double prev = p;
    while (p < 1.0 && w > 100 && p >= prev) {
      w = w - 1;
      e = evaluate(work, w);
      if (!e.fits) return std::nullopt;
      prev = p;
      p = e.recuperation;
    }
    // Only a last step that lost responses leaves p below prev, so the width one above it is the
    // last that kept them.
    if (p < prev) w = w + 1;
    return w;
  }
  while (p >= 1.0 && q < 0.5) {
    w = w + 1;
    e = evaluate(work, w);
    if (!e.fits) return std::nullopt;
    p = e.recuperation;
    q = e.fill;
  }
  // The last step lost a response, so go back one; a stop because the fill reached 0.5 keeps w.
  if (p < 1.0) w = w - 1;
  return w;
}

double literalSpread(const double* base, int m) {
  double sum = 0.0;
  double squares = 0.0;
  for (int i = 0; i < m; ++i) {
    sum = sum + base[i];
    squares = squares + base[i] * base[i];
  }
  const double mean = sum / m;
  const double radicand = squares / m - mean * mean;
  return radicand < 0.0 ? 0.0 : std::sqrt(radicand);
}

double literalScore(ConversionWorkspace& work, std::int64_t width) {
  const int n = work.series.count;
  const int count = static_cast<int>(binCount(work.series.times.data(), n, width));
  BinValue* bins = work.bins.data();
  const int ones = binariseSeries(work.series.times.data(), n, width, count, bins);
  const double p = static_cast<double>(ones) / static_cast<double>(n - 1);
  double* R = work.reconstructed.data();
  // acc is the distance since the last 1, and the tail after the final 1 counts as an interval
  // too: bins 0 1 1 0 at width 100 give R = 200, 100, 200.
  std::int64_t acc = width;
  int d = 0;
  for (int j = 0; j < count; ++j) {
    if (bins[j] == 1) {
      R[d] = static_cast<double>(acc);
      d = d + 1;
      acc = width;
    } else {
      acc = acc + width;
    }
  }
  R[d] = static_cast<double>(acc);
  d = d + 1;
  const int L = work.baseCount < d ? work.baseCount : d;
  const double* C = work.base.data();
  const double r = pearsonCorrelation(C, R, L);
  double squares = 0.0;
  for (int i = 0; i < L; ++i) squares = squares + (C[i] - R[i]) * (C[i] - R[i]);
  const double rmsd = std::sqrt(squares / L);
  // A perfect match scores 0. When r is 0 because the intervals are all equal, the correlation
  // term costs its full 2 even if the RMSD is 0.
  return rmsd / (work.spread + 1) + 2 * (1 - r * r) + (1 - p) + (1 - p * p) + (1 - std::pow(p, 4));
}

std::int64_t literalScanEveryWidth(ConversionWorkspace& work, std::int64_t lo, std::int64_t hi,
                                   std::int64_t fallback) {
  double best = 3.4028234663852886e+38;
  std::int64_t chosen = fallback;
  for (std::int64_t w = lo; w < hi; ++w) {
    // literalScore does not check the count itself, so widths that are too narrow must be skipped
    // here.
    if (binCount(work.series.times.data(), work.series.count, w) >= work.limits.maxBins) continue;
    const double s = literalScore(work, w);
    if (!(s > best)) {
      best = s;
      chosen = w;
    }
  }
  return chosen;
}

std::optional<std::int64_t> literalChooseBinWidth(ConversionWorkspace& work) {
  const std::optional<std::int64_t> searched = literalSearch(work);
  if (!searched) return std::nullopt;
  const std::int64_t wc = *searched < 100 ? 100 : *searched;
  work.spread = literalSpread(work.base.data(), work.baseCount);
  const double w = static_cast<double>(wc);
  // At w = 400 a quarter is not above 100, so the range is 100 to 599; at 401 it is 201 to 601.
  const std::int64_t lo = 0.25 * w > 100 ? static_cast<std::int64_t>(0.5 * w + 0.5) : 100;
  const std::int64_t hi = static_cast<std::int64_t>(1.5 * w + 0.5);
  return literalScanEveryWidth(work, lo, hi, wc);
}
