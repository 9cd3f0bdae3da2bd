// scoreSums: the sums a width's score takes over the positions that C and R share, each one the
// value that adding its terms in index order in double precision gives.
#pragma once

// Sums over i < shared of R_i, R_i * R_i, C_i * R_i and (C_i - R_i)^2.
struct ScoreSums {
  double sumR = 0.0;
  double sumRR = 0.0;
  double sumCR = 0.0;
  double squares = 0.0;
};

// The four sums, each added in index order. Requires: shared >= 0.
ScoreSums scoreSumsInOrder(const double* base, const double* reconstructed, int shared);

// The same sums, bit for bit, taken several terms at a time where that cannot change them: when
// every C_i and R_i is a whole number, R_i >= 0 and the sum of |C_i| + R_i lies well below 2^26.5,
// every term and every partial sum is a whole number below 2^53, exact in any order. Otherwise
// in index order, straight away when `reconstructedTotal` (at least the sum of the R_i) is
// already beyond that. Requires: shared >= 0; whole C_i and R_i >= 0 (as the score's are).
ScoreSums scoreSums(const double* base, const double* reconstructed, int shared, double reconstructedTotal);
