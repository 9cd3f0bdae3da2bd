/*
 * Averages, over the templates of a series, the negative logarithm of the share of matches on m
 * positions that also hold on the next one, scaled by ln(n - m). approximateEntropy takes its
 * counts from countTemplateMatches and hands a series with more templates than its arrays hold to
 * approximateEntropyDirect. Both add the same terms in the same order, so a change to the
 * arithmetic of one has to be made in the other.
 */
#include "approximate_entropy/entropy_value.h"

#include <cmath>

#include "approximate_entropy/template_matches.h"

namespace {

// The population standard deviation, from the sum and the sum of squares in double. Rounding can
// make the variance of equal large values slightly negative; that is the variance 0.
double standardDeviation(const std::int64_t* x, int n) {
  double s1 = 0.0;
  double s2 = 0.0;
  for (int i = 0; i < n; ++i) {
    double value = static_cast<double>(x[i]);
    s1 = s1 + value;
    s2 = s2 + value * value;
  }
  double count = static_cast<double>(n);
  // Divides by n, not n - 1: the values 1, 2, 3 give s1 = 6, s2 = 14 and (14 - 36 / 3) / 3 =
  // 0.667.
  double variance = (s2 - s1 * s1 / count) / count;
  if (variance < 0.0) variance = 0.0;
  return std::sqrt(variance);
}

// Both ends count as inside, so at distance 0 equal values still match.
bool within(double lower, double value, double upper) { return lower <= value && value <= upper; }

}  // namespace

double matchingDistance(double tolerance, const std::int64_t* x, int n) { return standardDeviation(x, n) * tolerance; }

EntropyCode approximateEntropy(double tolerance, std::int16_t m, const std::int64_t* x, int n, double& value) {
  if (m < 1 || m > MaxEmbeddingLength || n - m < 2) return EntropyCode::TooFewIntervals;
  double distance = matchingDistance(tolerance, x, n);
  int templates = n - m;
  double normaliser = std::log(static_cast<double>(templates));
  int matchedOnM[SortedMatchCapacity];
  int matchedOnNext[SortedMatchCapacity];
  // Has to come before the counting, which writes one count per template into the two fixed
  // arrays.
  if (templates > SortedMatchCapacity) return approximateEntropyDirect(tolerance, m, x, n, value);
  countTemplateMatches(x, n, m, distance, matchedOnM, matchedOnNext);
  double sum = 0.0;
  for (int i = 0; i < templates; ++i) {
    // At a distance of 0 or more each template matches itself on all m + 1 positions, so neither
    // count is 0 and the logarithm below is finite.
    if (matchedOnM[i] == 0) return EntropyCode::TemplateUnmatched;
    double ratio = static_cast<double>(matchedOnNext[i]) / static_cast<double>(matchedOnM[i]);
    sum = sum + -std::log(ratio) / normaliser;
  }
  value = sum / static_cast<double>(templates);
  return EntropyCode::Computed;
}

EntropyCode approximateEntropyDirect(double tolerance, std::int16_t m, const std::int64_t* x, int n, double& value) {
  if (m < 1 || m > MaxEmbeddingLength || n - m < 2) return EntropyCode::TooFewIntervals;
  double distance = standardDeviation(x, n) * tolerance;
  int templates = n - m;
  double normaliser = std::log(static_cast<double>(templates));
  double lower[MaxEmbeddingLength + 1];
  double upper[MaxEmbeddingLength + 1];
  double sum = 0.0;
  for (int i = 0; i < templates; ++i) {
    for (int s = 0; s <= m; ++s) {
      lower[s] = static_cast<double>(x[i + s]) - distance;
      upper[s] = static_cast<double>(x[i + s]) + distance;
    }
    int matchedOnM = 0;
    int matchedOnNext = 0;
    for (int k = 0; k < templates; ++k) {
      bool matches = true;
      for (int s = 0; s < m && matches; ++s) matches = within(lower[s], static_cast<double>(x[k + s]), upper[s]);
      if (!matches) continue;
      ++matchedOnM;
      if (within(lower[m], static_cast<double>(x[k + m]), upper[m])) ++matchedOnNext;
    }
    if (matchedOnM == 0) return EntropyCode::TemplateUnmatched;
    // With 100 templates, 10 matches on m and 5 on the next position give the ratio 0.5 and the
    // term 0.693 / 4.605 = 0.151.
    double ratio = static_cast<double>(matchedOnNext) / static_cast<double>(matchedOnM);
    sum = sum + -std::log(ratio) / normaliser;
  }
  value = sum / static_cast<double>(templates);
  return EntropyCode::Computed;
}
